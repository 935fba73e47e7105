// The Brush page used as a user does: a style clicked, a hatch chosen in the
// list by mouse or keys, a colour typed, a pattern file picked with "...."
// in the open dialog, OK, and the next rectangle dragged on a New image whose
// middle band is painted over first, so that a fill that leaves pixels alone
// shows.
#include "fifo_guard.h"
#include "penbrush_harness.h"

#include <platform_test.h>

#include <ostream>

namespace {

using namespace penbrush;

const COLORREF Background = RGB(10, 20, 200);
const COLORREF BrushColor = RGB(0, 160, 0);
const COLORREF Marker = RGB(250, 0, 250);
const POINT From = {3, 5}, To = {61, 35};
const int Width = 72, Height = 40;

// The image as New left it with a marker band across the rectangle's middle,
// painted straight into the surface.
void PaintMarkerBand() {
  Then([] {
    RECT band = {0, 16, Width, 24};
    HBRUSH marker = CreateSolidBrush(Marker);
    FillRect(app.hdcSurface, &band, marker);
    DeleteObject(marker);
  });
}

// The surface as it is now, as the ground for GDI's own drawing.
Pixels ground;
void KeepGround() {
  Then([] { ground = SurfacePixels(); });
}

// The surface, with a rectangle drawn on the kept ground by GDI itself with a
// black 1-pixel pen, the given brush and the background as gap colour.
Pixels ExpectedRectangle(HBRUSH brush) {
  auto keptGround = [](HDC dc, int width, int height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, ground[size_t(y * width + x)]);
    SetBkColor(dc, Background);
  };
  return DrawnByGdi(keptGround, CreatePen(PS_SOLID, 1, Black), brush,
                    [](HDC dc) { Rectangle(dc, From.x, From.y, To.x, To.y); });
}

LOGBRUSH SurfaceBrush() {
  LOGBRUSH brush = {};
  EXPECT_EQ(GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), sizeof brush, &brush), int(sizeof brush));
  return brush;
}

// Which hatch an 8 x 8 cell of the surface shows, read from its pixels alone:
// a row, a column, a diagonal each way, or two of them.
std::string HatchSeen(int x0, int y0) {
  bool ink[8][8];
  int inked = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      COLORREF c = SurfacePixel(x0 + x, y0 + y);
      if (c != BrushColor && c != Background) return "a pixel neither brush nor background colour";
      ink[y][x] = c == BrushColor;
      inked += ink[y][x];
    }
  int rows = 0, columns = 0, downward = 0, upward = 0;
  for (int i = 0; i < 8; ++i) {
    bool row = true, column = true, down = true, up = true;
    for (int j = 0; j < 8; ++j) {
      row = row && ink[i][j];
      column = column && ink[j][i];
      down = down && ink[j][(j + i) % 8];     // x - y constant: "\"
      up = up && ink[j][(i + 8 - j) % 8];     // x + y constant: "/"
    }
    rows += row;
    columns += column;
    downward += down;
    upward += up;
  }
  if (inked == 8 && rows == 1) return "HS_HORIZONTAL";
  if (inked == 8 && columns == 1) return "HS_VERTICAL";
  if (inked == 8 && downward == 1) return "HS_FDIAGONAL";
  if (inked == 8 && upward == 1) return "HS_BDIAGONAL";
  if (inked == 15 && rows == 1 && columns == 1) return "HS_CROSS";
  if ((inked == 16 || inked == 14) && downward == 1 && upward == 1) return "HS_DIAGCROSS";
  return "no hatch (" + std::to_string(inked) + " pixels in the brush colour)";
}

// ---- Hatches

struct HatchCase {
  size_t row;  // list index
  bool byKeys;
};

std::ostream& operator<<(std::ostream& out, const HatchCase& c) {
  return out << HatchRows()[c.row].text << (c.byKeys ? " by keys" : " by mouse");
}

// A new image with the rectangle tool chosen and a marker band painted, its
// pixels kept for comparison, then the dialog open at its Brush page.
void OpenBrushPageOverMarkedImage() {
  StartProgram();
  NewImage(Width, Height, Background);
  ChooseRectangleTool();
  PaintMarkerBand();
  KeepGround();
  OpenPenBrush();
  SwitchTab(BrushTab);
}

class Hatch : public ::testing::TestWithParam<HatchCase> {};

// The list row chosen sets hatchStyle at once, by the row-to-style table; OK
// makes a hatch brush of it in the brush colour, drawn with the background
// colour in its gaps and aligned to the image's corner.
TEST_P(Hatch, ChosenInTheListFillsTheNextRectangle) {
  static HatchCase c;
  c = GetParam();
  OpenBrushPageOverMarkedImage();
  OnPage([](HWND page) {
    ClickItem(page, BrushHatched);
    TypeColor(page, GetRValue(BrushColor), GetGValue(BrushColor), GetBValue(BrushColor));
  });
  if (c.byKeys)
    ChooseHatchByKeys(int(c.row));
  else
    ChooseHatchByMouse(int(c.row));
  OnPage([](HWND page) {
    EXPECT_EQ(HatchSelection(page), LRESULT(c.row));
    EXPECT_EQ(app.hatchStyle, HatchRows()[c.row].hatchStyle) << "stored at once";
    EXPECT_EQ(app.brushStyle, DWORD(BS_HATCHED));
  });
  PressOk();
  DragRectangle(From, To);
  Then([] {
    LOGBRUSH lb = SurfaceBrush();
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbColor, BrushColor);
    EXPECT_EQ(lb.lbHatch, ULONG_PTR(HatchRows()[c.row].hatchStyle));
    // Cells at multiples of 8 from the image's corner, across the marker band too.
    EXPECT_EQ(HatchSeen(8, 8), HatchRows()[c.row].text);
    EXPECT_EQ(HatchSeen(40, 16), HatchRows()[c.row].text);
    EXPECT_EQ(ImageDifference(ExpectedRectangle(CreateHatchBrush(int(HatchRows()[c.row].hatchStyle), BrushColor)),
                              SurfacePixels()),
              "");
    EXPECT_EQ(ScreenDifference(), "");
    SaveScreenshot((std::string("brush_") + HatchRows()[c.row].text + (c.byKeys ? "_keys" : "_mouse")).c_str());
  });
  // The next dialog's list opens at the same row, enabled for the stored style.
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    EXPECT_EQ(HatchSelection(page), LRESULT(c.row));
    EXPECT_TRUE(IsItemEnabled(page, HatchList));
    EXPECT_TRUE(IsButtonChecked(page, BrushHatched));
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

std::vector<HatchCase> HatchCases() {
  std::vector<HatchCase> cases;
  for (bool byKeys : {false, true})
    for (size_t row = 0; row < HatchRows().size(); ++row) cases.push_back({row, byKeys});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, Hatch, ::testing::ValuesIn(HatchCases()),
                         [](const ::testing::TestParamInfo<HatchCase>& info) {
                           return std::string(HatchRows()[info.param.row].text + 3) +
                                  (info.param.byKeys ? "ByKeys" : "ByMouse");
                         });

// At set-up the list shows the stored hatch, HS_CROSS at first, and is
// disabled until "BS_HATCHED" is clicked; its rows are the six names in order.
TEST(HatchList, ShowsTheStoredHatchAndTheSixNames) {
  StartProgram();
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    HWND list = GetDlgItem(page, HatchList);
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), LRESULT(HatchRows().size()));
    for (size_t i = 0; i < HatchRows().size(); ++i) {
      char text[32] = "";
      SendMessageA(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
      EXPECT_STREQ(text, HatchRows()[i].text);
    }
    EXPECT_EQ(HatchSelection(page), 1);  // HS_CROSS
    EXPECT_FALSE(IsWindowEnabled(list));
    // A click on the disabled list opens nothing.
    ClickItem(page, HatchList);
  });
  OnPage([](HWND page) {
    EXPECT_FALSE(OpenHatchList(page));
    EXPECT_EQ(app.hatchStyle, DWORD(HS_CROSS));
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ---- The style buttons

// Each click stores the style at once and enables the list or "...." to match.
TEST(BrushStyleButtons, EnableTheListOrThePatternButton) {
  StartProgram();
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    EXPECT_TRUE(IsButtonChecked(page, BrushSolid));
    EXPECT_FALSE(IsItemEnabled(page, HatchList));
    EXPECT_FALSE(IsItemEnabled(page, PatternButton));
  });
  for (int pass = 0; pass < 2; ++pass)
    for (const BrushButton& b : BrushButtons()) {
      OnPage([b](HWND page) { ClickItem(page, b.id); });
      OnPage([b](HWND page) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(app.brushStyle, b.brushStyle);
        for (const BrushButton& other : BrushButtons())
          EXPECT_EQ(IsButtonChecked(page, other.id), other.id == b.id) << other.name;
        EXPECT_EQ(IsItemEnabled(page, HatchList), b.hatchListEnabled);
        EXPECT_EQ(IsItemEnabled(page, PatternButton), b.patternButtonEnabled);
      });
    }
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ---- Solid and none

struct FillCase {
  const char* name;
  int button;
  UINT brushStyle;
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) { return out << c.name; }

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, OfTheNextRectangle) {
  static FillCase c;
  c = GetParam();
  OpenBrushPageOverMarkedImage();
  OnPage([](HWND page) {
    // Away and back, so the click is what sets the style.
    ClickItem(page, c.button == BrushSolid ? BrushNull : BrushSolid);
    ClickItem(page, c.button);
    TypeColor(page, GetRValue(BrushColor), GetGValue(BrushColor), GetBValue(BrushColor));
  });
  PressOk();
  DragRectangle(From, To);
  Then([] {
    EXPECT_EQ(SurfaceBrush().lbStyle, c.brushStyle);
    int midX = (From.x + To.x) / 2;
    if (c.brushStyle == BS_SOLID) {
      EXPECT_EQ(SurfacePixel(midX, 10), BrushColor);
      EXPECT_EQ(SurfacePixel(midX, 20), BrushColor) << "the band is filled over";
    } else {
      EXPECT_EQ(SurfacePixel(midX, 10), Background) << "nothing is filled";
      EXPECT_EQ(SurfacePixel(midX, 20), Marker) << "nothing is filled";
      EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    }
    EXPECT_EQ(SurfacePixel(From.x, 20), Black) << "the outline";
    HBRUSH brush = c.brushStyle == BS_SOLID ? CreateSolidBrush(BrushColor) : HBRUSH(GetStockObject(NULL_BRUSH));
    EXPECT_EQ(ImageDifference(ExpectedRectangle(brush), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(SolidAndNull, Fill,
                         ::testing::Values(FillCase{"Solid", BrushSolid, BS_SOLID},
                                           FillCase{"Null", BrushNull, BS_NULL}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// ---- Patterns

// A 5 x 3 tile of distinct colours, so that a tile placed or repeated wrong
// shows; and a second, 2 x 2, one.
std::vector<COLORREF> TileA() {
  std::vector<COLORREF> tile;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) tile.push_back(RGB(40 * x + 10, 70 * y + 20, 99));
  return tile;
}

const std::vector<COLORREF> TileB = {RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 255), RGB(255, 255, 0)};

// Every pixel inside the outline is the tile's pixel at its image position
// modulo the tile's size: the tiles start at the image's corner.
std::string PatternDifference(const std::vector<COLORREF>& tile, int tileWidth, int tileHeight) {
  int wrong = 0;
  std::string first;
  for (int y = From.y + 1; y < To.y - 1; ++y)
    for (int x = From.x + 1; x < To.x - 1; ++x) {
      COLORREF expected = tile[size_t((y % tileHeight) * tileWidth + x % tileWidth)];
      if (SurfacePixel(x, y) == expected) continue;
      if (++wrong == 1) first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return wrong ? std::to_string(wrong) + " pixels are not the tile's" + first : "";
}

struct PatternFiles {
  TempFolder folder;
  std::string a, b, notBmp, missing;
  PatternFiles() {
    a = folder / "tile a.bmp";
    b = folder / "tile-b.bmp";
    notBmp = folder / "notes.bmp";
    missing = folder / "gone.bmp";
    WriteBmp24(a, 5, 3, TileA());
    WriteBmp24(b, 2, 2, TileB);
    WriteText(notBmp, "this is not a bitmap");
  }
};

PatternFiles* files;

class Pattern : public ::testing::Test {
 protected:
  void SetUp() override { files = new PatternFiles; }
  void TearDown() override {
    delete files;
    files = nullptr;
  }
};

// "...." opens the open dialog titled "Open A File"; the file picked there
// becomes the pattern, which OK tiles into the next rectangle. The pick alone
// changes neither the style nor the buttons.
TEST_F(Pattern, PickedWithTheButtonTilesTheNextRectangle) {
  StartProgram();
  NewImage(Width, Height, Background);
  ChooseRectangleTool();
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    ClickItem(page, BrushPattern);
    ClickItem(page, PatternButton);
  });
  Then([] {
    HWND open = Front();
    EXPECT_EQ(TextOf(open), "Open A File");
    EXPECT_EQ(GetWindow(open, GW_OWNER), PenBrushDialog());
  });
  TypeFileName(files->a);
  OnPage([](HWND page) {
    ASSERT_TRUE(app.hbmPattern);
    BITMAP size = {};
    GetObjectA(app.hbmPattern, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 5);
    EXPECT_EQ(size.bmHeight, 3);
    EXPECT_STREQ(app.fileName, files->a.c_str());
    EXPECT_EQ(app.brushStyle, DWORD(BS_PATTERN));
    EXPECT_TRUE(IsButtonChecked(page, BrushPattern));
    EXPECT_TRUE(IsItemEnabled(page, PatternButton));
  });
  PressOk();
  DragRectangle(From, To);
  Then([] {
    EXPECT_EQ(Front(), app.hwndFrame) << "a box is open";
    EXPECT_EQ(SurfaceBrush().lbStyle, UINT(BS_PATTERN));
    EXPECT_EQ(PatternDifference(TileA(), 5, 3), "");
    EXPECT_EQ(SurfacePixel(From.x, From.y), Black);
    EXPECT_EQ(SurfacePixel(To.x - 1, To.y - 1), Black);
    EXPECT_EQ(ScreenDifference(), "");
    SaveScreenshot("brush_pattern");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// With the pattern style and no bitmap ever loaded, OK first shows the box
// "Not BMP file is loaded (create null brush)", owned by the dialog; after it,
// the dialog ends with the null brush, and shapes are outlines only.
TEST_F(Pattern, MissingShowsTheErrorBoxAndFillsNothing) {
  static HWND owner;
  OpenBrushPageOverMarkedImage();
  OnPage([](HWND page) { ClickItem(page, BrushPattern); });
  PressOk();
  Then([] { EXPECT_TRUE(PenBrushDialog()) << "the dialog is open under the box"; });
  DismissBox("Error", "Not BMP file is loaded (create null brush)", &owner);
  Then([] {
    EXPECT_FALSE(PenBrushDialog());
    EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
  });
  DragRectangle(From, To);
  Then([] {
    EXPECT_TRUE(owner && !IsWindow(owner)) << "the box was owned by the dialog";
    EXPECT_EQ(SurfacePixel(30, 10), Background);
    EXPECT_EQ(SurfacePixel(30, 20), Marker);
    EXPECT_EQ(SurfacePixel(From.x, 20), Black);
    EXPECT_EQ(ImageDifference(ExpectedRectangle(HBRUSH(GetStockObject(NULL_BRUSH))), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The frame has the keyboard again as soon as the dialog has ended through
// its error box: F10 and Alt open its menu at once.
TEST_F(Pattern, AfterTheErrorBoxTheFrameTakesTheKeyboardAtOnce) {
  OpenBrushPageOverMarkedImage();
  OnPage([](HWND page) { ClickItem(page, BrushPattern); });
  PressOk();
  DismissBox("Error", "Not BMP file is loaded (create null brush)");
  Then([] {
    EXPECT_EQ(GetActiveWindow(), app.hwndFrame);
    EXPECT_EQ(headless::HostFocus(), app.hwndFrame) << "the host gives the frame the keys";
  });
  ChooseByKeys(IDM_ELLIPSE, MenuKeys::F10);
  Then([] { EXPECT_EQ(app.tool, ToolEllipse) << "F10 opened the menu"; });
  ChooseByKeys(IDM_CIRCLE, MenuKeys::Alt);
  Then([] { EXPECT_EQ(app.tool, ToolCircle) << "Alt opened the menu"; });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The open dialog of "....", cancelled, and the box about an unreadable
// file each give the keyboard back to "....": Space opens the dialog again.
TEST_F(Pattern, TheKeyboardComesBackToTheButtonAfterTheOpenDialogAndItsBox) {
  static std::vector<std::string> titles;
  StartProgram();
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    ClickItem(page, BrushPattern);
    ClickItem(page, PatternButton);
  });
  auto expectBack = [](const char* after) {
    OnPage([after](HWND page) {
      SCOPED_TRACE(after);
      EXPECT_EQ(GetFocus(), GetDlgItem(page, PatternButton));
      EXPECT_EQ(GetActiveWindow(), PenBrushDialog());
      EXPECT_EQ(headless::HostFocus(), PenBrushDialog());
    });
  };
  Then([] { headless::Key(VK_ESCAPE); });
  expectBack("the open dialog cancelled");
  Then([] { headless::Key(VK_SPACE); });
  Then([] {
    titles.push_back(TextOf(Front()));
    headless::Key(VK_ESCAPE);
  });
  expectBack("the open dialog opened by Space and cancelled");
  PickPattern(files->notBmp);
  DismissBox("Error", "Cannot read the BMP file " + files->notBmp);
  expectBack("the box about an unreadable file");
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_EQ(titles, std::vector<std::string>{"Open A File"});
}

// A pattern loaded in a cancelled dialog stays loaded (the style goes back);
// a later dialog's OK with the pattern style uses it without asking for a
// file.
TEST_F(Pattern, SurvivesACancelledDialogAndServesALaterOk) {
  static HBITMAP loaded;
  StartProgram();
  NewImage(Width, Height, Background);
  ChooseRectangleTool();
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(files->a);
  Then([] { loaded = app.hbmPattern; });
  PressCancel();
  Then([] {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(app.hbmPattern, loaded);
    EXPECT_EQ(GetObjectType(loaded), DWORD(OBJ_BITMAP));
    EXPECT_EQ(app.brushStyle, DWORD(BS_SOLID));
  });
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) { ClickItem(page, BrushPattern); });
  PressOk();
  Then([] {
    EXPECT_FALSE(PenBrushDialog()) << "OK asked for something";
    EXPECT_EQ(Front(), app.hwndFrame);
  });
  DragRectangle(From, To);
  Then([] {
    EXPECT_EQ(app.hbmPattern, loaded);
    EXPECT_EQ(PatternDifference(TileA(), 5, 3), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Picking a second file releases the first bitmap; a cancelled open dialog
// keeps the one there is; the brush in the surface keeps its own copy.
TEST_F(Pattern, ASecondPickReleasesTheFirstBitmap) {
  static HBITMAP first;
  static size_t bitmaps;
  StartProgram();
  NewImage(Width, Height, Background);
  ChooseRectangleTool();
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(files->a);
  PressOk();
  Then([] {
    first = app.hbmPattern;
    bitmaps = platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
  });
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    ClickItem(page, BrushPattern);
    ClickItem(page, PatternButton);
  });
  Then([] { headless::Key(VK_ESCAPE); });
  OnPage([](HWND) { EXPECT_EQ(app.hbmPattern, first) << "a cancelled pick changed the pattern"; });
  PickPattern(files->b);
  OnPage([](HWND) {
    EXPECT_EQ(GetObjectType(first), 0u) << "the first bitmap is not released";
    EXPECT_TRUE(app.hbmPattern);
    EXPECT_NE(app.hbmPattern, first);
    EXPECT_LE(platform_test::LiveHandles(platform_test::HandleKind::Bitmap), bitmaps);
  });
  PressCancel();
  // The surface's brush was made from the first bitmap, and still tiles it.
  DragRectangle(From, To);
  Then([] { EXPECT_EQ(PatternDifference(TileA(), 5, 3), ""); });
  OpenPenBrush();
  SwitchTab(BrushTab);
  OnPage([](HWND page) { ClickItem(page, BrushPattern); });
  PressOk();
  DragRectangle(From, To);
  Then([] { EXPECT_EQ(PatternDifference(TileB, 2, 2), ""); });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A file that cannot be read as a bitmap costs nothing: the box "Cannot read
// the BMP file PATH" tells so, and the pattern loaded before stays, for OK.
// A FIFO named *.bmp, which nobody writes to, is refused at once like text.
TEST_F(Pattern, AnUnreadableFileKeepsThePatternThereWas) {
  static HBITMAP loaded;
  static HWND owner;
  testfifo::FifoGuard fifo(files->folder / "pipe.bmp");
  ASSERT_TRUE(fifo.Made()) << "mkfifo failed";
  StartProgram();
  NewImage(Width, Height, Background);
  ChooseRectangleTool();
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(files->a);
  Then([] { loaded = app.hbmPattern; });
  for (const std::string& unreadable : {files->notBmp, fifo.Path()}) {
    PickPattern(unreadable);
    DismissBox("Error", "Cannot read the BMP file " + unreadable, &owner);
    OnPage([unreadable](HWND) {
      SCOPED_TRACE(unreadable);
      EXPECT_EQ(GetAncestor(owner, GA_ROOT), PenBrushDialog());
      EXPECT_EQ(app.hbmPattern, loaded);
      EXPECT_EQ(GetObjectType(loaded), DWORD(OBJ_BITMAP)) << "the pattern there was is released";
    });
  }
  PressOk();
  DragRectangle(From, To);
  Then([] {
    EXPECT_EQ(Front(), app.hwndFrame);
    EXPECT_EQ(PatternDifference(TileA(), 5, 3), "");
  });
  fifo.Watch();
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_FALSE(fifo.Stop()) << "the pattern pick waited for a writer on the FIFO";
}

// The open dialog refuses a name that does not exist and stays open; the
// pattern is untouched once it is cancelled.
TEST_F(Pattern, AMissingFileIsRefusedByTheOpenDialog) {
  StartProgram();
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(files->missing);
  Then([] {
    HWND warning = Front();
    EXPECT_EQ(TextOf(GetWindow(warning, GW_OWNER)), "Open A File");
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(TextOf(Front()), "Open A File");
    headless::Key(VK_ESCAPE);
  });
  OnPage([](HWND) { EXPECT_FALSE(app.hbmPattern); });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
