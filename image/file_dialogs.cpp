// The shared open and save dialogs, choosing and loading a bitmap file, and
// the Open command.
#include "image.h"
#include "app_state.h"
#include "canvas.h"

#include <commdlg.h>

// A literal's own terminator ends each list with the empty text.
const char OpenFilterList[] = "BMP\0*.bmp\0";
const char SaveFilterList[] = "Bitmap Files (*.bmp)\0*.bmp\0";

namespace {

// The same eight fields at every call; the rest stay as they started (zero)
// or as the dialog wrote them back, and are never read.
void PrepareFileDialog(HWND owner, LPCSTR title, LPCSTR filterList, DWORD flags) {
  OPENFILENAMEA& dialog = app.fileDialog;
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = owner;
  dialog.hInstance = app.hInstance;
  dialog.lpstrFilter = filterList;
  dialog.lpstrFile = app.fileName;
  dialog.nMaxFile = sizeof app.fileName;
  dialog.lpstrTitle = title;
  dialog.Flags = flags;
}

void ShowUnreadableFile(HWND owner) {
  char text[sizeof app.fileName + 32];
  wsprintfA(text, "Cannot read the BMP file %s", app.fileName);
  MessageBoxA(owner, text, "Error", MB_OK);
}

}  // namespace

BOOL ChooseOpenFile(HWND owner, LPCSTR title, LPCSTR filterList) {
  PrepareFileDialog(owner, title, filterList, OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES);
  return GetOpenFileNameA(&app.fileDialog);
}

// No OFN_OVERWRITEPROMPT: an existing file is replaced without a question.
BOOL ChooseSaveFile(HWND owner, LPCSTR title, LPCSTR filterList) {
  PrepareFileDialog(owner, title, filterList, OFN_EXPLORER | OFN_LONGNAMES);
  return GetSaveFileNameA(&app.fileDialog);
}

HBITMAP ChooseBitmapFile(HWND owner) {
  app.fileName[0] = 0;
  if (!ChooseOpenFile(owner, "Open A File", OpenFilterList) || app.fileName[0] == 0)
    return nullptr;
  HBITMAP loaded =
      static_cast<HBITMAP>(LoadImageA(app.hInstance, app.fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!loaded)
    ShowUnreadableFile(owner);
  return loaded;
}

// The file is loaded before anything is given up, so a file that is not a
// readable bitmap costs nothing. Only a loaded bitmap replaces the image: the
// bitmap kept aside by the previous Open goes back into the surface, which
// releases the image shown until now, and the surface's bitmap that the new
// image displaces is kept aside in its turn.
void FileOpen(HWND frame) {
  HBITMAP loaded = ChooseBitmapFile(frame);
  if (!loaded)
    return;
  if (app.hbmSurfaceOriginal)
    DeleteObject(SelectObject(app.hdcSurface, app.hbmSurfaceOriginal));
  app.hbmImage = loaded;
  app.hbmSurfaceOriginal = static_cast<HBITMAP>(SelectObject(app.hdcSurface, loaded));
  BITMAP size = {};
  GetObjectA(loaded, sizeof size, &size);
  app.imageWidth = static_cast<DWORD>(size.bmWidth);
  app.imageHeight = static_cast<DWORD>(size.bmHeight);
  ShowNewImage(app.hwndCanvas);
}
