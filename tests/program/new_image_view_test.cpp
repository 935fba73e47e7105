// What the canvas shows once New or Open has put in an image that leaves part
// of the view uncovered: the new image, and the class background all around
// it, with no pixel of the image shown before. That paint erases once; one
// after an image that covers the view does not erase at all (the platform
// still erases on its own what a scroll bar leaves when it goes).
#include "file_commands.h"
#include "screenshot.h"

namespace {

using namespace files;

// WM_ERASEBKGND reaching the canvas, counted by a subclass.
int erases = 0;
WNDPROC canvasProc = nullptr;

LRESULT CALLBACK CountErases(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) ++erases;
  return CallWindowProcA(canvasProc, window, message, wParam, lParam);
}

void CountCanvasErases() {
  Then([] {
    canvasProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(app.hwndCanvas, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountErases)));
  });
}

// Empty when every pixel of the canvas's client area on screen is the image
// pixel the view shows there, or the class background where no image pixel
// is shown.
std::string CanvasDifference() {
  RECT client = ClientRect(app.hwndCanvas);
  POINT origin = ScreenPoint(app.hwndCanvas, 0, 0);
  RECT onScreen = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  std::vector<uint32_t> shown;
  if (!headless::ScreenRect(onScreen, &shown)) return "the canvas is not on screen";
  SIZE view = View();
  uint32_t background = OnScreen(GetSysColor(COLOR_BTNSHADOW));
  int ghosts = 0, wrong = 0;
  std::string first;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      int vx = x - ViewMargin, vy = y - ViewMargin;
      long long ix = vx + static_cast<long long>(app.scrollX), iy = vy + static_cast<long long>(app.scrollY);
      bool image = vx >= 0 && vy >= 0 && vx < view.cx && vy < view.cy && ix < app.imageWidth && iy < app.imageHeight;
      uint32_t want = image ? SurfaceRgb(int(ix), int(iy)) : background;
      uint32_t got = shown[size_t(y) * client.right + x] & 0xFFFFFF;
      if (got == want) continue;
      ++(image ? wrong : ghosts);
      if (ghosts + wrong <= 3)
        first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Hex(got) + " not " + Hex(want);
    }
  if (!ghosts && !wrong) return "";
  return std::to_string(ghosts) + " pixels past the image are not the background, " + std::to_string(wrong) +
         " image pixels differ:" + first;
}

struct Case {
  const char* name;
  bool opened;  // Open both images, else New both
  SIZE before, after;
  bool erased;       // the second image leaves part of the view uncovered
  int barsHidden;    // each bar the second image hides exposes client area, which the platform erases
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The screen is 1024 x 768, so the view is about 740 x 480.
const Case Cases[] = {
    {"Open a 400 x 300 file, then a 50 x 30 one", true, {400, 300}, {50, 30}, true, 0},
    {"New 400 x 300, then New 50 x 30", false, {400, 300}, {50, 30}, true, 0},
    {"a wide image, then one as wide and lower than the view", true, {2000, 1500}, {2000, 100}, true, 1},
    {"a small image, then a larger one still within the view", true, {100, 80}, {300, 200}, true, 0},
    {"one image larger than the view, then another", true, {2000, 1500}, {1500, 1200}, false, 0},
};

class NewImageView : public ::testing::TestWithParam<Case> {};

TEST_P(NewImageView, ShowsNoPixelOfTheImageBefore) {
  const Case& c = GetParam();
  Folder folder;
  WriteBytes(folder / "before.bmp", Bmp24(ManyColours(c.before.cx, c.before.cy)));
  WriteBytes(folder / "after.bmp", Bmp24(EightColours(c.after.cx, c.after.cy)));
  StartProgram();
  CountCanvasErases();
  if (c.opened)
    OpenFile(folder / "before.bmp");
  else
    NewImage(c.before.cx, c.before.cy);
  Then([] {
    EXPECT_EQ(CanvasDifference(), "") << "the first image";
    erases = 0;
  });
  if (c.opened)
    OpenFile(folder / "after.bmp");
  else
    NewImage(c.after.cx, c.after.cy);
  Then([&c] {
    EXPECT_EQ(ImageCoversView(View()), !c.erased);
    EXPECT_EQ(CanvasDifference(), "");
    EXPECT_EQ(erases, (c.erased ? 1 : 0) + c.barsHidden) << "erases since the second image";
    std::string shot = std::string("new-image-view-") + (c.opened ? "open-" : "new-") +
                       std::to_string(c.before.cx) + "x" + std::to_string(c.before.cy) + "-then-" +
                       std::to_string(c.after.cx) + "x" + std::to_string(c.after.cy) + ".bmp";
    testutil::SaveScreenshot(shot);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Canvas, NewImageView, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           return std::string(c.opened ? "Open" : "New") + std::to_string(c.before.cx) + "x" +
                                  std::to_string(c.before.cy) + "Then" + std::to_string(c.after.cx) + "x" +
                                  std::to_string(c.after.cy);
                         });

}  // namespace
