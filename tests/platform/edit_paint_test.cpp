// What the edit shows: the blinking caret while focused, the selection in
// the highlight colours, the disabled look.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls_scene.h"

namespace {

// The edit's client area as the screen shows it, row by row.
struct ClientPixels {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  size_t Count(uint32_t color) const { return size_t(std::count(pixels.begin(), pixels.end(), color)); }
};

ClientPixels Capture(HWND edit) {
  ClientPixels c;
  RECT client;
  GetClientRect(edit, &client);
  POINT origin = scene::OnScreen(edit, 0, 0);
  c.width = client.right;
  c.height = client.bottom;
  headless::ScreenRect({origin.x, origin.y, origin.x + c.width, origin.y + c.height}, &c.pixels);
  return c;
}

// Brightness, for finding the darkest pixel of anti-aliased text.
int Brightness(uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

uint32_t Darkest(const ClientPixels& c) {
  return *std::min_element(c.pixels.begin(), c.pixels.end(),
                           [](uint32_t a, uint32_t b) { return Brightness(a) < Brightness(b); });
}

// Pixels of the caret column (x) that show the caret colour.
int CaretPixels(HWND edit, int x) {
  ClientPixels c = Capture(edit);
  int n = 0;
  for (int y = 0; y < c.height; ++y) n += c.At(x, y) == scene::Color(COLOR_WINDOWTEXT);
  return n;
}

}  // namespace

TEST(EditPaint, TheCaretBlinksOnlyWhileFocused) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  EXPECT_EQ(0, CaretPixels(edit, scene::kEditMargin));
  SetFocus(edit);
  scene::Run(dialog);
  int tall = CaretPixels(edit, scene::kEditMargin);
  EXPECT_GE(tall, 10);  // a bar the height of the line
  headless::AdvanceTime(530);
  scene::Run(dialog);
  EXPECT_EQ(0, CaretPixels(edit, scene::kEditMargin));
  headless::AdvanceTime(530);
  scene::Run(dialog);
  EXPECT_EQ(tall, CaretPixels(edit, scene::kEditMargin));
  headless::AdvanceTime(530);
  scene::Run(dialog);
  // Typing shows the caret at once, after the new digit.
  headless::Type("1");
  scene::Run(dialog);
  int after = scene::Boundary(edit, 1);
  EXPECT_EQ(tall, CaretPixels(edit, after));

  SetFocus(GetDlgItem(dialog, IDOK));
  scene::Run(dialog);
  EXPECT_EQ(0, CaretPixels(edit, after));
  headless::AdvanceTime(530);
  scene::Run(dialog);
  EXPECT_EQ(0, CaretPixels(edit, after));
}

TEST(EditPaint, TheSelectionShowsInHighlightColoursWhileFocused) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "888");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 1, 3);
  scene::Run(dialog);
  ClientPixels c = Capture(edit);
  uint32_t highlight = scene::Color(COLOR_HIGHLIGHT);
  int from = scene::Boundary(edit, 1), to = scene::Boundary(edit, 3);
  // The highlight fills the selected characters' cells and nothing else.
  int inside = 0, outside = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) (x >= from && x < to ? inside : outside) += c.At(x, y) == highlight;
  EXPECT_GE(inside, 2 * (to - from));
  EXPECT_EQ(0, outside);
  EXPECT_EQ(scene::Color(COLOR_WINDOW), c.At(0, 0));

  SetFocus(GetDlgItem(dialog, IDOK));
  scene::Run(dialog);
  EXPECT_EQ(0u, Capture(edit).Count(highlight));
}

TEST(EditPaint, ADisabledEditIsGrayOnTheButtonFace) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "400");
  scene::Run(dialog);
  ClientPixels enabled = Capture(edit);
  EXPECT_EQ(scene::Color(COLOR_WINDOW), enabled.At(0, 0));
  EXPECT_EQ(scene::Color(COLOR_WINDOWTEXT), Darkest(enabled));

  EnableWindow(edit, FALSE);
  scene::Run(dialog);
  ClientPixels disabled = Capture(edit);
  EXPECT_EQ(scene::Color(COLOR_BTNFACE), disabled.At(0, 0));
  EXPECT_EQ(scene::Color(COLOR_GRAYTEXT), Darkest(disabled));
  // A click on a disabled edit neither focuses it nor moves anything.
  scene::Click(edit, 3, 3);
  scene::Run(dialog);
  EXPECT_NE(edit, GetFocus());
}

// A dialog's edit with WS_BORDER gets the sunken 3D edge instead (two
// rings, as DrawEdge draws EDGE_SUNKEN), and its text starts one pixel in.
TEST(EditPaint, ADialogEditHasASunkenEdgeAndAOnePixelMargin) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  SetWindowTextA(edit, "8888888");
  scene::Run(dialog);
  RECT frame;
  GetWindowRect(edit, &frame);
  RECT client;
  GetClientRect(edit, &client);
  EXPECT_EQ(frame.right - frame.left - 4, client.right);
  EXPECT_EQ(frame.bottom - frame.top - 4, client.bottom);
  int midX = (frame.left + frame.right) / 2, midY = (frame.top + frame.bottom) / 2;
  const struct {
    const char* where;
    int x, y;
    int color;
  } probes[] = {
      {"outer top", midX, frame.top, COLOR_BTNSHADOW},
      {"outer left", frame.left, midY, COLOR_BTNSHADOW},
      {"outer bottom", midX, frame.bottom - 1, COLOR_BTNHIGHLIGHT},
      {"outer right", frame.right - 1, midY, COLOR_BTNHIGHLIGHT},
      {"inner top", midX, frame.top + 1, COLOR_3DDKSHADOW},
      {"inner left", frame.left + 1, midY, COLOR_3DDKSHADOW},
      {"inner bottom", midX, frame.bottom - 2, COLOR_3DLIGHT},
      {"inner right", frame.right - 2, midY, COLOR_3DLIGHT},
      {"top-right corner", frame.right - 1, frame.top, COLOR_BTNHIGHLIGHT},
      {"bottom-left corner", frame.left, frame.bottom - 1, COLOR_BTNHIGHLIGHT},
      {"top-left corner", frame.left, frame.top, COLOR_BTNSHADOW},
  };
  for (const auto& p : probes) EXPECT_EQ(scene::Color(p.color), headless::ScreenPixel(p.x, p.y)) << p.where;

  ClientPixels c = Capture(edit);
  uint32_t window = scene::Color(COLOR_WINDOW);
  int firstInk = c.width;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.At(x, y) != window) firstInk = std::min(firstInk, x);
  EXPECT_GE(firstInk, scene::kEditMargin);
  EXPECT_LE(firstInk, scene::kEditMargin + 1);
  for (int x = 0; x < c.width; ++x) {
    EXPECT_EQ(window, c.At(x, 0)) << "x " << x;
    EXPECT_EQ(window, c.At(x, c.height - 1)) << "x " << x;
  }
}

// An edit made by CreateWindowEx with WS_BORDER alone keeps the flat
// one-pixel frame of the window manager.
TEST(EditPaint, AWindowEditWithWsBorderKeepsAFlatFrame) {
  HWND dialog = scene::OpenDialog();
  HWND edit = CreateWindowExA(0, "Edit", "1", WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 10, 60, 20, dialog, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(edit);
  scene::Run(dialog);
  RECT frame;
  GetWindowRect(edit, &frame);
  EXPECT_EQ(scene::Color(COLOR_WINDOWFRAME), headless::ScreenPixel(frame.left, frame.top + 5));
  EXPECT_EQ(scene::Color(COLOR_WINDOWFRAME), headless::ScreenPixel(frame.right - 1, frame.top + 5));
  EXPECT_EQ(scene::Color(COLOR_WINDOW), headless::ScreenPixel(frame.left + 1, frame.top + 5));
}
