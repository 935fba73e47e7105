// Pictures of the system cursors and icons, for LoadCursorA / LoadIconA.
#ifndef PLATFORM_USER_SYSTEM_CURSORS_H
#define PLATFORM_USER_SYSTEM_CURSORS_H

#include "cursor.h"

namespace cursors {

// id is the IDC_ / IDI_ number; false for one the layer does not draw.
bool MakeSystemCursor(unsigned id, Cursor* out);
bool MakeSystemIcon(unsigned id, Cursor* out);

}  // namespace cursors

#endif
