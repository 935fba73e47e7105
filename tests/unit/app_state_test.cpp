// The state record's defaults and the colour rule.
#include <gtest/gtest.h>

#include "app_state.h"

namespace {

TEST(AppState, StartsFromTheDefaults) {
  AppState fresh;
  EXPECT_EQ(fresh.tool, ToolNone);
  EXPECT_EQ(fresh.imageWidth, 0u);
  EXPECT_EQ(fresh.imageHeight, 0u);
  EXPECT_EQ(fresh.hbmImage, nullptr);
  EXPECT_EQ(fresh.penStyle, DWORD(PS_SOLID));
  EXPECT_EQ(fresh.penWidth, 1u);
  EXPECT_EQ(ComposeColor(fresh.penRed, fresh.penGreen, fresh.penBlue), 0x000000u);
  EXPECT_EQ(fresh.brushStyle, DWORD(BS_SOLID));
  EXPECT_EQ(ComposeColor(fresh.brushRed, fresh.brushGreen, fresh.brushBlue), 0xFFFFFFu);
  EXPECT_EQ(fresh.hatchStyle, DWORD(HS_CROSS));
  EXPECT_EQ(ComposeColor(fresh.bkRed, fresh.bkGreen, fresh.bkBlue), 0xFFFFFFu);
  EXPECT_EQ(fresh.fileName[0], 0);
  EXPECT_EQ(fresh.fileDialog.lStructSize, 0u);
  // The global record holds the same defaults before any code runs.
  EXPECT_EQ(app.hatchStyle, DWORD(HS_CROSS));
  EXPECT_EQ(app.penWidth, 1u);
}

TEST(ComposeColor, KeepsTheLowByteOfEachComponent) {
  struct Case {
    DWORD red, green, blue;
    COLORREF expected;
  };
  const Case cases[] = {
      {255, 255, 255, 0x00FFFFFF},
      {255, 0, 0, 0x000000FF},
      {0, 255, 0, 0x0000FF00},
      {0, 0, 255, 0x00FF0000},
      {256, 0, 0, 0x00000000},
      {300, 0, 0, 0x0000002C},
      {0, 300, 0, 0x00002C00},
      {0, 0, 0xFFFFFFFF, 0x00FF0000},
      {0x12345678, 0x9ABCDEF0, 0x0F0F0F0F, 0x000FF078},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComposeColor(c.red, c.green, c.blue), c.expected) << c.red << ", " << c.green << ", " << c.blue;
}

}  // namespace
