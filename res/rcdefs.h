// The few window, dialog and control style bits and Win32 numbers the
// resource script uses.
// The script is compiled with the host's C preprocessor on Linux, where no
// Windows headers exist, so it keeps its own copy of these documented values.
#ifndef GRAVOLIN_RCDEFS_H
#define GRAVOLIN_RCDEFS_H

#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_CONTROLPARENT 0x00010000L

#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L

#define BS_PUSHBUTTON 0x0000L
#define BS_DEFPUSHBUTTON 0x0001L
#define BS_GROUPBOX 0x0007L
#define BS_AUTORADIOBUTTON 0x0009L
#define BS_CENTER 0x0300L

#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_BLACKFRAME 0x0007L

#define ES_NUMBER 0x2000L

#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L

// The dialog manager's command numbers of the OK and Cancel buttons.
#define IDOK 1
#define IDCANCEL 2

// Resource types and languages without a keyword of their own, and the
// number the loader looks for an executable's manifest under.
#define CREATEPROCESS_MANIFEST_RESOURCE_ID 1
#define RT_MANIFEST 24
#define LANG_ENGLISH 0x09
#define SUBLANG_ENGLISH_US 0x01

#endif
