// The Pen page used as a user does: a style clicked, a width and a colour
// typed, OK, and the next rectangle dragged with the rectangle tool on a New
// image. The outline follows the style and width, with the gaps of styled
// lines in the New image's background colour.
#include "penbrush_harness.h"

#include <ostream>

namespace {

using namespace penbrush;

const COLORREF Background = RGB(10, 20, 200);
const COLORREF PenColor = RGB(200, 0, 0);
const POINT From = {4, 5}, To = {90, 30};

struct StyleCase {
  const char* name;
  int button;              // the radio button clicked, 0 for none
  const char* width;       // typed into the width edit
  DWORD penStyle;          // what penStyle then holds
  int penWidth;            // what the pen is made with
  const char* topEdge;     // the first pixels of the top edge: '#' pen, '.' background, 'w' the white fill
  const char* acrossTop;   // 8 pixels right of the corner, from above the top edge down into the fill
};

std::ostream& operator<<(std::ostream& out, const StyleCase& c) { return out << c.name; }

// Cosmetic dash patterns run 18 on and 6 off (dash), 3 and 3 (dot), 9, 6, 3, 6
// (dash dot) and 9, 3, 3, 3, 3, 3 (dash dot dot), counter-clockwise from the
// rectangle's top-right corner (x = 89), so the top edge read from the left
// corner is the end of the pattern's run along it. Wide pens are centred on
// the outline: the top edge at y = 5 spreads to y = 4 and above.
const StyleCase StyleCases[] = {
    {"Solid", PenSolid, "1", PS_SOLID, 1, "##############################", ".#wwww"},
    {"Dash", PenDash, "1", PS_DASH, 1, "##############......##########", ".#wwww"},
    {"Dot", PenDot, "1", PS_DOT, 1, "##...###...###...###...###...#", "..wwww"},
    {"DashDot", PenDashDot, "1", PS_DASHDOT, 1, ".....#########......###......#", ".#wwww"},
    {"DashDotDot", PenDashDotDot, "1", PS_DASHDOTDOT, 1, "##...#########...###...###...#", ".#wwww"},
    // No outline: the fill alone, one pixel short on the right and bottom.
    {"Null", PenNull, "1", PS_NULL, 1, "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww", ".wwwww"},
    // Width 0 draws one pixel wide.
    {"SolidWidth0", PenSolid, "0", PS_SOLID, 0, "##############################", ".#wwww"},
    {"SolidWidth3", PenSolid, "3", PS_SOLID, 3, "##############################", "###www"},
    {"SolidWidth5", 0, "5", PS_SOLID, 5, "##############################", "####www"},
    // Wide styled pens draw solid.
    {"DashWidth4", PenDash, "4", PS_DASH, 4, "##############################", "###www"},
    {"DotWidth2", PenDot, "2", PS_DOT, 2, "##############################", "##wwww"},
};

std::string Legend(int x, int y) {
  COLORREF c = SurfacePixel(x, y);
  return c == PenColor ? "#" : c == Background ? "." : c == White ? "w" : "?";
}

std::string TopEdge(size_t length) {
  std::string row;
  for (int x = From.x; x < From.x + int(length); ++x) row += Legend(x, From.y);
  return row;
}

std::string AcrossTop(size_t length) {
  std::string column;
  int x = From.x + 8;
  for (int y = From.y - 1; y < From.y - 1 + int(length); ++y) column += Legend(x, y);
  return column;
}

// An image of the current size in one colour, with a drawing made by GDI
// itself on it with the given pen, brush and gap colour, in the copy mode.
Pixels DrawnOnGround(COLORREF ground, COLORREF gap, HPEN pen, HBRUSH brush, const std::function<void(HDC)>& draw) {
  auto paintGround = [&](HDC dc, int width, int height) {
    HBRUSH groundBrush = CreateSolidBrush(ground);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, groundBrush);
    DeleteObject(groundBrush);
    SetBkColor(dc, gap);
  };
  return DrawnByGdi(paintGround, pen, brush, draw);
}

class PenStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PenStyle, DrawsTheNextRectangle) {
  static StyleCase c;
  c = GetParam();
  StartProgram();
  NewImage(100, 40, Background);
  ChooseRectangleTool();
  OpenPenBrush();
  OnPage([](HWND page) {
    if (c.button) ClickItem(page, c.button);
    TypeInto(page, WidthEdit, c.width);
    TypeColor(page, GetRValue(PenColor), GetGValue(PenColor), GetBValue(PenColor));
  });
  // Everything is stored as it is edited, before OK.
  Then([] {
    EXPECT_EQ(app.penStyle, c.penStyle);
    EXPECT_EQ(app.penWidth, DWORD(c.penWidth));
    EXPECT_EQ(ComposeColor(app.penRed, app.penGreen, app.penBlue), PenColor);
  });
  PressOk();
  DragRectangle(From, To);
  Then([] {
    EXPECT_EQ(TopEdge(std::strlen(c.topEdge)), c.topEdge);
    EXPECT_EQ(AcrossTop(std::strlen(c.acrossTop)), c.acrossTop);
    Pixels expected = DrawnOnGround(Background, Background, CreatePen(int(c.penStyle), c.penWidth, PenColor),
                                    CreateSolidBrush(White),
                                    [](HDC dc) { Rectangle(dc, From.x, From.y, To.x, To.y); });
    EXPECT_EQ(ImageDifference(expected, SurfacePixels()), "");
    EXPECT_EQ(ScreenDifference(), "") << "the screen shows the surface";
    SaveScreenshot((std::string("pen_") + c.name).c_str());
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(StylesAndWidths, PenStyle, ::testing::ValuesIn(StyleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// The width is stored at each keystroke, without a range test; an empty edit
// stores 0, which OK hands to CreatePen as it is.
TEST(PenWidth, IsStoredAtEachKeystroke) {
  static std::vector<DWORD> seen;
  StartProgram();
  OpenPenBrush();
  OnPage([](HWND page) {
    EXPECT_EQ(GetDlgItemInt(page, WidthEdit, nullptr, FALSE), 1u);
    ClickItem(page, WidthEdit);
    headless::Key(VK_END);
    headless::Key(VK_BACK);
  });
  Then([] {
    seen.push_back(app.penWidth);
    headless::Type("2");
  });
  Then([] {
    seen.push_back(app.penWidth);
    headless::Type("5");
  });
  Then([] {
    seen.push_back(app.penWidth);
    EXPECT_EQ(seen, (std::vector<DWORD>{0, 2, 25}));
    headless::Key(VK_BACK);
    headless::Key(VK_BACK);
  });
  PressOk();
  Then([] {
    EXPECT_EQ(app.penWidth, 0u);
    LOGPEN pen = {};
    GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnWidth.x, 0);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The colour goes into the components and the swatch at once; a component
// above 255 is kept whole and gives its low 8 bits to the pen.
TEST(PenColour, ShowsInTheSwatchAsItIsTyped) {
  StartProgram();
  OpenPenBrush();
  OnPage([](HWND page) { TypeColor(page, 0, 150, 0); });
  OnPage([](HWND page) {
    EXPECT_EQ(app.penGreen, 150u);
    EXPECT_EQ(app.swatchColor, RGB(0, 150, 0));
    POINT middle = Center(WindowRect(GetDlgItem(page, Swatch)));
    EXPECT_EQ(headless::ScreenPixel(middle.x, middle.y), OnScreen(RGB(0, 150, 0)));
    TypeInto(page, RedEdit, "300");
  });
  OnPage([](HWND page) {
    EXPECT_EQ(app.penRed, 300u);
    EXPECT_EQ(app.swatchColor, RGB(44, 150, 0));
    POINT middle = Center(WindowRect(GetDlgItem(page, Swatch)));
    EXPECT_EQ(headless::ScreenPixel(middle.x, middle.y), OnScreen(RGB(44, 150, 0)));
  });
  PressOk();
  Then([] {
    LOGPEN pen = {};
    GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnColor, RGB(44, 150, 0));
  });
  // Cancel puts back the colour the dialog opened with.
  OpenPenBrush();
  OnPage([](HWND page) {
    EXPECT_EQ(GetDlgItemInt(page, RedEdit, nullptr, FALSE), 255u) << "the spin button holds 255 at most";
    TypeColor(page, 1, 2, 3);
  });
  PressCancel();
  Then([] {
    EXPECT_EQ(app.penRed, 300u) << "the value the dialog opened with";
    EXPECT_EQ(app.penGreen, 150u);
    EXPECT_EQ(app.penBlue, 0u);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace

namespace {

// Steps of one Tab each until the control on the page shown has the focus,
// at most once round the dialog.
void TabTo(int id) {
  for (int i = 0; i < 30; ++i)
    Then([id] {
      if (GetFocus() != GetDlgItem(app.hwndPage, id)) headless::Key(VK_TAB);
    });
}

// Keyboard only: the menu by Alt, Tab into the page, arrows along the style
// buttons (each one reached is checked and stored, wrapping round the
// group), digits into the width, Enter for OK.
TEST(PenPageKeys, AStyleAndAWidthWithoutTheMouse) {
  StartProgram();
  ChooseByKeys(IDM_PENBRUSH, MenuKeys::Alt);
  TabTo(PenDashDot);
  OnPage([](HWND page) {
    ASSERT_EQ(GetFocus(), GetDlgItem(page, PenDashDot));
    headless::Key(VK_DOWN);
  });
  OnPage([](HWND page) {
    EXPECT_EQ(GetFocus(), GetDlgItem(page, PenDashDotDot));
    EXPECT_TRUE(IsButtonChecked(page, PenDashDotDot));
    EXPECT_FALSE(IsButtonChecked(page, PenSolid));
    EXPECT_EQ(app.penStyle, DWORD(PS_DASHDOTDOT));
    headless::Key(VK_UP);
    headless::Key(VK_UP);
    headless::Key(VK_UP);  // past the first button of the group: round to the last
  });
  OnPage([](HWND page) {
    EXPECT_EQ(GetFocus(), GetDlgItem(page, PenSolid));
    EXPECT_EQ(app.penStyle, DWORD(PS_SOLID));
    headless::Key(VK_DOWN);  // and round to the first again
  });
  OnPage([](HWND page) {
    EXPECT_EQ(GetFocus(), GetDlgItem(page, PenDash));
    EXPECT_EQ(app.penStyle, DWORD(PS_DASH));
  });
  TabTo(WidthEdit);
  OnPage([](HWND page) {
    ASSERT_EQ(GetFocus(), GetDlgItem(page, WidthEdit));
    headless::Type("4");  // tabbing in selected the old width
  });
  Then([] {
    EXPECT_EQ(app.penWidth, 4u);
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_FALSE(PenBrushDialog());
    LOGPEN pen = {};
    GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(pen.lopnWidth.x, 4);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
