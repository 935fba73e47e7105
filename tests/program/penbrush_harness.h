// The pen and brush dialog as its user meets it: opened from the tools menu,
// its tabs, radio buttons, edits, hatch list and "...." button used with the
// mouse and keys, a New image made through its own dialog, rectangles
// dragged on the canvas, pattern files picked in the open dialog, and the
// message boxes the dialog shows.
#ifndef TESTS_PROGRAM_PENBRUSH_HARNESS_H
#define TESTS_PROGRAM_PENBRUSH_HARNESS_H

#include "program_harness.h"
#include "temp_folder.h"
#include "window_text.h"

#include <dlgs.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace penbrush {

using namespace program;

// Control numbers of the dialog and its pages.
constexpr int TabControl = 1000;
constexpr int RedEdit = 1000, GreenEdit = 1001, BlueEdit = 1009, Swatch = 1008;
constexpr int WidthEdit = 3001;
constexpr int PenSolid = 1002, PenNull = 1003, PenDot = 1004, PenDashDotDot = 1005, PenDashDot = 1006,
              PenDash = 1007;
constexpr int BrushSolid = 1002, BrushNull = 1003, BrushHatched = 1004, BrushPattern = 1005;
constexpr int PatternButton = 3002, HatchList = 1007;
constexpr int PenTab = 0, BrushTab = 1;

struct PenButton {
  int id;
  DWORD penStyle;
  const char* name;
};

inline const std::vector<PenButton>& PenButtons() {
  static const std::vector<PenButton> buttons = {
      {PenSolid, PS_SOLID, "PS_SOLID"},       {PenNull, PS_NULL, "PS_NULL"},
      {PenDot, PS_DOT, "PS_DOT"},             {PenDashDotDot, PS_DASHDOTDOT, "PS_DASHDOTDOT"},
      {PenDashDot, PS_DASHDOT, "PS_DASHDOT"}, {PenDash, PS_DASH, "PS_DASH"},
  };
  return buttons;
}

struct BrushButton {
  int id;
  DWORD brushStyle;
  bool hatchListEnabled, patternButtonEnabled;
  const char* name;
};

inline const std::vector<BrushButton>& BrushButtons() {
  static const std::vector<BrushButton> buttons = {
      {BrushSolid, BS_SOLID, false, false, "BS_SOLID"},
      {BrushNull, BS_NULL, false, false, "BS_NULL"},
      {BrushHatched, BS_HATCHED, true, false, "BS_HATCHED"},
      {BrushPattern, BS_PATTERN, false, true, "BS_PATTERN"},
  };
  return buttons;
}

// The hatch list as the user reads it, row by row, with the style each row
// stands for.
struct HatchRow {
  const char* text;
  DWORD hatchStyle;
};

inline const std::vector<HatchRow>& HatchRows() {
  static const std::vector<HatchRow> rows = {
      {"HS_BDIAGONAL", HS_BDIAGONAL}, {"HS_CROSS", HS_CROSS},           {"HS_DIAGCROSS", HS_DIAGCROSS},
      {"HS_FDIAGONAL", HS_FDIAGONAL}, {"HS_HORIZONTAL", HS_HORIZONTAL}, {"HS_VERTICAL", HS_VERTICAL},
  };
  return rows;
}

// ---- Windows the user looks at

// The window in front: a dialog or message box while one is open.
inline HWND Front() { return GetActiveWindow(); }

// The pen and brush dialog while it is open.
inline HWND PenBrushDialog() { return IsWindow(app.hwndTab) ? GetParent(app.hwndTab) : nullptr; }

using testutil::TextOf;

// What a message box says: its text is control 0xFFFF, as in Win32.
inline std::string BoxText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

inline std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The dialogs now inside the tab control: the pages.
inline std::vector<HWND> PagesShown() {
  std::vector<HWND> pages;
  for (HWND child = GetWindow(app.hwndTab, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ClassOf(child) == "#32770") pages.push_back(child);
  return pages;
}

// The static controls numbered id inside window, at any depth.
inline int CountStatics(HWND window, int id) {
  int count = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    count += (GetDlgCtrlID(child) == id && ClassOf(child) == "Static") + CountStatics(child, id);
  return count;
}

inline bool IsButtonChecked(HWND page, int id) {
  return SendDlgItemMessageA(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline bool IsItemEnabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

inline LRESULT HatchSelection(HWND page) { return SendDlgItemMessageA(page, HatchList, CB_GETCURSEL, 0, 0); }

// ---- Acting on them

inline void ClickAt(POINT p) { headless::Click(p.x, p.y); }

// A click on the middle of a control.
inline void ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  EXPECT_TRUE(item) << "no control " << id;
  ClickAt(Center(WindowRect(item)));
}

inline void ClickTab(int index) {
  RECT r = {0, 0, 0, 0};
  EXPECT_TRUE(SendMessageA(app.hwndTab, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
  POINT p = Center(r);
  ClientToScreen(app.hwndTab, &p);
  ClickAt(p);
}

// Replaces the whole text of a number edit as a user does: a click in it, End,
// enough Backspaces, then the digits.
inline void TypeInto(HWND dialog, int id, const char* digits) {
  ClickItem(dialog, id);
  headless::Key(VK_END);
  for (int i = 0; i < 12; ++i) headless::Key(VK_BACK);
  headless::Type(digits);
}

inline void TypeColor(HWND dialog, int red, int green, int blue) {
  TypeInto(dialog, RedEdit, std::to_string(red).c_str());
  TypeInto(dialog, GreenEdit, std::to_string(green).c_str());
  TypeInto(dialog, BlueEdit, std::to_string(blue).c_str());
}

// Opens the pen and brush dialog from the tools menu: two steps.
inline void OpenPenBrush() { ChooseByMouse(IDM_PENBRUSH); }

// A step that checks the dialog is in front and acts on it.
inline void InDialog(std::function<void(HWND)> act) {
  Then([act] {
    HWND dialog = PenBrushDialog();
    ASSERT_TRUE(dialog) << "the pen and brush dialog is not open";
    EXPECT_EQ(Front(), dialog);
    act(dialog);
  });
}

// A step that acts on the page now shown.
inline void OnPage(std::function<void(HWND)> act) {
  Then([act] {
    ASSERT_TRUE(PenBrushDialog()) << "the pen and brush dialog is not open";
    std::vector<HWND> pages = PagesShown();
    ASSERT_EQ(pages.size(), 1u);
    act(pages[0]);
  });
}

inline void PressOk() { InDialog([](HWND dialog) { ClickItem(dialog, IDOK); }); }
inline void PressCancel() { InDialog([](HWND dialog) { ClickItem(dialog, IDCANCEL); }); }
inline void SwitchTab(int index) { InDialog([index](HWND) { ClickTab(index); }); }

// ---- The hatch list

// The open list of the combo box: the window just below the box.
inline HWND OpenHatchList(HWND page) {
  RECT box = WindowRect(GetDlgItem(page, HatchList));
  HWND list = WindowFromPoint({box.left + 5, box.bottom + 3});
  return list && ClassOf(list) == "ComboLBox" ? list : nullptr;
}

// A click on the box opens its list; a click on a row chooses it. Home first
// brings the first row to the top, should the list scroll; a row below the
// rows shown is reached from the end.
inline void ChooseHatchByMouse(int index) {
  OnPage([](HWND page) { ClickItem(page, HatchList); });
  OnPage([index](HWND page) {
    HWND list = OpenHatchList(page);
    ASSERT_TRUE(list) << "the hatch list did not open";
    headless::Key(VK_HOME);
    RECT client = ClientRect(list);
    HWND combo = GetDlgItem(page, HatchList);
    int rowHeight = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    int rows = client.bottom / rowHeight;
    int row = index;
    if (index >= rows) {
      headless::Key(VK_END);  // the last rows in view
      row = index - (int(HatchRows().size()) - rows);
    }
    POINT p = {client.right / 2, row * rowHeight + rowHeight / 2};
    ClientToScreen(list, &p);
    headless::MouseMove(p.x, p.y);
    headless::Click(p.x, p.y);
  });
}

// F4 opens the list, Home and Down move in it, Enter chooses; the box first
// gets the focus from a click that opens its list and Escape that closes it.
inline void ChooseHatchByKeys(int index) {
  OnPage([](HWND page) { ClickItem(page, HatchList); });
  OnPage([](HWND page) {
    EXPECT_TRUE(OpenHatchList(page));
    headless::Key(VK_ESCAPE);
  });
  OnPage([index](HWND page) {
    EXPECT_EQ(GetFocus(), GetDlgItem(page, HatchList));
    EXPECT_FALSE(OpenHatchList(page));
    headless::Key(VK_F4);
    headless::Key(VK_HOME);
    for (int i = 0; i < index; ++i) headless::Key(VK_DOWN);
    headless::Key(VK_RETURN);
  });
}

// ---- An image to draw on, through the New image dialog

// Width, height and background colour typed into the New image dialog, then
// its OK button clicked. The image is then filled with the background colour,
// which is also the surface's gap colour for styled lines and hatches.
inline void NewImage(int width, int height, COLORREF background) {
  ChooseByMouse(IDM_NEW);
  Then([width, height, background] {
    HWND dialog = Front();
    ASSERT_NE(dialog, app.hwndFrame) << "the New image dialog is not open";
    TypeInto(dialog, 3001, std::to_string(width).c_str());
    TypeInto(dialog, 3000, std::to_string(height).c_str());
    TypeInto(dialog, 1000, std::to_string(GetRValue(background)).c_str());
    TypeInto(dialog, 1001, std::to_string(GetGValue(background)).c_str());
    TypeInto(dialog, 1002, std::to_string(GetBValue(background)).c_str());
  });
  Then([] { ClickItem(Front(), IDOK); });
  Then([width, height, background] {
    ASSERT_EQ(Front(), app.hwndFrame) << "the New image dialog is still open";
    ASSERT_EQ(app.imageWidth, DWORD(width));
    ASSERT_EQ(app.imageHeight, DWORD(height));
    ASSERT_EQ(SurfacePixel(0, 0), background);
  });
}

// ---- Drawing with what the surface holds

// Chooses the rectangle tool from the menu (two steps).
inline void ChooseRectangleTool() { ChooseByMouse(IDM_RECTANGLE); }

// One step: press at one corner, move on the way, release at the other.
inline void DragRectangle(POINT from, POINT to) {
  Then([from, to] {
    ASSERT_EQ(app.tool, ToolRectangle);
    PressOverImage(from.x, from.y);
    MoveOverImage((from.x + to.x) / 2, (from.y + to.y) / 2);
    MoveOverImage(to.x, to.y);
    ReleaseOverImage(to.x, to.y);
  });
}

// ---- Pattern files

using testutil::TempFolder;

// Writes a 24-bit bottom-up BMP of the given pixels, row by row from the top.
inline void WriteBmp24(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels) {
  int stride = (width * 3 + 3) & ~3;
  uint32_t imageSize = uint32_t(stride * height);
  std::vector<uint8_t> bytes(54 + imageSize, 0);
  auto put16 = [&](size_t at, uint32_t v) {
    bytes[at] = uint8_t(v);
    bytes[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, uint32_t(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageSize);
  for (int y = 0; y < height; ++y) {
    size_t row = 54 + size_t(height - 1 - y) * size_t(stride);
    for (int x = 0; x < width; ++x) {
      COLORREF c = pixels[size_t(y * width + x)];
      bytes[row + size_t(x) * 3] = GetBValue(c);
      bytes[row + size_t(x) * 3 + 1] = GetGValue(c);
      bytes[row + size_t(x) * 3 + 2] = GetRValue(c);
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The open dialog in front, its name edit focused: the path typed and Enter.
inline void TypeFileName(const std::string& path) {
  Then([path] {
    HWND dialog = Front();
    ASSERT_EQ(TextOf(dialog), "Open A File") << "the open dialog is not in front";
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, edt1));
    headless::Type(path.c_str());
    headless::Key(VK_RETURN);
  });
}

// On the Brush page: "Кисть с  BMP", then "...." and the path typed into the
// open dialog.
inline void PickPattern(const std::string& path) {
  OnPage([](HWND page) {
    ClickItem(page, BrushPattern);
    ClickItem(page, PatternButton);
  });
  TypeFileName(path);
}

// A message box in front with this caption and text, its owner disabled
// while it is up; Enter dismisses it.
inline void DismissBox(const std::string& caption, const std::string& text, HWND* owner = nullptr) {
  Then([caption, text, owner] {
    HWND box = Front();
    ASSERT_TRUE(box);
    EXPECT_EQ(TextOf(box), caption);
    EXPECT_EQ(BoxText(box), text);
    HWND ownedBy = GetWindow(box, GW_OWNER);
    EXPECT_TRUE(ownedBy);
    EXPECT_FALSE(IsWindowEnabled(ownedBy)) << "the window under the box takes input";
    if (owner) *owner = ownedBy;
    headless::Key(VK_RETURN);
  });
}

}  // namespace penbrush

#endif
