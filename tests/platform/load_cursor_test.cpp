// LoadCursorA, LoadIconA, DestroyCursor and DestroyIcon.
#include <gtest/gtest.h>
#include <windows.h>

#include "cursor.h"
#include "handles.h"
#include "res_builder.h"
#include "resources.h"

namespace {

cursors::Cursor* CursorOf(HCURSOR handle) { return handles::As<cursors::Cursor>(handle, handles::Kind::Cursor); }

TEST(LoadCursor, SystemCursorsAreSharedAndDrawn) {
  const char* ids[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS};
  HCURSOR seen[4];
  for (int i = 0; i < 4; ++i) {
    seen[i] = LoadCursorA(nullptr, ids[i]);
    ASSERT_NE(seen[i], nullptr) << i;
    // The same cursor comes back as the same handle, and survives DestroyCursor.
    EXPECT_EQ(LoadCursorA(nullptr, ids[i]), seen[i]);
    EXPECT_TRUE(DestroyCursor(seen[i]));
    cursors::Cursor* c = CursorOf(seen[i]);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->shared);
    EXPECT_EQ(c->width, 32);
    EXPECT_EQ(c->height, 32);
    EXPECT_EQ(c->pixels.size(), 32u * 32u);
    for (int j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]);
  }
  cursors::Cursor* arrow = CursorOf(seen[0]);
  EXPECT_TRUE(arrow->systemArrow);
  EXPECT_EQ(arrow->hotX, 0);
  EXPECT_EQ(arrow->hotY, 0);
  // The tip is black, the body white, and right of the tip is transparent.
  EXPECT_EQ(arrow->pixels[0], 0xFF000000u);
  EXPECT_EQ(arrow->pixels[5 * 32 + 2], 0xFFFFFFFFu);
  EXPECT_EQ(arrow->pixels[5], 0u);
  cursors::Cursor* cross = CursorOf(seen[3]);
  EXPECT_EQ(cross->hotX, 16);
  EXPECT_EQ(cross->hotY, 16);
  EXPECT_FALSE(CursorOf(seen[1])->systemArrow);

  SetLastError(0);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(12345)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_TRUE(DestroyIcon(LoadIconA(nullptr, IDI_APPLICATION)));
}

TEST(LoadCursor, ResourceCursorsAndIconsOfTheModule) {
  std::vector<uint32_t> mono = {0, 0xFFFFFF};
  std::vector<uint32_t> xorValues(1024, 0);
  std::vector<int> andBits(1024, 1);
  xorValues[3 * 32 + 4] = 1;  // (4, 3) inverts
  andBits[5 * 32 + 6] = 0;    // (6, 5) is black
  testres::ResFile file;
  file.Add(1, 1, testres::IconImage(32, 32, 1, mono, xorValues, andBits, true, 9, 10));
  file.Add(12, 103, testres::Group(true, {{32, 32, 1, 1}}));
  file.Add(3, 1, testres::IconImage(32, 32, 4, std::vector<uint32_t>(16, 0x00FF00), std::vector<uint32_t>(1024, 3),
                                    std::vector<int>(1024, 0)));
  file.Add(14, 0, testres::Group(false, {{32, 32, 4, 1}}), "MAIN");
  resources::UseImage(file.bytes.data(), file.bytes.size());
  HINSTANCE self = GetModuleHandleA(nullptr);

  HCURSOR cursor = LoadCursorA(self, MAKEINTRESOURCEA(103));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(LoadCursorA(self, MAKEINTRESOURCEA(103)), cursor);
  cursors::Cursor* c = CursorOf(cursor);
  EXPECT_EQ(c->hotX, 9);
  EXPECT_EQ(c->hotY, 10);
  EXPECT_EQ(c->pixels[3 * 32 + 4], 0x01000000u);
  EXPECT_EQ(c->pixels[5 * 32 + 6], 0xFF000000u);
  EXPECT_EQ(c->pixels[0], 0u);
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_EQ(CursorOf(cursor), c);  // shared: still there

  HICON icon = LoadIconA(self, "main");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(CursorOf(icon)->pixels[0], 0xFF00FF00u);
  // Resource cursors are not system cursors, and icons are not cursors.
  SetLastError(0);
  EXPECT_EQ(LoadCursorA(self, IDC_ARROW), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadCursorA(self, "MAIN"), nullptr);
  EXPECT_EQ(LoadIconA(self, MAKEINTRESOURCEA(103)), nullptr);
  resources::UseEmbedded();
}

TEST(LoadCursor, BadArgumentsFail) {
  SetLastError(0);
  EXPECT_EQ(LoadCursorA(reinterpret_cast<HINSTANCE>(LoadCursorA(nullptr, IDC_ARROW)), MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(LoadCursorA(nullptr, nullptr), nullptr);
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), nullptr), nullptr);
  HMENU menu = CreateMenu();
  for (HCURSOR bad : {HCURSOR(nullptr), reinterpret_cast<HCURSOR>(menu)}) {
    SetLastError(0);
    EXPECT_FALSE(DestroyCursor(bad));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_CURSOR_HANDLE));
    SetLastError(0);
    EXPECT_FALSE(DestroyIcon(bad));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ICON_HANDLE));
  }
  DestroyMenu(menu);
}

}  // namespace
