// The New image dialog as a person uses it: opened from the File menu, sizes
// and a colour typed in, OK, Cancel and the other ways out, a size that
// cannot be made, and the image and fill brush it leaves in the surface.
#include "dialog_harness.h"

#include <platform_test.h>

#include <string>
#include <vector>

using namespace dialogs;

namespace {

const char NewImageCaption[] =
    "\xd1\xee\xe7\xe4\xe0\xe4\xf2\xfc \xed\xee\xe2\xee\xe5 \xe8\xe7\xee\xe1\xf0\xe0\xe6\xe5\xed\xe8\xe5";
const int Swatch = 1008;

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// What OK leaves behind, and what a failed OK must keep.
struct Surface {
  HBITMAP image, selectedBitmap;
  HGDIOBJ brush;
  COLORREF bkColorOfSurface, bkColor;
  DWORD width, height;
  uint32_t corner, farCorner;
};

Surface ReadSurface() {
  Surface s;
  s.image = app.hbmImage;
  s.selectedBitmap = HBITMAP(GetCurrentObject(app.hdcSurface, OBJ_BITMAP));
  s.brush = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
  s.bkColorOfSurface = GetBkColor(app.hdcSurface);
  s.bkColor = app.bkColor;
  s.width = app.imageWidth;
  s.height = app.imageHeight;
  s.corner = SurfacePixel(0, 0);
  s.farCorner = SurfacePixel(int(app.imageWidth) - 1, int(app.imageHeight) - 1);
  return s;
}

void ExpectSameSurface(const Surface& before, const Surface& after) {
  EXPECT_EQ(after.image, before.image);
  EXPECT_EQ(after.selectedBitmap, before.selectedBitmap);
  EXPECT_EQ(after.brush, before.brush) << "the fill brush is kept";
  EXPECT_EQ(after.bkColorOfSurface, before.bkColorOfSurface);
  EXPECT_EQ(after.bkColor, before.bkColor);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(after.corner, before.corner);
  EXPECT_EQ(after.farCorner, before.farCorner);
}

// The part of the image the canvas shows, in image pixels.
SIZE VisibleImage() {
  RECT client;
  GetClientRect(app.hwndCanvas, &client);
  SIZE view = ViewSize(client);
  return {std::min<LONG>(view.cx, LONG(app.imageWidth)), std::min<LONG>(view.cy, LONG(app.imageHeight))};
}

}  // namespace

TEST(NewImageDialog, OpensAt400By400AndTheColourTheLastUseLeft) {
  StartProgram();
  Fields first, second;
  bool captionShown = false, frameDisabled = false;
  uint32_t firstSwatch = 0, secondSwatch = 0;
  OpenNewImage();
  Then([&] {
    captionShown = DialogOpen(NewImageCaption);
    frameDisabled = !IsWindowEnabled(app.hwndFrame);
    first = ReadFields();
    firstSwatch = ColorAtCenterOf(Item(Swatch));
    TypeFields({"100", "300", "10", "200", "30"});
  });
  Then([] { ClickOn(Item(IDOK)); });
  OpenNewImage();
  Then([&] {
    second = ReadFields();
    secondSwatch = ColorAtCenterOf(Item(Swatch));
    headless::Key(VK_ESCAPE);
  });
  RunUntilClosed();

  EXPECT_TRUE(captionShown);
  EXPECT_TRUE(frameDisabled) << "the dialog is modal to the frame";
  EXPECT_EQ(first, (Fields{"400", "400", "255", "255", "255"}));
  EXPECT_EQ(firstSwatch, Rgb(255, 255, 255));
  EXPECT_EQ(second, (Fields{"400", "400", "10", "200", "30"})) << "sizes open at 400 whatever the image is";
  EXPECT_EQ(secondSwatch, Rgb(10, 200, 30));
}

// OK makes a bitmap of the typed size, filled with the typed colour, and the
// canvas shows it. The upper field is the height.
struct MadeImage {
  const char* what;
  Fields typed;
  DWORD width, height;
  uint32_t color;
};

void PrintTo(const MadeImage& c, std::ostream* out) { *out << c.what; }

class NewImageOk : public testing::TestWithParam<MadeImage> {};

TEST_P(NewImageOk, MakesTheImageOfThatSizeFilledWithTheBackground) {
  const MadeImage& c = GetParam();
  StartProgram();
  Fields typed;
  HGDIOBJ brushBefore = nullptr;
  OpenNewImage();
  Then([&] {
    brushBefore = GetCurrentObject(app.hdcSurface, OBJ_BRUSH);
    TypeFields(c.typed);
  });
  Then([&] {
    typed = ReadFields();
    ClickOn(Item(IDOK));
  });
  Surface made = {};
  bool dialogGone = false;
  uint32_t shownCorner = 0, shownFarCorner = 0;
  SIZE visible = {};
  COLORREF outsideRight = 0, outsideBelow = 0;
  Then([&] {
    dialogGone = Active() == app.hwndFrame && IsWindowEnabled(app.hwndFrame);
    made = ReadSurface();
    outsideRight = GetPixel(app.hdcSurface, int(app.imageWidth), 0);
    outsideBelow = GetPixel(app.hdcSurface, 0, int(app.imageHeight));
    visible = VisibleImage();
    shownCorner = ImagePixelOnScreen(0, 0);
    shownFarCorner = ImagePixelOnScreen(visible.cx - 1, visible.cy - 1);
  });
  RunUntilClosed();

  ASSERT_EQ(typed, c.typed) << "every digit fits its field";
  EXPECT_TRUE(dialogGone);
  EXPECT_EQ(app.imageWidth, c.width);
  EXPECT_EQ(app.imageHeight, c.height);
  ASSERT_NE(made.image, nullptr);
  EXPECT_EQ(made.selectedBitmap, made.image);
  SIZE size = BitmapSize(made.image);
  EXPECT_EQ(size.cx, LONG(c.width));
  EXPECT_EQ(size.cy, LONG(c.height));
  EXPECT_EQ(made.corner, c.color);
  EXPECT_EQ(made.farCorner, c.color);
  EXPECT_EQ(outsideRight, CLR_INVALID) << "the bitmap ends at the typed width";
  EXPECT_EQ(outsideBelow, CLR_INVALID) << "the bitmap ends at the typed height";
  EXPECT_EQ(FromColorref(made.bkColor), c.color);
  EXPECT_EQ(FromColorref(made.bkColorOfSurface), c.color) << "gaps of styled lines and hatches";
  EXPECT_NE(made.brush, brushBefore) << "a brush of the background colour fills from now on";
  EXPECT_EQ(shownCorner, c.color);
  EXPECT_EQ(shownFarCorner, c.color) << "at image pixel " << visible.cx - 1 << ", " << visible.cy - 1;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewImageOk,
    testing::Values(MadeImage{"the upper field is the height", {"100", "300", "10", "200", "30"}, 300, 100,
                              Rgb(10, 200, 30)},
                    MadeImage{"as opened: white, 400 x 400", {"400", "400", "255", "255", "255"}, 400, 400,
                              Rgb(255, 255, 255)},
                    MadeImage{"a width above 999 typed by hand", {"50", "1200", "0", "64", "0"}, 1200, 50,
                              Rgb(0, 64, 0)},
                    MadeImage{"components above 255 keep their low 8 bits", {"7", "5", "300", "256", "511"}, 5, 7,
                              Rgb(44, 0, 255)},
                    MadeImage{"one pixel", {"1", "1", "0", "128", "255"}, 1, 1, Rgb(0, 128, 255)}),
    [](const testing::TestParamInfo<MadeImage>& info) { return NameOf(info.param.what); });

// Every way out but OK puts back the colour the dialog opened with, and
// makes no image.
struct WayOut {
  const char* what;
  void (*leave)();
};

void PrintTo(const WayOut& c, std::ostream* out) { *out << c.what; }

class NewImageLeft : public testing::TestWithParam<WayOut> {};

TEST_P(NewImageLeft, PutsTheColourBackAndMakesNothing) {
  StartProgram();
  MakeImage({"40", "50", "10", "20", "30"});
  Surface before = {};
  Then([&] { before = ReadSurface(); });
  OpenNewImage();
  Then([] { TypeFields({"70", "80", "1", "2", "3"}); });
  DWORD redWhileOpen = 0;
  Then([&] {
    redWhileOpen = app.bkRed;
    GetParam().leave();
  });
  Surface after = {};
  bool dialogGone = false;
  Fields reopened;
  Then([&] {
    dialogGone = Active() == app.hwndFrame;
    after = ReadSurface();
  });
  OpenNewImage();
  Then([&] {
    reopened = ReadFields();
    ClickOn(Item(IDCANCEL));
  });
  RunUntilClosed();

  EXPECT_EQ(redWhileOpen, 1u) << "the component follows the field while the dialog is open";
  EXPECT_TRUE(dialogGone);
  EXPECT_EQ(app.bkRed, 10u);
  EXPECT_EQ(app.bkGreen, 20u);
  EXPECT_EQ(app.bkBlue, 30u);
  ExpectSameSurface(before, after);
  EXPECT_EQ(reopened, (Fields{"400", "400", "10", "20", "30"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NewImageLeft,
    testing::Values(WayOut{"Cancel clicked", [] { ClickOn(Item(IDCANCEL)); }},
                    WayOut{"Escape", [] { headless::Key(VK_ESCAPE); }},
                    WayOut{"the close box", [] { headless::CloseButton(Active()); }},
                    WayOut{"Alt+F4", [] { headless::KeyWith(VK_MENU, VK_F4); }}),
    [](const testing::TestParamInfo<WayOut>& info) { return NameOf(info.param.what); });

// A size that cannot be made is reported; the dialog stays open with what was
// typed, nothing of the image changes, and a corrected size then works.
struct FailingSize {
  const char* height;
  const char* width;
  const char* message;
};

void PrintTo(const FailingSize& c, std::ostream* out) { *out << c.message; }

class NewImageFailing : public testing::TestWithParam<FailingSize> {};

TEST_P(NewImageFailing, IsReportedAndKeepsTheImage) {
  const FailingSize& c = GetParam();
  StartProgram();
  MakeImage({"40", "50", "10", "20", "30"});
  Surface before = {};
  Then([&] { before = ReadSurface(); });
  OpenNewImage();
  Then([&] { TypeFields({c.height, c.width, "200", "100", "50"}); });
  Then([] { ClickOn(Item(IDOK)); });
  std::string caption, message;
  HWND box = nullptr, boxOwner = nullptr, dialog = nullptr;
  Surface whileShown = {};
  Then([&] {
    box = Active();
    boxOwner = GetWindow(box, GW_OWNER);
    caption = TextOf(box);
    message = TextOf(GetDlgItem(box, 0xFFFF));
    whileShown = ReadSurface();
    headless::Key(VK_RETURN);
  });
  bool stillOpen = false;
  Fields kept;
  Surface after = {};
  Then([&] {
    dialog = Active();
    stillOpen = DialogOpen(NewImageCaption);
    kept = ReadFields();
    after = ReadSurface();
    TypeInto(HeightEdit, "20");
    TypeInto(WidthEdit, "30");
  });
  Then([] { ClickOn(Item(IDOK)); });
  RunUntilClosed();

  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(boxOwner, dialog) << "the box belongs to the dialog";
  ExpectSameSurface(before, whileShown);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(kept, (Fields{c.height, c.width, "200", "100", "50"}));
  ExpectSameSurface(before, after);
  EXPECT_EQ(app.imageWidth, 30u) << "the corrected size is made";
  EXPECT_EQ(app.imageHeight, 20u);
  EXPECT_EQ(FromColorref(app.bkColor), Rgb(200, 100, 50));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewImageFailing,
    testing::Values(FailingSize{"0", "400", "Cannot create an image of 400 x 0 pixels"},
                    FailingSize{"400", "0", "Cannot create an image of 0 x 400 pixels"},
                    FailingSize{"", "", "Cannot create an image of 0 x 0 pixels"},
                    FailingSize{"60000", "60000", "Cannot create an image of 60000 x 60000 pixels"},
                    FailingSize{"60000", "20000", "Cannot create an image of 20000 x 60000 pixels"},
                    FailingSize{"1", "70000", "Cannot create an image of 70000 x 1 pixels"}),
    [](const testing::TestParamInfo<FailingSize>& info) {
      auto number = [](const char* text) { return std::string(*text ? text : "empty"); };
      return NameOf(("height " + number(info.param.height) + " width " + number(info.param.width)).c_str());
    });

// The layer makes its system colour brushes once, when something first
// paints with them, so the count is taken once the first dialog has shown
// and been typed into: from then on each New only swaps its own objects.
TEST(NewImageDialog, RepeatedNewsLeaveNoBrushBitmapOrContextBehind) {
  StartProgram();
  size_t brushes = 0, bitmaps = 0, contexts = 0;
  OpenNewImage();
  Then([] { TypeFields({"40", "50", "10", "20", "30"}); });
  Then([&] {
    brushes = platform_test::LiveHandles(platform_test::HandleKind::Brush);
    ClickOn(Item(IDOK));
  });
  Then([&] {
    bitmaps = platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
    contexts = platform_test::LiveHandles(platform_test::HandleKind::DC);
  });
  MakeImage({"41", "51", "11", "21", "31"});
  MakeImage({"42", "52", "12", "22", "32"});
  MakeImage({"43", "53", "13", "23", "33"});
  size_t brushesAfter = 0, bitmapsAfter = 0, contextsAfter = 0;
  DWORD width = 0;
  Then([&] {
    width = app.imageWidth;
    brushesAfter = platform_test::LiveHandles(platform_test::HandleKind::Brush);
    bitmapsAfter = platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
    contextsAfter = platform_test::LiveHandles(platform_test::HandleKind::DC);
  });
  RunUntilClosed();

  ASSERT_EQ(width, 53u) << "all four were made";
  EXPECT_EQ(brushesAfter, brushes) << "each background brush deletes the one it displaces, the first one too";
  EXPECT_EQ(bitmapsAfter, bitmaps) << "each image deletes the one it displaces";
  EXPECT_EQ(contextsAfter, contexts);
}

// The background brush is the fill brush after OK, whatever the brush
// settings say: a rectangle drawn over a pencil line covers it with the
// background colour.
TEST(NewImageDialog, TheBackgroundBrushFillsLaterRectangles) {
  StartProgram();
  MakeImage({"150", "200", "255", "0", "0"});
  auto drag = [](POINT from, POINT to) {
    POINT a = ImageOnScreen(from.x, from.y), b = ImageOnScreen(to.x, to.y);
    headless::MouseMove(a.x, a.y);
    headless::MouseDown(a.x, a.y);
    headless::MouseMove((a.x + b.x) / 2, (a.y + b.y) / 2);
    headless::MouseMove(b.x, b.y);
    headless::MouseUp(b.x, b.y);
  };
  ChooseByMouse(IDM_PENCIL);
  Then([&] { drag({10, 75}, {190, 75}); });
  uint32_t lineBefore = 0;
  Then([&] { lineBefore = SurfacePixel(100, 75); });
  ChooseByMouse(IDM_RECTANGLE);
  Then([&] { drag({50, 40}, {150, 110}); });
  struct Probe {
    int x, y;
    uint32_t expected;
    const char* what;
  };
  const Probe probes[] = {
      {100, 75, Rgb(255, 0, 0), "the line inside the rectangle is filled over"},
      {100, 60, Rgb(255, 0, 0), "inside"},
      {20, 75, Rgb(0, 0, 0), "the line outside the rectangle stays"},
      {50, 40, Rgb(0, 0, 0), "the pen's corner"},
      {149, 109, Rgb(0, 0, 0), "the pen's far corner"},
      {150, 109, Rgb(255, 0, 0), "the right edge is left out"},
  };
  std::vector<uint32_t> surface, screen;
  Then([&] {
    for (const Probe& p : probes) {
      surface.push_back(SurfacePixel(p.x, p.y));
      screen.push_back(ImagePixelOnScreen(p.x, p.y));
    }
  });
  RunUntilClosed();

  ASSERT_EQ(lineBefore, Rgb(0, 0, 0)) << "the pencil drew across";
  EXPECT_EQ(Rgb(app.brushRed, app.brushGreen, app.brushBlue), Rgb(255, 255, 255)) << "the brush settings are white";
  ASSERT_EQ(surface.size(), std::size(probes));
  for (size_t i = 0; i < std::size(probes); ++i) {
    EXPECT_EQ(surface[i], probes[i].expected) << probes[i].what << " (surface)";
    EXPECT_EQ(screen[i], probes[i].expected) << probes[i].what << " (screen)";
  }
}

// The keyboard alone: Alt+Ф, Н opens the dialog at OK, the first tab stop;
// Tab walks the fields in template order, selecting an edit's text; Enter
// is OK.
TEST(NewImageDialog, WorksFromTheKeyboardAlone) {
  StartProgram();
  Then([] {
    headless::KeyDown(VK_MENU);
    headless::Type("\xf4");
    headless::KeyUp(VK_MENU);
  });
  Then([] { headless::Type("\xed"); });
  bool open = false;
  std::vector<int> focusOrder;
  Then([&] {
    open = DialogOpen(NewImageCaption);
    focusOrder.push_back(GetDlgCtrlID(GetFocus()));
  });
  std::vector<bool> wholeTextSelected;
  for (int i = 0; i < 7; ++i) {
    Then([] { headless::Key(VK_TAB); });
    Then([&] {
      HWND focus = GetFocus();
      focusOrder.push_back(GetDlgCtrlID(focus));
      if (ClassOf(focus) == "Edit") {
        DWORD start = 0, end = 0;
        SendMessageA(focus, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        wholeTextSelected.push_back(start == 0 && end == DWORD(GetWindowTextLengthA(focus)) && end > 0);
      }
    });
  }
  int backFromOk = 0;
  Then([] { headless::KeyWith(VK_SHIFT, VK_TAB); });
  Then([&] { backFromOk = GetDlgCtrlID(GetFocus()); });
  // Focus is on the blue field now; Shift+Tab back to the height field, typing
  // over each selected text on the way forward.
  Then([] {
    for (int i = 0; i < 4; ++i) headless::KeyWith(VK_SHIFT, VK_TAB);
    headless::Type("120");
    headless::Key(VK_TAB);
    headless::Type("80");
    headless::Key(VK_TAB);
    headless::Type("0");
    headless::Key(VK_TAB);
    headless::Type("128");
    headless::Key(VK_TAB);
    headless::Type("64");
  });
  Fields typed;
  Then([&] {
    typed = ReadFields();
    headless::Key(VK_RETURN);
  });
  bool closed = false;
  Then([&] { closed = Active() == app.hwndFrame; });
  RunUntilClosed();

  EXPECT_TRUE(open);
  EXPECT_EQ(focusOrder, (std::vector<int>{IDOK, IDCANCEL, HeightEdit, WidthEdit, RedEdit, GreenEdit, BlueEdit, IDOK}));
  EXPECT_EQ(wholeTextSelected, std::vector<bool>(5, true));
  EXPECT_EQ(backFromOk, BlueEdit) << "Shift+Tab goes backwards and wraps";
  EXPECT_EQ(typed, (Fields{"120", "80", "0", "128", "64"}));
  EXPECT_TRUE(closed);
  EXPECT_EQ(app.imageWidth, 80u);
  EXPECT_EQ(app.imageHeight, 120u);
  EXPECT_EQ(FromColorref(app.bkColor), Rgb(0, 128, 64));
}

// After the error box the focus is back in the field that was being typed
// in, so the size can be corrected without the mouse.
TEST(NewImageDialog, AFailingSizeIsCorrectedFromTheKeyboard) {
  StartProgram();
  OpenNewImage();
  Then([] {
    for (int i = 0; i < 3; ++i) headless::Key(VK_TAB);
    headless::Type("0");
    headless::Key(VK_RETURN);
  });
  std::string box;
  Then([&] {
    box = TextOf(Active());
    headless::Key(VK_RETURN);
  });
  int focusAfterBox = 0;
  Then([&] {
    focusAfterBox = GetDlgCtrlID(GetFocus());
    headless::Key(VK_BACK);
    headless::Type("30");
    headless::Key(VK_RETURN);
  });
  bool closed = false;
  Then([&] { closed = Active() == app.hwndFrame; });
  RunUntilClosed();

  EXPECT_EQ(box, "Error");
  EXPECT_EQ(focusAfterBox, WidthEdit);
  EXPECT_TRUE(closed);
  EXPECT_EQ(app.imageWidth, 30u);
  EXPECT_EQ(app.imageHeight, 400u);
}

TEST(NewImageDialog, EscapeCancelsFromTheKeyboard) {
  StartProgram();
  OpenNewImage();
  Then([] {
    for (int i = 0; i < 4; ++i) headless::Key(VK_TAB);
    headless::Type("7");
  });
  DWORD redWhileOpen = 0;
  Then([&] {
    redWhileOpen = app.bkRed;
    headless::Key(VK_ESCAPE);
  });
  bool closed = false;
  Then([&] { closed = Active() == app.hwndFrame; });
  RunUntilClosed();

  EXPECT_EQ(redWhileOpen, 7u);
  EXPECT_TRUE(closed);
  EXPECT_EQ(app.bkRed, 255u);
  EXPECT_EQ(app.hbmImage, nullptr);
  EXPECT_EQ(app.imageWidth, 0u);
}

// The scroll arrows of the canvas move the view a pixel a click; a New made
// while scrolled shows the new image from the same offsets.
TEST(NewImageDialog, ANewMadeWhileScrolledKeepsTheOffsets) {
  StartProgram();
  MakeImage({"2000", "2000", "0", "0", "255"});
  Then([] {
    RECT canvas;
    GetWindowRect(app.hwndCanvas, &canvas);
    const int border = 1, barHeight = GetSystemMetrics(SM_CYHSCROLL), barWidth = GetSystemMetrics(SM_CXVSCROLL);
    POINT right = {canvas.right - border - barWidth - GetSystemMetrics(SM_CXHSCROLL) / 2,
                   canvas.bottom - border - barHeight / 2};
    POINT down = {canvas.right - border - barWidth / 2,
                  canvas.bottom - border - barHeight - GetSystemMetrics(SM_CYVSCROLL) / 2};
    for (int i = 0; i < 3; ++i) headless::Click(right.x, right.y);
    for (int i = 0; i < 2; ++i) headless::Click(down.x, down.y);
  });
  DWORD scrolledX = 0, scrolledY = 0;
  Then([&] {
    scrolledX = app.scrollX;
    scrolledY = app.scrollY;
  });
  MakeImage({"1200", "1500", "0", "255", "0"});
  uint32_t shownAtOrigin = 0;
  Then([&] { shownAtOrigin = ImagePixelOnScreen(int(app.scrollX), int(app.scrollY)); });
  RunUntilClosed();

  ASSERT_EQ(scrolledX, 3u);
  ASSERT_EQ(scrolledY, 2u);
  EXPECT_EQ(app.scrollX, 3u);
  EXPECT_EQ(app.scrollY, 2u);
  EXPECT_EQ(app.imageWidth, 1500u);
  EXPECT_EQ(shownAtOrigin, Rgb(0, 255, 0));
}
