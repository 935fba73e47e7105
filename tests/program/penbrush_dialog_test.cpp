// The pen and brush dialog as a whole: OK makes a new pen and brush, Cancel
// and the close box put every setting back as it was when the dialog opened,
// the pages show the stored styles, each tab click builds its page afresh,
// and a thousand dialogs leak no pen, brush, bitmap or window.
#include "penbrush_harness.h"

#include <platform_test.h>

#include <ostream>

namespace {

using namespace penbrush;

const COLORREF Background = RGB(10, 20, 200);

// The settings OK turns into a pen and a brush.
struct Settings {
  DWORD penStyle, penWidth, penRed, penGreen, penBlue;
  DWORD brushStyle, brushRed, brushGreen, brushBlue, hatchStyle;
  HBITMAP pattern;
  bool operator==(const Settings& o) const {
    return penStyle == o.penStyle && penWidth == o.penWidth && penRed == o.penRed && penGreen == o.penGreen &&
           penBlue == o.penBlue && brushStyle == o.brushStyle && brushRed == o.brushRed &&
           brushGreen == o.brushGreen && brushBlue == o.brushBlue && hatchStyle == o.hatchStyle &&
           pattern == o.pattern;
  }
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "pen style " << s.penStyle << " width " << s.penWidth << " colour " << s.penRed << "," << s.penGreen
             << "," << s.penBlue << "; brush style " << s.brushStyle << " colour " << s.brushRed << ","
             << s.brushGreen << "," << s.brushBlue << " hatch " << s.hatchStyle << " pattern " << s.pattern;
}

Settings CurrentSettings() {
  return {app.penStyle,   app.penWidth, app.penRed,     app.penGreen,   app.penBlue,  app.brushStyle,
          app.brushRed,   app.brushGreen, app.brushBlue, app.hatchStyle, app.hbmPattern};
}

LOGPEN SurfacePen() {
  LOGPEN pen = {};
  EXPECT_EQ(GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_PEN), sizeof pen, &pen), int(sizeof pen));
  return pen;
}

LOGBRUSH SurfaceBrush() {
  LOGBRUSH brush = {};
  EXPECT_EQ(GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), sizeof brush, &brush), int(sizeof brush));
  return brush;
}

// ---- OK

// Nothing changed: still a new pen and a new brush, made from the defaults;
// the ones they displace (the canvas's first pen, the New image's background
// brush) are released.
TEST(PenBrushOk, WithNothingChangedReplacesThePenAndTheBrush) {
  static HGDIOBJ penBefore, brushBefore;
  static size_t pens, brushes;
  StartProgram();
  NewImage(40, 30, Background);
  Then([] {
    penBefore = GetCurrentObject(app.hdcSurface, OBJ_PEN);
    brushBefore = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
  });
  OpenPenBrush();
  PressOk();
  Then([] {
    EXPECT_FALSE(PenBrushDialog());
    EXPECT_EQ(Front(), app.hwndFrame);
    HGDIOBJ pen = GetCurrentObject(app.hdcSurface, OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
    EXPECT_NE(pen, penBefore);
    EXPECT_NE(brush, brushBefore);
    EXPECT_EQ(GetObjectType(penBefore), 0u) << "the displaced pen is released";
    EXPECT_EQ(GetObjectType(brushBefore), 0u) << "the New image's brush is released";
    LOGPEN lp = SurfacePen();
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    EXPECT_EQ(lp.lopnColor, Black);
    LOGBRUSH lb = SurfaceBrush();
    EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(lb.lbColor, White);
    // OK does not redraw the canvas: the image is as New left it.
    EXPECT_EQ(SurfacePixel(5, 5), Background);
    EXPECT_EQ(ScreenDifference(), "");
  });
  // Enter is OK too, and a second OK replaces the pen and brush again, with
  // as many of each alive afterwards as before.
  Then([] {
    pens = platform_test::LiveHandles(platform_test::HandleKind::Pen);
    brushes = platform_test::LiveHandles(platform_test::HandleKind::Brush);
  });
  OpenPenBrush();
  Then([] {
    penBefore = GetCurrentObject(app.hdcSurface, OBJ_PEN);
    brushBefore = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_FALSE(PenBrushDialog());
    EXPECT_NE(GetCurrentObject(app.hdcSurface, OBJ_PEN), penBefore);
    EXPECT_NE(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), brushBefore);
    EXPECT_EQ(GetObjectType(penBefore), 0u);
    EXPECT_EQ(GetObjectType(brushBefore), 0u);
    EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Pen), pens);
    EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Brush), brushes);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ---- Cancel and the close box

// The settings a first dialog leaves with OK: none of them a default.
const Settings Stored = {PS_DASH, 2, 200, 0, 0, BS_HATCHED, 0, 128, 0, HS_FDIAGONAL, nullptr};

void StoreByOk() {
  OpenPenBrush();
  OnPage([](HWND page) {
    ClickItem(page, PenDash);
    TypeInto(page, WidthEdit, "2");
    TypeColor(page, 200, 0, 0);
  });
  SwitchTab(BrushTab);
  OnPage([](HWND page) {
    ClickItem(page, BrushHatched);
    TypeColor(page, 0, 128, 0);
  });
  ChooseHatchByMouse(3);  // HS_FDIAGONAL
  PressOk();
  Then([] { ASSERT_EQ(CurrentSettings(), Stored); });
}

// Edits on the pages shown; each leaves at least one setting changed.
enum class Edits { None, PenPage, BrushPage, AcrossTabSwitches };

void EditPenPage(const char* width, int red) {
  OnPage([width, red](HWND page) {
    ClickItem(page, PenDashDot);
    TypeInto(page, WidthEdit, width);
    TypeColor(page, red, 22, 33);
  });
}

void EditBrushPage(int button, int hatchIndex) {
  OnPage([button](HWND page) {
    ClickItem(page, button);
    TypeColor(page, 44, 55, 66);
  });
  if (hatchIndex >= 0) ChooseHatchByMouse(hatchIndex);
}

void MakeEdits(Edits edits) {
  switch (edits) {
    case Edits::None:
      return;
    case Edits::PenPage:
      EditPenPage("7", 11);
      return;
    case Edits::BrushPage:
      SwitchTab(BrushTab);
      EditBrushPage(BrushHatched, 5);
      return;
    case Edits::AcrossTabSwitches:
      // Every page built again after an edit: no rebuilt page may spoil what
      // Cancel puts back.
      EditPenPage("7", 11);
      SwitchTab(BrushTab);
      EditBrushPage(BrushHatched, 5);
      SwitchTab(PenTab);
      OnPage([](HWND page) {
        ClickItem(page, PenDot);
        TypeColor(page, 77, 88, 99);
      });
      SwitchTab(BrushTab);
      EditBrushPage(BrushNull, -1);
      Then([] {
        Settings s = CurrentSettings();
        EXPECT_EQ(s.penStyle, DWORD(PS_DOT));
        EXPECT_EQ(s.penWidth, 7u);
        EXPECT_EQ(s.penRed, 77u);
        EXPECT_EQ(s.brushStyle, DWORD(BS_NULL));
        EXPECT_EQ(s.brushRed, 44u);
        EXPECT_EQ(s.hatchStyle, DWORD(HS_VERTICAL));
      });
      return;
  }
}

enum class Ending { CancelButton, Escape, CloseBox, AltF4 };

void EndWithoutOk(Ending ending) {
  InDialog([ending](HWND dialog) {
    switch (ending) {
      case Ending::CancelButton: ClickItem(dialog, IDCANCEL); break;
      case Ending::Escape: headless::Key(VK_ESCAPE); break;
      case Ending::CloseBox: headless::CloseButton(dialog); break;
      case Ending::AltF4: headless::KeyWith(VK_MENU, VK_F4); break;
    }
  });
}

struct CancelCase {
  const char* name;
  Edits edits;
  Ending ending;
};

std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.name; }

class PenBrushCancel : public ::testing::TestWithParam<CancelCase> {};

// Whatever was edited, and however often a page was built again, ending the
// dialog without OK leaves every setting as it was when the dialog opened,
// makes no pen or brush, and the next OK makes them from those settings.
TEST_P(PenBrushCancel, PutsEverySettingBack) {
  static CancelCase c;
  static HGDIOBJ pen, brush;
  c = GetParam();
  StartProgram();
  NewImage(40, 30, Background);
  StoreByOk();
  Then([] {
    pen = GetCurrentObject(app.hdcSurface, OBJ_PEN);
    brush = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
  });
  OpenPenBrush();
  MakeEdits(c.edits);
  if (c.edits != Edits::None) Then([] { EXPECT_FALSE(CurrentSettings() == Stored) << "the edits changed nothing"; });
  EndWithoutOk(c.ending);
  Then([] {
    EXPECT_FALSE(PenBrushDialog()) << "the dialog is still open";
    EXPECT_TRUE(IsWindow(app.hwndFrame));
    EXPECT_EQ(CurrentSettings(), Stored);
    EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), brush);
  });
  OpenPenBrush();
  PressOk();
  Then([] {
    LOGPEN lp = SurfacePen();
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(200, 0, 0));
    LOGBRUSH lb = SurfaceBrush();
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbColor, RGB(0, 128, 0));
    EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_FDIAGONAL));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PenBrushCancel,
    ::testing::Values(CancelCase{"NothingEditedCancelButton", Edits::None, Ending::CancelButton},
                      CancelCase{"PenPageCancelButton", Edits::PenPage, Ending::CancelButton},
                      CancelCase{"PenPageCloseBox", Edits::PenPage, Ending::CloseBox},
                      CancelCase{"BrushPageCancelButton", Edits::BrushPage, Ending::CancelButton},
                      CancelCase{"BrushPageEscape", Edits::BrushPage, Ending::Escape},
                      CancelCase{"AcrossTabSwitchesCancelButton", Edits::AcrossTabSwitches, Ending::CancelButton},
                      CancelCase{"AcrossTabSwitchesEscape", Edits::AcrossTabSwitches, Ending::Escape},
                      CancelCase{"AcrossTabSwitchesCloseBox", Edits::AcrossTabSwitches, Ending::CloseBox},
                      CancelCase{"AcrossTabSwitchesAltF4", Edits::AcrossTabSwitches, Ending::AltF4}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// The very first dialog of a run, cancelled on the Brush page it never built
// before: the backups are this dialog's own, not zeros.
TEST(PenBrushCancel, TheFirstDialogPutsTheDefaultsBack) {
  static Settings defaults;
  StartProgram();
  Then([] { defaults = CurrentSettings(); });
  OpenPenBrush();
  EditPenPage("9", 99);
  SwitchTab(BrushTab);
  EditBrushPage(BrushHatched, 0);
  PressCancel();
  Then([] {
    EXPECT_EQ(CurrentSettings(), defaults);
    EXPECT_EQ(app.brushRed, 255u);
    EXPECT_EQ(app.hatchStyle, DWORD(HS_CROSS));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ---- What the pages show

void ExpectPenPageShows(HWND page, DWORD penStyle, DWORD width) {
  for (const PenButton& b : PenButtons())
    EXPECT_EQ(IsButtonChecked(page, b.id), b.penStyle == penStyle) << b.name;
  EXPECT_EQ(GetDlgItemInt(page, WidthEdit, nullptr, FALSE), width);
}

void ExpectBrushPageShows(HWND page, DWORD brushStyle, DWORD hatchStyle) {
  for (const BrushButton& b : BrushButtons()) {
    EXPECT_EQ(IsButtonChecked(page, b.id), b.brushStyle == brushStyle) << b.name;
    if (b.brushStyle != brushStyle) continue;
    EXPECT_EQ(IsItemEnabled(page, HatchList), b.hatchListEnabled) << b.name;
    EXPECT_EQ(IsItemEnabled(page, PatternButton), b.patternButtonEnabled) << b.name;
  }
  LRESULT selection = HatchSelection(page);
  ASSERT_GE(selection, 0);
  EXPECT_EQ(HatchRows()[size_t(selection)].hatchStyle, hatchStyle);
}

// Each pen style clicked in one dialog and kept by OK is the one checked when
// the next dialog opens, and again after its page was built anew; an OK
// without a click makes a pen of that style.
TEST(PenBrushPages, ThePenPageShowsTheStoredStyle) {
  StartProgram();
  NewImage(40, 30, Background);
  for (const PenButton& b : PenButtons()) {
    OpenPenBrush();
    OnPage([b](HWND page) {
      ClickItem(page, b.id);
      TypeInto(page, WidthEdit, "3");
    });
    PressOk();
    OpenPenBrush();
    OnPage([b](HWND page) {
      SCOPED_TRACE(b.name);
      ExpectPenPageShows(page, b.penStyle, 3);
    });
    SwitchTab(BrushTab);
    SwitchTab(PenTab);
    OnPage([b](HWND page) {
      SCOPED_TRACE(std::string(b.name) + " after the tabs were switched");
      ExpectPenPageShows(page, b.penStyle, 3);
    });
    PressOk();
    Then([b] {
      LOGPEN lp = SurfacePen();
      EXPECT_EQ(lp.lopnStyle, UINT(b.penStyle)) << b.name;
      EXPECT_EQ(lp.lopnWidth.x, 3) << b.name;
    });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The same for the brush styles: the stored style's radio button checked, the
// hatch list or the "...." button enabled as a click on it would leave them,
// the list showing the stored hatch.
TEST(PenBrushPages, TheBrushPageShowsTheStoredStyle) {
  static TempFolder folder;
  StartProgram();
  NewImage(40, 30, Background);
  WriteBmp24(folder / "tile.bmp", 2, 2, {Black, White, White, Black});
  // A pattern to hand, so that OK with the pattern style asks nothing, and a
  // hatch that is not the first one.
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(folder / "tile.bmp");
  OnPage([](HWND page) { ClickItem(page, BrushHatched); });
  ChooseHatchByMouse(2);  // HS_DIAGCROSS
  PressOk();
  Then([] { ASSERT_TRUE(app.hbmPattern); });
  for (const BrushButton& b : BrushButtons()) {
    OpenPenBrush();
    SwitchTab(BrushTab);
    OnPage([b](HWND page) { ClickItem(page, b.id); });
    PressOk();
    OpenPenBrush();
    OnPage([b](HWND page) {
      SCOPED_TRACE(b.name);
      ExpectPenPageShows(page, PS_SOLID, 1);
    });
    SwitchTab(BrushTab);
    OnPage([b](HWND page) {
      SCOPED_TRACE(b.name);
      ExpectBrushPageShows(page, b.brushStyle, HS_DIAGCROSS);
    });
    SwitchTab(PenTab);
    SwitchTab(BrushTab);
    OnPage([b](HWND page) {
      SCOPED_TRACE(std::string(b.name) + " after the tabs were switched");
      ExpectBrushPageShows(page, b.brushStyle, HS_DIAGCROSS);
    });
    PressOk();
    Then([b] {
      EXPECT_EQ(Front(), app.hwndFrame) << b.name;
      LOGBRUSH lb = SurfaceBrush();
      EXPECT_EQ(lb.lbStyle, UINT(b.brushStyle)) << b.name;
      if (b.brushStyle == BS_HATCHED) EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_DIAGCROSS));
    });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ---- Tab switching

struct PageSeen {
  HWND page = nullptr;
  HWND swatch = nullptr;
};

// One page inside the tab control, below its tab strip; one swatch in the
// whole dialog, the one hwndSwatch names.
PageSeen ExpectOnePage(bool brushPage) {
  PageSeen seen;
  std::vector<HWND> pages = PagesShown();
  EXPECT_EQ(pages.size(), 1u);
  if (pages.size() != 1) return seen;
  seen.page = pages[0];
  EXPECT_EQ(app.hwndPage, seen.page);
  EXPECT_EQ(GetParent(seen.page), app.hwndTab);
  EXPECT_EQ(SendMessageA(app.hwndTab, TCM_GETCURSEL, 0, 0), brushPage ? BrushTab : PenTab);
  EXPECT_EQ(GetDlgItem(seen.page, PatternButton) != nullptr, brushPage) << "the page shown is the wrong one";
  EXPECT_EQ(GetDlgItem(seen.page, WidthEdit) != nullptr, !brushPage) << "the page shown is the wrong one";
  EXPECT_EQ(CountStatics(PenBrushDialog(), Swatch), 1);
  seen.swatch = GetDlgItem(seen.page, Swatch);
  EXPECT_EQ(app.hwndSwatch, seen.swatch);
  RECT strip = {0, 0, 0, 0};
  SendMessageA(app.hwndTab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&strip));
  RECT placed = RectInParent(seen.page);
  EXPECT_GE(placed.top, strip.bottom - 2) << "the page covers the tab strip";
  EXPECT_EQ(placed.left, 0);
  return seen;
}

uint32_t SwatchOnScreen(const PageSeen& seen) {
  POINT middle = Center(WindowRect(seen.swatch));
  return headless::ScreenPixel(middle.x, middle.y);
}

// Each click on the other tab destroys the page shown, with its swatch, and
// builds the other page afresh; a click on the tab already selected changes
// nothing. The page set up anew shows the colour being edited.
TEST(PenBrushTabs, AClickOnATabBuildsItsPageAfresh) {
  static PageSeen before;
  StartProgram();
  OpenPenBrush();
  Then([] { before = ExpectOnePage(false); });
  OnPage([](HWND page) { TypeColor(page, 1, 2, 3); });
  SwitchTab(BrushTab);
  Then([] {
    EXPECT_FALSE(IsWindow(before.page)) << "the pen page was not destroyed";
    EXPECT_FALSE(IsWindow(before.swatch));
    before = ExpectOnePage(true);
  });
  SwitchTab(BrushTab);
  Then([] {
    PageSeen again = ExpectOnePage(true);
    EXPECT_EQ(again.page, before.page) << "a click on the selected tab built its page again";
  });
  Then([] { EXPECT_EQ(SwatchOnScreen(before), OnScreen(White)) << "the brush colour"; });
  SwitchTab(PenTab);
  Then([] {
    EXPECT_FALSE(IsWindow(before.page)) << "the brush page was not destroyed";
    before = ExpectOnePage(false);
    EXPECT_EQ(GetDlgItemInt(before.page, RedEdit, nullptr, FALSE), 1u);
    EXPECT_EQ(GetDlgItemInt(before.page, BlueEdit, nullptr, FALSE), 3u);
    EXPECT_EQ(app.swatchColor, RGB(1, 2, 3));
    EXPECT_EQ(SwatchOnScreen(before), OnScreen(RGB(1, 2, 3)));
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The focused control as "class id"; a label or group box has the id -1.
std::string FocusName() {
  HWND focus = GetFocus();
  return ClassOf(focus) + " " + std::to_string(GetDlgCtrlID(focus));
}

// Presses Tab once per name after the first, noting the focus each time.
void TabThrough(std::vector<std::string>* seen, size_t stops) {
  Then([seen] { seen->push_back(FocusName()); });
  for (size_t i = 1; i < stops; ++i) {
    Then([] { headless::Key(VK_TAB); });
    Then([seen] { seen->push_back(FocusName()); });
  }
}

// The keyboard through the pages: the dialog opens at OK; Tab goes on to
// Cancel and into the page shown, through every tab stop of it in template
// order (its labels and group boxes too; on the brush page the checked
// radio button), and back to OK, never stopping at the tab control that
// holds the page. A click on a tab focuses the tab control, whose arrows
// switch the pages as clicks do; Ctrl+Tab is only Tab there.
TEST(PenBrushTabs, TabWalksTheButtonsAndThePageAndArrowsSwitchThePages) {
  static std::vector<std::string> pen, brush;
  static std::string afterCtrlTab;
  static LRESULT afterLeft = -1, afterRight = -1, afterCtrlTabPage = -1;
  const std::vector<std::string> penStops = {
      "Button 1",    "Button 2",    "Static -1",   "Static -1",   "Static -1",   "Edit 1000",   "Edit 1001",
      "Edit 1009",   "Static -1",   "Edit 3001",   "Button 1007", "Button 1006", "Button 1005", "Button 1004",
      "Button 1003", "Button 1002", "Button -1",   "Button -1",   "Button 1"};
  const std::vector<std::string> brushStops = {
      "SysTabControl32 1000", "Button 1", "Button 2",  "Button 1002", "Static -1", "Static -1",
      "Static -1",            "Edit 1000", "Edit 1001", "Edit 1009",  "Button -1", "Button 1"};
  pen.clear();
  brush.clear();
  StartProgram();
  OpenPenBrush();
  TabThrough(&pen, penStops.size());
  SwitchTab(BrushTab);
  TabThrough(&brush, brushStops.size());
  SwitchTab(BrushTab);
  Then([] { headless::Key(VK_LEFT); });
  Then([] {
    afterLeft = SendMessageA(app.hwndTab, TCM_GETCURSEL, 0, 0);
    headless::Key(VK_RIGHT);
  });
  Then([] {
    afterRight = SendMessageA(app.hwndTab, TCM_GETCURSEL, 0, 0);
    ExpectOnePage(true);
    headless::KeyWith(VK_CONTROL, VK_TAB);
  });
  Then([] {
    afterCtrlTab = FocusName();
    afterCtrlTabPage = SendMessageA(app.hwndTab, TCM_GETCURSEL, 0, 0);
  });
  PressCancel();
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_EQ(pen, penStops);
  EXPECT_EQ(brush, brushStops);
  EXPECT_EQ(afterLeft, PenTab);
  EXPECT_EQ(afterRight, BrushTab);
  EXPECT_EQ(afterCtrlTab, "Button 1") << "Ctrl+Tab moves on as Tab does";
  EXPECT_EQ(afterCtrlTabPage, BrushTab) << "Ctrl+Tab switches no page";
}

// ---- No leaks

// A step chain of dialogs opened from the frame's menu command and ended by
// OK or Cancel posted to them, each showing both pages and one brush style.
// Steps queued from a step run after those queued before, so the chain goes
// on to afterCycles itself.
int cyclesLeft = 0;
int cycle = 0;
std::function<void()> afterCycles;

void NextCycle();

void EndCycle() {
  HWND dialog = PenBrushDialog();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(PagesShown().size(), 1u);
  const BrushButton& button = BrushButtons()[size_t(cycle % 4)];
  ClickItem(app.hwndPage, button.id);
  // Four OKs, then four Cancels: every brush style is made and dropped.
  PostMessageA(dialog, WM_COMMAND, (cycle / 4) % 2 == 0 ? IDOK : IDCANCEL, 0);
  ++cycle;
  Then(NextCycle);
}

void NextCycle() {
  ASSERT_FALSE(PenBrushDialog());
  if (cyclesLeft-- == 0) {
    Then(afterCycles);
    return;
  }
  PostMessageA(app.hwndFrame, WM_COMMAND, IDM_PENBRUSH, 0);
  Then([] { ClickTab(BrushTab); });
  Then(EndCycle);
}

struct Counts {
  size_t pens, brushes, bitmaps, windows, dcs, fonts;
};

Counts LiveCounts() {
  using platform_test::HandleKind;
  using platform_test::LiveHandles;
  return {LiveHandles(HandleKind::Pen),    LiveHandles(HandleKind::Brush), LiveHandles(HandleKind::Bitmap),
          LiveHandles(HandleKind::Window), LiveHandles(HandleKind::DC),    LiveHandles(HandleKind::Font)};
}

TEST(PenBrushHandles, AThousandDialogsLeakNothing) {
  static Counts before;
  static TempFolder folder;
  StartProgram();
  NewImage(40, 30, Background);
  WriteBmp24(folder / "tile.bmp", 2, 2, {Black, White, White, Black});
  // A pattern first, so that pattern brushes are made and dropped too.
  OpenPenBrush();
  SwitchTab(BrushTab);
  PickPattern(folder / "tile.bmp");
  PressOk();
  Then([] {
    ASSERT_TRUE(app.hbmPattern);
    // A few dialogs first, so that whatever is made once and kept is there.
    cyclesLeft = 8;
    afterCycles = [] {
      before = LiveCounts();
      cyclesLeft = 1000;
      afterCycles = [] {
        EXPECT_EQ(cycle, 1008);
        Counts after = LiveCounts();
        EXPECT_EQ(after.pens, before.pens);
        EXPECT_EQ(after.brushes, before.brushes);
        EXPECT_EQ(after.bitmaps, before.bitmaps);
        EXPECT_EQ(after.windows, before.windows);
        EXPECT_EQ(after.dcs, before.dcs);
        EXPECT_EQ(after.fonts, before.fonts);
        EXPECT_TRUE(app.hbmPattern);
        headless::CloseButton(app.hwndFrame);
      };
      NextCycle();
    };
    NextCycle();
  });
  EXPECT_EQ(RunProgram(), 0);
}

}  // namespace
