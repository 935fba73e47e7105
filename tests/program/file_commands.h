// Open and Save as the user meets them: pictures written as BMP files for the
// program to open, the File menu and its Save as submenu chosen by mouse, the
// real open and save dialogs driven by typing and by the folder list, the
// message boxes read and closed, and files read back by Pillow.
//
// Every routine that acts queues its steps with Then(); the test runs them
// with RunUntilClosed() or RunProgram() as the program harness does.
#ifndef TESTS_PROGRAM_FILE_COMMANDS_H
#define TESTS_PROGRAM_FILE_COMMANDS_H

#include <dlgs.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dib_test_support.h"
#include "program_harness.h"
#include "temp_folder.h"
#include "window_text.h"

namespace files {

using namespace program;
namespace fs = std::filesystem;

// ---- A folder of the test's own

struct Folder : testutil::TempFolder {
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(path, error)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path) { return dibtest::ReadBytes(path); }
inline bool WriteBytes(const std::string& path, const Bytes& bytes) { return dibtest::WriteBytes(path, bytes); }
inline bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// ---- Pictures, colours 0x00RRGGBB, top row first

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
};

inline Picture MakePicture(int width, int height, uint32_t (*color)(int x, int y, int width, int height)) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.rgb.push_back(color(x, y, width, height));
  return p;
}

// Red and cyan in stripes of uneven width: two colours, neither black nor
// white, channels 0 or 255 so that every format keeps them.
inline Picture TwoColours(int width, int height) {
  return MakePicture(width, height, [](int x, int y, int, int) -> uint32_t {
    return ((x + 2 * y) / 3 + (x * y) % 2) % 2 ? 0xFF0000u : 0x00FFFFu;
  });
}

// The eight colours with channels 0 or 255: runs on the left half, a new
// colour at every pixel on the right, so RLE meets runs and literals.
inline Picture EightColours(int width, int height) {
  return MakePicture(width, height, [](int x, int y, int w, int) -> uint32_t {
    static const uint32_t colors[8] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                       0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    int index = x < w / 2 ? (x / (1 + y % 7) + y) % 8 : (x * 3 + y) % 8;
    return colors[index];
  });
}

// Thousands of colours: a gradient with a pattern over it.
inline Picture ManyColours(int width, int height) {
  return MakePicture(width, height, [](int x, int y, int w, int h) -> uint32_t {
    uint32_t r = uint32_t(x * 255 / (w > 1 ? w - 1 : 1));
    uint32_t g = uint32_t(y * 255 / (h > 1 ? h - 1 : 1));
    uint32_t b = uint32_t((x * 7 + y * 13) & 0xFF);
    return r << 16 | g << 8 | b;
  });
}

// A plain 24-bit BMP file of the picture, rows bottom-up.
inline Bytes Bmp24(const Picture& p) {
  size_t stride = (size_t(p.width) * 3 + 3) & ~size_t(3);
  Bytes file(54 + stride * p.height, 0);
  BITMAPFILEHEADER fh = {0x4D42, DWORD(file.size()), 0, 0, 54};
  BITMAPINFOHEADER ih = {};
  ih.biSize = 40;
  ih.biWidth = p.width;
  ih.biHeight = p.height;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = DWORD(stride * p.height);
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, &ih, 40);
  for (int y = 0; y < p.height; ++y) {
    uint8_t* row = file.data() + 54 + stride * (p.height - 1 - y);
    for (int x = 0; x < p.width; ++x) {
      uint32_t c = p.At(x, y);
      row[3 * x] = uint8_t(c);
      row[3 * x + 1] = uint8_t(c >> 8);
      row[3 * x + 2] = uint8_t(c >> 16);
    }
  }
  return file;
}

// ---- What the program shows

inline uint32_t SurfaceRgb(int x, int y) { return OnScreen(GetPixel(app.hdcSurface, x, y)); }

inline std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", unsigned(value));
  return text;
}

// Empty when the surface holds the picture, pixel for pixel, at the image size.
inline std::string SurfaceDifference(const Picture& p) {
  if (int(app.imageWidth) != p.width || int(app.imageHeight) != p.height)
    return "the image is " + std::to_string(app.imageWidth) + " x " + std::to_string(app.imageHeight) +
           ", the picture " + std::to_string(p.width) + " x " + std::to_string(p.height);
  int count = 0;
  std::string first;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t got = SurfaceRgb(x, y);
      if (got == p.At(x, y)) continue;
      if (++count <= 4)
        first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Hex(got) + " not " + Hex(p.At(x, y));
    }
  return count ? std::to_string(count) + " pixels differ:" + first : "";
}

inline SIZE View() { return ViewSize(ClientRect(app.hwndCanvas)); }

// Empty when the view shows the surface from the current scroll offsets:
// every screen pixel of the view that lies over the image (none with no image).
inline std::string ViewDifference() {
  if (app.imageWidth == 0 || app.imageHeight == 0) return "";
  SIZE view = View();
  int width = std::min<int>(view.cx, int(app.imageWidth) - int(app.scrollX));
  int height = std::min<int>(view.cy, int(app.imageHeight) - int(app.scrollY));
  if (width <= 0 || height <= 0) return "no image pixel is in view";
  POINT origin = ScreenPoint(app.hwndCanvas, ViewMargin, ViewMargin);
  RECT r = {origin.x, origin.y, origin.x + width, origin.y + height};
  std::vector<uint32_t> shown;
  if (!headless::ScreenRect(r, &shown)) return "the view is not on screen";
  int count = 0;
  std::string first;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int ix = int(app.scrollX) + x, iy = int(app.scrollY) + y;
      uint32_t want = SurfaceRgb(ix, iy), got = shown[size_t(y) * width + x] & 0xFFFFFF;
      if (got == want) continue;
      if (++count <= 4)
        first += " image (" + std::to_string(ix) + ", " + std::to_string(iy) + ") shows " + Hex(got) + " not " +
                 Hex(want);
    }
  return count ? std::to_string(count) + " view pixels differ:" + first : "";
}

// ---- Handles

inline bool Alive(HBITMAP bitmap) { return platform_test::BitmapPixels(bitmap) != nullptr; }
inline size_t LiveBitmaps() { return platform_test::LiveHandles(platform_test::HandleKind::Bitmap); }
inline HBITMAP SurfaceBitmap() { return static_cast<HBITMAP>(GetCurrentObject(app.hdcSurface, OBJ_BITMAP)); }

inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info = {};
  if (!GetObjectA(bitmap, sizeof info, &info)) return {-1, -1};
  return {info.bmWidth, info.bmHeight};
}

// ---- Windows the user reads

inline HWND Front() { return GetActiveWindow(); }

inline std::string Text(HWND window) { return testutil::TextOf(window); }

inline std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

// The text of a message box, which Win32 keeps in the static control 0xFFFF.
inline std::string BoxText(HWND box) { return ItemText(box, 0xFFFF); }

// A step: the front window is a message box with this text and caption and
// a single OK button; Enter closes it.
inline void CloseBox(const std::string& text, const std::string& caption) {
  Then([text, caption] {
    HWND box = Front();
    ASSERT_NE(box, app.hwndFrame) << "no box is open; expected \"" << text << "\"";
    EXPECT_EQ(Text(box), caption);
    EXPECT_EQ(BoxText(box), text);
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "OK alone";
    headless::Key(VK_RETURN);
  });
}

// A step: nothing is open over the frame.
inline void ExpectFrameInFront(const char* when) {
  Then([when] {
    EXPECT_EQ(Front(), app.hwndFrame) << when << ": \"" << Text(Front()) << "\" is open: " << BoxText(Front());
  });
}

// ---- The menus

inline HMENU FilePopup() { return GetSubMenu(GetMenu(app.hwndFrame), FileMenu); }

inline int SaveAsPosition() {
  HMENU file = FilePopup();
  for (int i = 0; i < GetMenuItemCount(file); ++i)
    if (GetSubMenu(file, i)) return i;
  ADD_FAILURE() << "the File menu has no submenu";
  return -1;
}

// Three clicks: File on the bar, "Сохранить как..." (which opens its submenu
// at once), then the format.
inline void ChooseSaveAs(UINT command) {
  Then([] {
    POINT p = MenuItemCenter(GetMenu(app.hwndFrame), FileMenu);
    headless::Click(p.x, p.y);
  });
  Then([] {
    POINT p = MenuItemCenter(FilePopup(), SaveAsPosition());
    headless::Click(p.x, p.y);
  });
  Then([command] {
    HMENU formats = GetSubMenu(FilePopup(), SaveAsPosition());
    for (int i = 0; i < GetMenuItemCount(formats); ++i)
      if (GetMenuItemID(formats, i) == command) {
        POINT p = MenuItemCenter(formats, i);
        headless::Click(p.x, p.y);
        return;
      }
    ADD_FAILURE() << "no item " << command << " in Save as";
  });
}

// ---- The file dialogs

// Types into the focused name field and presses Enter.
inline void TypeAndEnter(const std::string& text) {
  headless::Type(text.c_str());
  headless::Key(VK_RETURN);
}

// A step: the front window is the file dialog with this title; the path is
// typed into its name field and Enter pressed.
inline void TypeIntoDialog(const std::string& title, const std::string& path) {
  Then([title, path] {
    HWND dialog = Front();
    ASSERT_EQ(Text(dialog), title) << "the file dialog is not open";
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, edt1));
    TypeAndEnter(path);
  });
}

// File > Open, the path typed.
inline void OpenFile(const std::string& path) {
  ChooseByMouse(IDM_OPEN);
  TypeIntoDialog("Open A File", path);
}

// File > Save as > the format, the path typed.
inline void SaveFile(UINT command, const std::string& path) {
  ChooseSaveAs(command);
  TypeIntoDialog("Save File As ...", path);
}

// What the dialog's folder list shows, in order.
inline std::vector<std::string> Listed(HWND dialog) {
  HWND list = GetDlgItem(dialog, lst1);
  std::vector<std::string> shown;
  int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[512] = "";
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    shown.push_back(text);
  }
  return shown;
}

// The centre on screen of the list's item shown as name, scrolled into view.
inline POINT ListedItemPoint(HWND dialog, const std::string& shown) {
  HWND list = GetDlgItem(dialog, lst1);
  std::vector<std::string> items = Listed(dialog);
  auto found = std::find(items.begin(), items.end(), shown);
  if (found == items.end()) {
    ADD_FAILURE() << "not listed: " << shown;
    return {0, 0};
  }
  WPARAM index = WPARAM(found - items.begin());
  SendMessageA(list, LB_SETTOPINDEX, index, 0);
  RECT r = {};
  SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  POINT p = {r.left + 20, (r.top + r.bottom) / 2};
  ClientToScreen(list, &p);
  return p;
}

// Two steps in the open dialog: the folder typed (the list then shows it),
// then a double click on the file's name in the list.
inline void PickFromList(const std::string& title, const std::string& folder, const std::string& name) {
  TypeIntoDialog(title, folder);
  Then([title, folder, name] {
    HWND dialog = Front();
    ASSERT_EQ(Text(dialog), title);
    EXPECT_EQ(ItemText(dialog, stc1), folder) << "the list shows the folder typed";
    POINT p = ListedItemPoint(dialog, name);
    headless::AdvanceTime(1000);  // well apart from any earlier click
    headless::DoubleClick(p.x, p.y);
  });
}

// ---- The New image dialog

// File > New, the height and width typed over the 400 in their fields, and
// Enter for OK; the background stays what the dialog shows.
inline void NewImage(int width, int height) {
  ChooseByMouse(IDM_NEW);
  Then([width, height] {
    HWND dialog = Front();
    ASSERT_NE(dialog, app.hwndFrame) << "the New image dialog is not open";
    const int heightEdit = 3000, widthEdit = 3001;
    for (auto field : {std::make_pair(heightEdit, height), std::make_pair(widthEdit, width)}) {
      POINT p = Center(WindowRect(GetDlgItem(dialog, field.first)));
      headless::AdvanceTime(1000);
      headless::Click(p.x, p.y);
      headless::Key(VK_END);
      for (int i = 0; i < 4; ++i) headless::Key(VK_BACK);
      headless::Type(std::to_string(field.second).c_str());
    }
    headless::Key(VK_RETURN);
  });
  Then([width, height] {
    ASSERT_EQ(Front(), app.hwndFrame) << "the New image dialog is still open";
    ASSERT_EQ(app.imageWidth, DWORD(width));
    ASSERT_EQ(app.imageHeight, DWORD(height));
  });
}

// ---- Pillow

// Decodes each file with Pillow; raw[i] is empty when Pillow refused file i.
inline std::vector<dibtest::RawImage> DecodeWithPillow(const Folder& out, const std::vector<std::string>& paths) {
  std::string arguments = "decode '" + out.path + "'";
  for (const std::string& p : paths) arguments += " '" + p + "'";
  EXPECT_TRUE(dibtest::RunBmpTool(arguments)) << "Pillow could not be run";
  std::vector<dibtest::RawImage> images;
  for (const std::string& p : paths) {
    dibtest::RawImage image;
    std::string stem = fs::path(p).stem();
    if (!dibtest::ReadRaw(out / (stem + ".raw"), &image))
      ADD_FAILURE() << "Pillow refused " << p << ": " << std::string(dibtest::ReadBytes(out / (stem + ".fail")).begin(),
                                                                    dibtest::ReadBytes(out / (stem + ".fail")).end());
    images.push_back(image);
  }
  return images;
}

}  // namespace files

#endif
