// Writing the image as a BMP file, and the ten Save as commands.
//
// The layout is fixed whatever the format: a 14-byte file header, a 1076-byte
// info block (the info header and room for three masks and 256 colours), and
// the pixel data from byte 1090.
#include "image.h"
#include "app_state.h"

#include <commdlg.h>

namespace {

struct InfoBlock {
  BITMAPINFOHEADER header;
  BYTE colorArea[3 * 4 + 256 * 4];
};
static_assert(sizeof(BITMAPFILEHEADER) == 14, "the file header is 14 bytes");
static_assert(sizeof(InfoBlock) == 1076, "the info block is 1076 bytes");

const DWORD PixelDataOffset = sizeof(BITMAPFILEHEADER) + sizeof(InfoBlock);
const WORD BitmapSignature = 0x4D42;  // the bytes 'B', 'M'

// The three parts of the file, one after another.
bool WriteBitmapFile(LPCSTR fileName, const InfoBlock& info, const void* pixels) {
  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = BitmapSignature;
  fileHeader.bfSize = info.header.biSizeImage + PixelDataOffset;
  fileHeader.bfOffBits = PixelDataOffset;
  const FilePiece pieces[] = {
      {&fileHeader, sizeof fileHeader}, {&info, sizeof info}, {pixels, info.header.biSizeImage}};
  return WriteWholeFile(fileName, {pieces, 3});
}

void ShowError(HWND owner, LPCSTR text) {
  MessageBoxA(owner, text, "Error", MB_OK);
}

}  // namespace

// GDI converts the bitmap: the first GetDIBits, with no pixel buffer, fills
// biSizeImage and the colour table or masks of the format asked for; the
// second delivers the rows bottom-up. Everything the writer does not set, and
// the colour area GDI leaves alone, is written as 0.
SaveResult SaveBitmapFile(LPCSTR fileName, HBITMAP bitmap, WORD bitCount, DWORD compression) {
  BITMAP size = {};
  if (!GetObjectA(bitmap, sizeof size, &size))
    return SaveNoImage;

  InfoBlock info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = size.bmWidth;
  info.header.biHeight = size.bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = bitCount;
  info.header.biCompression = compression;
  BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(&info);
  UINT rows = static_cast<UINT>(size.bmHeight);

  SaveResult result = SaveCannotWrite;
  HDC screen = GetDC(nullptr);
  if (GetDIBits(screen, bitmap, 0, rows, nullptr, format, DIB_RGB_COLORS) && info.header.biSizeImage != 0) {
    HGLOBAL pixels = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, info.header.biSizeImage);
    if (pixels) {
      if (GetDIBits(screen, bitmap, 0, rows, pixels, format, DIB_RGB_COLORS) == size.bmHeight &&
          WriteBitmapFile(fileName, info, pixels))
        result = SaveWritten;
      GlobalFree(pixels);
    }
  }
  ReleaseDC(nullptr, screen);
  return result;
}

// The confirmation box with the path comes only after a complete write.
void SaveAs(HWND frame, WORD bitCount, DWORD compression) {
  app.fileName[0] = 0;
  if (!ChooseSaveFile(frame, "Save File As ...", SaveFilterList) || app.fileName[0] == 0)
    return;
  if (!HasBmpExtension(app.fileName) && !AppendString(app.fileName, sizeof app.fileName, ".bmp")) {
    ShowError(frame, "The file name is too long");
    return;
  }
  SaveResult result = SaveBitmapFile(app.fileName, app.hbmImage, bitCount, compression);
  if (result == SaveWritten) {
    MessageBoxA(frame, app.fileName, "Gravolin", MB_OK);
  } else if (result == SaveNoImage) {
    ShowError(frame, "There is no image to save");
  } else {
    char text[sizeof app.fileName + 16];
    wsprintfA(text, "Cannot write %s", app.fileName);
    ShowError(frame, text);
  }
}
