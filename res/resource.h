// Resource numbers shared by the resource script and the program.
#ifndef GRAVOLIN_RESOURCE_H
#define GRAVOLIN_RESOURCE_H

#define IDI_GRAVOLIN 500
#define IDR_MAINMENU 600
#define IDC_CROSSHAIR 103
#define IDC_PICKER 104
#define IDC_PENCIL 105

// Menu commands.
#define IDM_NEW 1000
#define IDM_OPEN 1008
#define IDM_EXIT 1020
#define IDM_SAVE_1BPP 40001
#define IDM_SAVE_4BPP 40002
#define IDM_SAVE_4BPP_RLE 40003
#define IDM_SAVE_8BPP 40004
#define IDM_SAVE_8BPP_RLE 40005
#define IDM_SAVE_16BPP_BITFIELDS 40006
#define IDM_SAVE_16BPP 40007
#define IDM_SAVE_24BPP 40008
#define IDM_SAVE_32BPP_BITFIELDS 40009
#define IDM_SAVE_32BPP 40010
#define IDM_POINTER 1300
#define IDM_PENCIL 1302
#define IDM_LINE 1304
#define IDM_RECTANGLE 1312
#define IDM_ELLIPSE 1314
#define IDM_CIRCLE 1316
#define IDM_PICKCOLOR 1318
#define IDM_PENBRUSH 1350
#define IDM_ABOUT 1900

// Dialog controls. A dialog's numbers need only differ from one another, so
// the same number names different controls in different dialogs.
#define IDC_STATIC (-1)

// Every dialog with the colour editor: the swatch of its template, and the
// spin buttons the program makes for the red, green and blue edits.
#define IDC_SWATCH 1008
#define IDC_RED_SPIN 10
#define IDC_GREEN_SPIN 11
#define IDC_BLUE_SPIN 12

// IDD_NEWIMAGE: the upper size field is the height. Both size fields get a
// spin button numbered IDC_SIZE_SPIN.
#define IDC_NEWIMAGE_HEIGHT 3000
#define IDC_NEWIMAGE_WIDTH 3001
#define IDC_NEWIMAGE_RED 1000
#define IDC_NEWIMAGE_GREEN 1001
#define IDC_NEWIMAGE_BLUE 1002
#define IDC_SIZE_SPIN 10

// IDD_PENBRUSH: the tab control that holds the pages.
#define IDC_PENBRUSH_TAB 1000

// IDD_PEN: the colour edits, the width edit and the six style buttons.
#define IDC_PEN_RED 1000
#define IDC_PEN_GREEN 1001
#define IDC_PEN_BLUE 1009
#define IDC_PEN_WIDTH 3001
#define IDC_PEN_SOLID 1002
#define IDC_PEN_NULL 1003
#define IDC_PEN_DOT 1004
#define IDC_PEN_DASHDOTDOT 1005
#define IDC_PEN_DASHDOT 1006
#define IDC_PEN_DASH 1007

// IDD_BRUSH: the colour edits, the four style buttons, the hatch list and
// the "...." button that picks the pattern's file.
#define IDC_BRUSH_RED 1000
#define IDC_BRUSH_GREEN 1001
#define IDC_BRUSH_BLUE 1009
#define IDC_BRUSH_SOLID 1002
#define IDC_BRUSH_NULL 1003
#define IDC_BRUSH_HATCHED 1004
#define IDC_BRUSH_PATTERN 1005
#define IDC_BRUSH_HATCH_LIST 1007
#define IDC_BRUSH_PATTERN_FILE 3002

// The frame's status bar, a child window made by the program.
#define IDC_STATUSBAR 200

#endif
