// The status bar control: it lays itself along the bottom of its parent,
// keeps parts with right edges and texts, and repaints only what changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <headless.h>

#include <string>
#include <vector>

#include "screenshot.h"
#include "window_test_util.h"

namespace {

using testutil::RunUntilIdle;

struct Bar {
  HWND parent = nullptr;
  HWND bar = nullptr;
};

Bar MakeBar(int width = 400, int height = 300, const char* text = "") {
  InitCommonControls();
  testutil::RegisterLoggingClass("StatusParent", 0, HBRUSH(COLOR_WINDOW + 1));
  Bar b;
  b.parent = CreateWindowExA(0, "StatusParent", "Parent", WS_OVERLAPPEDWINDOW, 50, 40, width, height, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  b.bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, text, b.parent, 200);
  ShowWindow(b.parent, SW_SHOWNORMAL);
  UpdateWindow(b.parent);
  return b;
}

// The bar's rectangle in its parent's client coordinates.
RECT InParent(const Bar& b) {
  RECT r;
  GetWindowRect(b.bar, &r);
  MapWindowPoints(nullptr, b.parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectAlongTheBottom(const Bar& b) {
  RECT client, r = InParent(b);
  GetClientRect(b.parent, &client);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, client.right);
  EXPECT_EQ(r.bottom, client.bottom);
  EXPECT_GE(r.bottom - r.top, 18);
  EXPECT_LE(r.bottom - r.top, 24);
}

RECT PartRect(const Bar& b, int part) {
  RECT r = {0, 0, 0, 0};
  EXPECT_TRUE(SendMessageA(b.bar, SB_GETRECT, WPARAM(part), LPARAM(&r)));
  return r;
}

std::string PartText(const Bar& b, int part) {
  char text[64] = "?";
  SendMessageA(b.bar, SB_GETTEXTA, WPARAM(part), LPARAM(text));
  return text;
}

TEST(StatusBar, TheClassExistsAfterInitCommonControls) {
  InitCommonControls();
  WNDCLASSEXA info = {};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExA(nullptr, STATUSCLASSNAMEA, &info));
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  init.dwSize = 0;
  EXPECT_FALSE(InitCommonControlsEx(&init));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

TEST(StatusBar, PlacesItselfAlongTheBottomOfItsParent) {
  Bar b = MakeBar(400, 300, "Ready");
  ExpectAlongTheBottom(b);
  EXPECT_EQ(GetDlgCtrlID(b.bar), 200);
  EXPECT_EQ(PartText(b, 0), "Ready");
  RECT before = InParent(b);

  // Wherever it is put, it goes back: the program's MoveWindow(bar, 0, 0, 0, 0).
  MoveWindow(b.bar, 0, 0, 0, 0, TRUE);
  ExpectAlongTheBottom(b);
  MoveWindow(b.bar, 10, 20, 50, 60, TRUE);
  ExpectAlongTheBottom(b);
  RECT after = InParent(b);
  EXPECT_TRUE(EqualRect(&before, &after));

  // After the parent is resized it follows once it is moved.
  MoveWindow(b.parent, 50, 40, 520, 360, TRUE);
  MoveWindow(b.bar, 0, 0, 0, 0, TRUE);
  ExpectAlongTheBottom(b);
  RECT client;
  GetClientRect(b.bar, &client);
  EXPECT_EQ(client.bottom, after.bottom - after.top) << "its height stays";
  RunUntilIdle();
}

TEST(StatusBar, PartsHaveTheirRightEdges) {
  Bar b = MakeBar();
  int edges[3] = {80, 240, -1};
  EXPECT_TRUE(SendMessageA(b.bar, SB_SETPARTS, 3, LPARAM(edges)));
  int back[4] = {0, 0, 0, 77};
  EXPECT_EQ(SendMessageA(b.bar, SB_GETPARTS, 4, LPARAM(back)), 3);
  EXPECT_EQ(back[0], 80);
  EXPECT_EQ(back[1], 240);
  EXPECT_EQ(back[2], -1);
  EXPECT_EQ(back[3], 77) << "nothing written past the parts";
  EXPECT_EQ(SendMessageA(b.bar, SB_GETPARTS, 0, 0), 3);

  RECT client;
  GetClientRect(b.bar, &client);
  int borders[3] = {-1, -1, -1};
  EXPECT_TRUE(SendMessageA(b.bar, SB_GETBORDERS, 0, LPARAM(borders)));
  struct Expected {
    int part, left, right;
  } table[] = {
      {0, 0, 80},
      {1, 80 + borders[2], 240},
      {2, 240 + borders[2], int(client.right)},  // -1 reaches the right edge
  };
  for (const Expected& e : table) {
    RECT r = PartRect(b, e.part);
    EXPECT_EQ(r.left, e.left) << "part " << e.part;
    EXPECT_EQ(r.right, e.right) << "part " << e.part;
    EXPECT_EQ(r.top, borders[1]) << "part " << e.part;
    EXPECT_EQ(r.bottom, client.bottom) << "part " << e.part;
  }
  RECT r;
  EXPECT_FALSE(SendMessageA(b.bar, SB_GETRECT, 3, LPARAM(&r)));

  // Refused part lists leave the parts as they were.
  EXPECT_FALSE(SendMessageA(b.bar, SB_SETPARTS, 0, LPARAM(edges)));
  EXPECT_FALSE(SendMessageA(b.bar, SB_SETPARTS, 257, LPARAM(edges)));
  EXPECT_FALSE(SendMessageA(b.bar, SB_SETPARTS, 2, 0));
  EXPECT_EQ(SendMessageA(b.bar, SB_GETPARTS, 0, 0), 3);

  // The last edge follows the bar's width.
  MoveWindow(b.parent, 50, 40, 600, 300, TRUE);
  MoveWindow(b.bar, 0, 0, 0, 0, TRUE);
  GetClientRect(b.bar, &client);
  EXPECT_EQ(PartRect(b, 2).right, client.right);
  RunUntilIdle();
}

TEST(StatusBar, PartTextsAndTypes) {
  Bar b = MakeBar();
  int edges[3] = {80, 240, -1};
  SendMessageA(b.bar, SB_SETPARTS, 3, LPARAM(edges));
  struct Case {
    WPARAM wParam;
    const char* text;
    BOOL result;
    int part;
    LRESULT length;  // SB_GETTEXTLENGTHA afterwards: length | type << 16
  } table[] = {
      {0, "12, 34", TRUE, 0, 6},
      {1, "RGB (1, 2, 3)", TRUE, 1, 13},
      {1 | SBT_POPOUT, "up", TRUE, 1, 2 | SBT_POPOUT << 16},
      {2 | SBT_NOBORDERS, "", TRUE, 2, SBT_NOBORDERS << 16},
      {0, nullptr, TRUE, 0, 0},  // no text clears the part
      {3, "nowhere", FALSE, 3, 0},
  };
  for (const Case& c : table) {
    EXPECT_EQ(SendMessageA(b.bar, SB_SETTEXTA, c.wParam, LPARAM(c.text)), c.result) << c.wParam;
    EXPECT_EQ(SendMessageA(b.bar, SB_GETTEXTLENGTHA, WPARAM(c.part), 0), c.length) << c.wParam;
    if (c.result) {
      char text[32];
      EXPECT_EQ(SendMessageA(b.bar, SB_GETTEXTA, WPARAM(c.part), LPARAM(text)), c.length);
      EXPECT_EQ(std::string(text), c.text ? c.text : "");
    }
  }
  // New parts start empty; texts of the parts kept stay.
  SendMessageA(b.bar, SB_SETTEXTA, 1, LPARAM("kept"));
  int more[4] = {50, 100, 150, -1};
  SendMessageA(b.bar, SB_SETPARTS, 4, LPARAM(more));
  EXPECT_EQ(PartText(b, 1), "kept");
  EXPECT_EQ(PartText(b, 3), "");
  // The window text is part 0's.
  SetWindowTextA(b.bar, "zero");
  EXPECT_EQ(PartText(b, 0), "zero");
  char text[16];
  EXPECT_EQ(GetWindowTextA(b.bar, text, sizeof text), 4);
  EXPECT_STREQ(text, "zero");
  RunUntilIdle();
}

// What the bar shows: texts inside their parts, sunken borders by default,
// raised with SBT_POPOUT, none with SBT_NOBORDERS.
TEST(StatusBar, DrawsItsParts) {
  Bar b = MakeBar();
  int edges[3] = {80, 240, -1};
  SendMessageA(b.bar, SB_SETPARTS, 3, LPARAM(edges));
  SendMessageA(b.bar, SB_SETTEXTA, 0, LPARAM("12, 34"));
  SendMessageA(b.bar, SB_SETTEXTA, 1 | SBT_POPOUT, LPARAM("RGB (1, 2, 3)"));
  SendMessageA(b.bar, SB_SETTEXTA, 2 | SBT_NOBORDERS, LPARAM(""));
  RunUntilIdle();
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(b.bar, &pixels, &width, &height));
  auto at = [&](int x, int y) { return pixels[size_t(y * width + x)]; };
  uint32_t shadow = testutil::Pixel(GetSysColor(COLOR_BTNSHADOW));
  uint32_t light = testutil::Pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  uint32_t face = testutil::Pixel(GetSysColor(COLOR_BTNFACE));
  RECT p0 = PartRect(b, 0), p1 = PartRect(b, 1), p2 = PartRect(b, 2);
  int middleY = (p0.top + p0.bottom) / 2;
  struct Probe {
    int x, y;
    uint32_t color;
    const char* what;
  } probes[] = {
      {p0.left + 20, p0.top, shadow, "part 0 sunken: dark top"},
      {p0.left + 20, p0.bottom - 1, light, "part 0 sunken: light bottom"},
      {p0.right - 1, middleY, light, "part 0 sunken: light right"},
      {p1.left + 20, p1.top, light, "part 1 raised: light top"},
      {p1.left + 20, p1.bottom - 1, shadow, "part 1 raised: dark bottom"},
      {p2.left + 20, p2.top, face, "part 2 without border"},
      {p2.left + 20, p2.bottom - 1, face, "part 2 without border"},
      {p0.left + 20, 0, face, "above the parts"},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.color) << p.what;
  // Text lies inside its part only.
  auto inkIn = [&](const RECT& r) {
    int n = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) {
        uint32_t c = at(x, y);
        n += int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF) < 300;
      }
    return n;
  };
  EXPECT_GT(inkIn(p0), 10);
  EXPECT_GT(inkIn(p1), inkIn(p0)) << "the longer text";
  EXPECT_EQ(inkIn(p2), 0);
  testutil::SaveWindowScreenshot(b.bar, "status_bar.bmp");
}

// Setting a text repaints its part alone, and the same text nothing.
TEST(StatusBar, RepaintsOnlyTheChangedPart) {
  Bar b = MakeBar();
  int edges[3] = {80, 240, -1};
  SendMessageA(b.bar, SB_SETPARTS, 3, LPARAM(edges));
  SendMessageA(b.bar, SB_SETTEXTA, 1, LPARAM("5, 6"));
  RunUntilIdle();
  RECT update;
  EXPECT_FALSE(GetUpdateRect(b.bar, &update, FALSE));

  SendMessageA(b.bar, SB_SETTEXTA, 1, LPARAM("7, 8"));
  ASSERT_TRUE(GetUpdateRect(b.bar, &update, FALSE));
  RECT part = PartRect(b, 1);
  EXPECT_TRUE(EqualRect(&update, &part));
  RunUntilIdle();

  SendMessageA(b.bar, SB_SETTEXTA, 1, LPARAM("7, 8"));
  EXPECT_FALSE(GetUpdateRect(b.bar, &update, FALSE));
  SendMessageA(b.bar, SB_SETTEXTA, 1 | SBT_POPOUT, LPARAM("7, 8"));
  EXPECT_TRUE(GetUpdateRect(b.bar, &update, FALSE)) << "a new border style repaints";
  RunUntilIdle();
}

}  // namespace
