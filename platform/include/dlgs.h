// Control ids of the common dialogs' templates, for programs and tests that
// reach into them.
#ifndef PLATFORM_DLGS_H
#define PLATFORM_DLGS_H

#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define edt1 0x0480

#endif
