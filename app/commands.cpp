// The frame's menu commands, one line each.
#include "app.h"
#include "app_state.h"
#include "image.h"
#include "penbrush.h"
#include "resource.h"

namespace {

void RunDialog(HWND frame, LPCSTR templateName, DLGPROC dialogProc) {
  DialogBoxParamA(app.hInstance, templateName, frame, dialogProc, 0);
}

// The seven tool items, in the order their check marks are cleared.
const UINT ToolItems[] = {IDM_POINTER, IDM_PENCIL, IDM_LINE, IDM_RECTANGLE, IDM_ELLIPSE, IDM_CIRCLE, IDM_PICKCOLOR};

}  // namespace

void ChooseTool(UINT menuItem, WORD tool) {
  app.tool = tool;
  for (UINT item : ToolItems)
    CheckMenuItem(app.hMenu, item, MF_BYCOMMAND | MF_UNCHECKED);
  CheckMenuItem(app.hMenu, menuItem, MF_BYCOMMAND | MF_CHECKED);
}

// A menu choice brings its item number with 0 in the high word; anything else
// in the high word matches nothing here.
void FrameCommand(HWND frame, WPARAM command) {
  if (command == IDM_SAVE_1BPP) SaveAs(frame, 1, BI_RGB);
  else if (command == IDM_SAVE_4BPP) SaveAs(frame, 4, BI_RGB);
  else if (command == IDM_SAVE_4BPP_RLE) SaveAs(frame, 4, BI_RLE4);
  else if (command == IDM_SAVE_8BPP) SaveAs(frame, 8, BI_RGB);
  else if (command == IDM_SAVE_8BPP_RLE) SaveAs(frame, 8, BI_RLE8);
  else if (command == IDM_SAVE_16BPP_BITFIELDS) SaveAs(frame, 16, BI_BITFIELDS);
  else if (command == IDM_SAVE_16BPP) SaveAs(frame, 16, BI_RGB);
  else if (command == IDM_SAVE_24BPP) SaveAs(frame, 24, BI_RGB);
  else if (command == IDM_SAVE_32BPP_BITFIELDS) SaveAs(frame, 32, BI_BITFIELDS);
  else if (command == IDM_SAVE_32BPP) SaveAs(frame, 32, BI_RGB);
  else if (command == IDM_OPEN) FileOpen(frame);
  else if (command == IDM_NEW) RunDialog(frame, "IDD_NEWIMAGE", NewImageDlgProc);
  // The default handling of SC_CLOSE closes the frame, as its close box does.
  else if (command == IDM_EXIT) SendMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  else if (command == IDM_ABOUT) RunDialog(frame, "IDD_ABOUT", AboutDlgProc);
  else if (command == IDM_POINTER) ChooseTool(IDM_POINTER, ToolPointer);
  else if (command == IDM_PENCIL) ChooseTool(IDM_PENCIL, ToolPencil);
  else if (command == IDM_LINE) ChooseTool(IDM_LINE, ToolLine);
  else if (command == IDM_RECTANGLE) ChooseTool(IDM_RECTANGLE, ToolRectangle);
  else if (command == IDM_ELLIPSE) ChooseTool(IDM_ELLIPSE, ToolEllipse);
  else if (command == IDM_CIRCLE) ChooseTool(IDM_CIRCLE, ToolCircle);
  else if (command == IDM_PICKCOLOR) ChooseTool(IDM_PICKCOLOR, ToolPickColor);
  else if (command == IDM_PENBRUSH) RunDialog(frame, "IDD_PENBRUSH", PenBrushDlgProc);
}
