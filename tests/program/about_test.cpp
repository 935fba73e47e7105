// The About box as a person meets it: opened from the Help menu, ended by OK
// or by closing it but not by Escape, its etched frame along the client
// edges, whole again once uncovered and at every repaint, and nothing of the
// program's state touched.
#include "dialog_harness.h"

#include <string>
#include <vector>

using namespace dialogs;

namespace {

const char AboutCaption[] = "\xce \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xe5";

uint32_t SysPixel(int index) { return FromColorref(GetSysColor(index)); }

// Pixels of the two lines along each client edge that are not the etched
// frame's colours: the outer line is shadow at the top and left and highlight
// at the bottom and right, the inner line the other way round. The corners,
// where the lines meet, are left out.
int EtchedFrameFaults(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin = ScreenPoint(dialog, 0, 0);
  RECT onScreen = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  std::vector<uint32_t> pixels;
  if (!headless::ScreenRect(onScreen, &pixels)) return -1;
  const int w = client.right, h = client.bottom;
  auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(w) + size_t(x)]; };
  const uint32_t shadow = SysPixel(COLOR_BTNSHADOW), light = SysPixel(COLOR_BTNHIGHLIGHT);
  int faults = 0;
  for (int x = 2; x < w - 2; ++x) {
    faults += at(x, 0) != shadow;
    faults += at(x, 1) != light;
    faults += at(x, h - 2) != shadow;
    faults += at(x, h - 1) != light;
  }
  for (int y = 2; y < h - 2; ++y) {
    faults += at(0, y) != shadow;
    faults += at(1, y) != light;
    faults += at(w - 2, y) != shadow;
    faults += at(w - 1, y) != light;
  }
  return faults;
}

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A plain red window over part of the screen.
HWND MakeCover(const RECT& r) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CoverProc;
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
  wc.lpszClassName = "AboutCover";
  RegisterClassExA(&wc);
  return CreateWindowExA(0, "AboutCover", "", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

struct Closing {
  const char* what;
  void (*close)();
};

void PrintTo(const Closing& c, std::ostream* out) { *out << c.what; }

}  // namespace

TEST(AboutBox, OpensFromTheHelpMenuModalToTheFrameWithItsFrameDrawn) {
  StartProgram();
  OpenAbout();
  bool open = false, frameDisabled = false;
  HWND focus = nullptr, okButton = nullptr;
  std::string ok, author, thanks;
  int frameFaults = -1;
  Then([&] {
    open = DialogOpen(AboutCaption);
    frameDisabled = !IsWindowEnabled(app.hwndFrame);
    focus = GetFocus();
    okButton = Item(IDOK);
    ok = ItemText(IDOK);
    frameFaults = EtchedFrameFaults(Active());
    ClickOn(Item(IDOK));
  });
  RunUntilClosed();

  EXPECT_TRUE(open);
  EXPECT_TRUE(frameDisabled);
  EXPECT_EQ(focus, okButton) << "the box leaves the focus to the dialog manager, which gives it to OK, the first tab stop";
  EXPECT_EQ(ok, "OK");
  EXPECT_EQ(frameFaults, 0);
}

class AboutClosed : public testing::TestWithParam<Closing> {};

TEST_P(AboutClosed, EndsTheBoxAndChangesNothing) {
  StartProgram();
  std::vector<unsigned char> before, after;
  Then([&] { before = StateBytes(); });
  OpenAbout();
  bool open = false;
  Then([&] {
    open = DialogOpen(AboutCaption);
    GetParam().close();
  });
  bool closed = false;
  Then([&] {
    closed = Active() == app.hwndFrame && IsWindowEnabled(app.hwndFrame);
    after = StateBytes();
  });
  RunUntilClosed();

  ASSERT_TRUE(open);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(before == after) << "the state record is as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutClosed,
    testing::Values(Closing{"OK clicked", [] { ClickOn(Item(IDOK)); }},
                    Closing{"Enter", [] { headless::Key(VK_RETURN); }},
                    Closing{"Space on OK, focused at the opening", [] { headless::Key(VK_SPACE); }},
                    Closing{"Space on OK after Tab", [] {
                              headless::Key(VK_TAB);
                              headless::Key(VK_SPACE);
                            }},
                    Closing{"the close box", [] { headless::CloseButton(Active()); }},
                    Closing{"Alt+F4", [] { headless::KeyWith(VK_MENU, VK_F4); }}),
    [](const testing::TestParamInfo<Closing>& info) { return NameOf(info.param.what); });

TEST(AboutBox, EscapeDoesNotCloseIt) {
  StartProgram();
  OpenAbout();
  Then([] { headless::Key(VK_ESCAPE); });
  Then([] {
    headless::Key(VK_TAB);
    headless::Key(VK_ESCAPE);
  });
  bool openAfterEscape = false;
  Then([&] {
    openAfterEscape = DialogOpen(AboutCaption);
    ClickOn(Item(IDOK));
  });
  bool closedByOk = false;
  Then([&] { closedByOk = Active() == app.hwndFrame; });
  RunUntilClosed();

  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(closedByOk);
}

// Whatever covered the box, and however much of it, the frame is whole again
// once the box shows there again.
struct Cover {
  const char* what;
  RECT (*over)(const RECT& box);  // the covering rectangle, from the box's on screen
};

void PrintTo(const Cover& c, std::ostream* out) { *out << c.what; }

class AboutCovered : public testing::TestWithParam<Cover> {};

TEST_P(AboutCovered, ByAnotherWindowShowsItsWholeFrameOnceUncovered) {
  StartProgram();
  OpenAbout();
  HWND about = nullptr, cover = nullptr;
  int faultsWhileCovered = 0, faultsAfter = -1;
  Then([&] {
    about = Active();
    RECT box;
    GetWindowRect(about, &box);
    cover = MakeCover(GetParam().over(box));
  });
  Then([&] {
    faultsWhileCovered = EtchedFrameFaults(about);
    DestroyWindow(cover);
  });
  Then([&] {
    faultsAfter = EtchedFrameFaults(about);
    ClickOn(GetDlgItem(about, IDOK));
  });
  RunUntilClosed();

  EXPECT_GT(faultsWhileCovered, 0) << "the cover hides part of the frame";
  EXPECT_EQ(faultsAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, AboutCovered,
    testing::Values(
        Cover{"the whole box", [](const RECT& b) { return RECT{b.left - 5, b.top - 5, b.right + 5, b.bottom + 5}; }},
        Cover{"its left half",
              [](const RECT& b) { return RECT{b.left - 5, b.top - 5, (b.left + b.right) / 2, b.bottom + 5}; }},
        Cover{"its bottom right corner",
              [](const RECT& b) { return RECT{b.right - 40, b.bottom - 30, b.right + 20, b.bottom + 20}; }}),
    [](const testing::TestParamInfo<Cover>& info) { return NameOf(info.param.what); });

// The screen keeps each window's pixels, so uncovering it needs no paint;
// whenever the box is asked to paint, though, part of it or all, and erased
// first, the frame must come back.
struct Repaint {
  const char* what;
  RECT (*part)(const RECT& client);
};

void PrintTo(const Repaint& r, std::ostream* out) { *out << r.what; }

class AboutRepainted : public testing::TestWithParam<Repaint> {};

TEST_P(AboutRepainted, DrawsItsFrameAgain) {
  StartProgram();
  OpenAbout();
  int faultsAfter = -1;
  Then([&] {
    RECT client;
    GetClientRect(Active(), &client);
    RECT part = GetParam().part(client);
    InvalidateRect(Active(), &part, TRUE);
  });
  Then([&] {
    faultsAfter = EtchedFrameFaults(Active());
    ClickOn(Item(IDOK));
  });
  RunUntilClosed();

  EXPECT_EQ(faultsAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, AboutRepainted,
    testing::Values(Repaint{"all of it", [](const RECT& c) { return c; }},
                    Repaint{"a strip along the left edge", [](const RECT& c) { return RECT{0, 0, 6, c.bottom}; }},
                    Repaint{"the bottom right corner",
                            [](const RECT& c) { return RECT{c.right - 30, c.bottom - 20, c.right, c.bottom}; }},
                    Repaint{"the middle only", [](const RECT& c) {
                              return RECT{c.right / 4, c.bottom / 4, c.right * 3 / 4, c.bottom * 3 / 4};
                            }}),
    [](const testing::TestParamInfo<Repaint>& info) { return NameOf(info.param.what); });

// A message box over the box's top-left corner, closed with Enter.
TEST(AboutBox, CoveredByAMessageBoxHasItsFrameDrawnAgain) {
  StartProgram();
  OpenAbout();
  HWND about = nullptr;
  int faultsWhileCovered = 0, faultsAfter = -1;
  bool boxShown = false;
  Then([&] {
    about = Active();
    MessageBoxA(about, "Covering", "Cover", MB_OK);
  });
  Then([&] {
    HWND box = Active();
    boxShown = box != about && GetWindow(box, GW_OWNER) == about;
    RECT r;
    GetWindowRect(about, &r);
    SetWindowPos(box, nullptr, r.left - 20, r.top - 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  });
  Then([&] {
    faultsWhileCovered = EtchedFrameFaults(about);
    headless::Key(VK_RETURN);
  });
  Then([&] {
    faultsAfter = EtchedFrameFaults(about);
    ClickOn(Item(IDOK));
  });
  RunUntilClosed();

  EXPECT_TRUE(boxShown);
  EXPECT_GT(faultsWhileCovered, 0);
  EXPECT_EQ(faultsAfter, 0);
}
