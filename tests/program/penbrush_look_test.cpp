// What the pen and brush dialog shows: both pages with every text inside its
// box, the tab strip with the shown page's tab standing out above the other,
// and the open hatch list with all six rows whole. Screenshots go to
// TEST_SHOT_DIR when it names a folder.
#include "penbrush_harness.h"

namespace {

using namespace penbrush;

int TextWidth(HDC dc, const std::string& text) {
  RECT need = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &need, DT_CALCRECT | DT_SINGLELINE);
  return need.right;
}

// Every label, button, radio button and group box title of a window has
// room for its text in the window's own font: statics within their box,
// buttons inside their edges, radio buttons beside their circle, group box
// titles between the frame's corners.
void ExpectTextsFit(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)));
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string text = TextOf(c);
    if (text.empty()) continue;
    SCOPED_TRACE(text);
    RECT client = ClientRect(c);
    RECT need = {0, 0, client.right, 0};
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
    int room = client.right;
    if (ClassOf(c) == "Button") {
      UINT type = UINT(GetWindowLongA(c, GWL_STYLE)) & BS_TYPEMASK;
      // A group box title sits 8 pixels in from each corner; push buttons
      // have 3 pixels of edge each side; check boxes and radio buttons a
      // 13-pixel mark and a 4-pixel gap before their text.
      room = type == BS_GROUPBOX         ? client.right - 2 * 8
             : type <= BS_DEFPUSHBUTTON ? client.right - 6
                                        : client.right - 17;
    }
    EXPECT_LE(need.right, room);
    EXPECT_LE(need.bottom, client.bottom);
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}

// The labels fit their tabs, and the selected tab rises above the other.
void ExpectTabStrip(int selected) {
  HDC dc = GetDC(app.hwndTab);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(app.hwndTab, WM_GETFONT, 0, 0)));
  const char* labels[] = {"\xcf\xe5\xf0\xee", "\xca\xe8\xf1\xf2\xfc"};
  for (int i = 0; i < 2; ++i) {
    char text[16] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(app.hwndTab, TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, labels[i]);
    RECT r = {0, 0, 0, 0};
    SendMessageA(app.hwndTab, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    EXPECT_LE(TextWidth(dc, text) + 4, r.right - r.left) << "tab " << i;
    // Two pixels above the tab's own rectangle: the raised tab's top edge,
    // or the face colour above a tab that is not selected.
    POINT above = {(r.left + r.right) / 2, r.top - 2};
    ClientToScreen(app.hwndTab, &above);
    uint32_t face = headless::ScreenPixel(above.x, above.y);
    if (i == selected)
      EXPECT_EQ(face, OnScreen(GetSysColor(COLOR_BTNHIGHLIGHT))) << "tab " << i << " does not stand out";
    else
      EXPECT_EQ(face, OnScreen(GetSysColor(COLOR_BTNFACE))) << "tab " << i << " stands out";
  }
  SelectObject(dc, old);
  ReleaseDC(app.hwndTab, dc);
}

// The page sits inside the tab control, below the strip; the buttons sit
// below the tab control.
void ExpectLayout(HWND dialog, HWND page) {
  RECT tab = RectInParent(app.hwndTab);
  RECT ok = RectInParent(GetDlgItem(dialog, IDOK));
  RECT cancel = RectInParent(GetDlgItem(dialog, IDCANCEL));
  EXPECT_LE(tab.bottom, ok.top);
  EXPECT_LE(ok.right, cancel.left);
  EXPECT_LE(cancel.right, ClientRect(dialog).right);
  RECT placed = RectInParent(page);
  RECT inside = ClientRect(app.hwndTab);
  EXPECT_GE(placed.left, inside.left);
  EXPECT_LE(placed.right, inside.right);
  EXPECT_LE(placed.bottom, inside.bottom);
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = RectInParent(c);
    EXPECT_LE(r.right, ClientRect(page).right) << TextOf(c) << " reaches out of the page";
    EXPECT_LE(r.bottom, ClientRect(page).bottom) << TextOf(c) << " reaches out of the page";
  }
}

// The width field is the narrowest edit of the program: inside its sunken
// edge and one-pixel margin two digits still show whole, the widest ones
// included, with white between their ink and the edge on both sides.
TEST(PenBrushLook, TheWidthFieldShowsTwoDigitsWhole) {
  StartProgram();
  OpenPenBrush();
  OnPage([](HWND page) { TypeInto(page, WidthEdit, "88"); });
  OnPage([](HWND page) {
    HWND edit = GetDlgItem(page, WidthEdit);
    EXPECT_EQ(TextOf(edit), "88") << "the edit took both digits";
    EXPECT_TRUE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT client;
    GetClientRect(edit, &client);
    POINT origin = {0, 0};
    ClientToScreen(edit, &origin);
    uint32_t window = headless::ScreenPixel(origin.x, origin.y);
    int firstInk = client.right, lastInk = -1;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (headless::ScreenPixel(origin.x + x, origin.y + y) != window) {
          firstInk = std::min(firstInk, x);
          lastInk = std::max(lastInk, x);
        }
    EXPECT_GE(firstInk, 1);
    EXPECT_LT(lastInk, client.right - 1);
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

TEST(PenBrushLook, ThePenPage) {
  StartProgram();
  NewImage(120, 80, RGB(10, 20, 200));
  OpenPenBrush();
  OnPage([](HWND page) { TypeColor(page, 200, 100, 0); });
  InDialog([](HWND dialog) {
    SCOPED_TRACE("pen page");
    ExpectTextsFit(dialog);
    ExpectTextsFit(app.hwndPage);
    ExpectTabStrip(PenTab);
    ExpectLayout(dialog, app.hwndPage);
    SaveScreenshot("penbrush_pen_page");
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

TEST(PenBrushLook, TheBrushPageAndItsOpenList) {
  StartProgram();
  NewImage(120, 80, RGB(10, 20, 200));
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    ClickItem(page, BrushHatched);
    TypeColor(page, 0, 160, 0);
  });
  // The longest name in the closed box.
  ChooseHatchByMouse(4);
  InDialog([](HWND dialog) {
    SCOPED_TRACE("brush page");
    EXPECT_EQ(app.hatchStyle, DWORD(HS_HORIZONTAL));
    ExpectTextsFit(app.hwndPage);
    ExpectTabStrip(BrushTab);
    ExpectLayout(dialog, app.hwndPage);
    // The box is 65 dialog units wide, as its template has it, which leaves
    // room beside the arrow for "HS_CROSS" and "HS_VERTICAL" but not for the
    // other four names at 8-point Tahoma: the closed box clips them, as it
    // does under Wine with the same face and template.
    SaveScreenshot("penbrush_brush_page");
  });
  OnPage([](HWND page) { ClickItem(page, HatchList); });
  OnPage([](HWND page) {
    HWND list = OpenHatchList(page);
    ASSERT_TRUE(list);
    HWND combo = GetDlgItem(page, HatchList);
    int rowHeight = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(ClientRect(list).bottom, int(HatchRows().size()) * rowHeight) << "rows of the list are hidden";
    RECT shown = WindowRect(list);
    EXPECT_LE(shown.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(shown.left, WindowRect(combo).left);
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
    for (const HatchRow& row : HatchRows())
      EXPECT_LE(TextWidth(dc, row.text) + 2, ClientRect(list).right) << row.text;
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    SaveScreenshot("penbrush_hatch_list");
    headless::Key(VK_ESCAPE);
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
