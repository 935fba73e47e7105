// The brush page's hatch list: list index to hatch style and back.
#include <gtest/gtest.h>

#include <string>

#include "penbrush.h"

namespace {

TEST(HatchTable, MapsBothWays) {
  struct Row {
    int index;
    const char* name;
    DWORD hatchStyle;
  };
  const Row rows[] = {
      {0, "HS_BDIAGONAL", HS_BDIAGONAL}, {1, "HS_CROSS", HS_CROSS},           {2, "HS_DIAGCROSS", HS_DIAGCROSS},
      {3, "HS_FDIAGONAL", HS_FDIAGONAL}, {4, "HS_HORIZONTAL", HS_HORIZONTAL}, {5, "HS_VERTICAL", HS_VERTICAL},
  };
  for (const Row& row : rows) {
    EXPECT_STREQ(HatchNames[row.index], row.name);
    EXPECT_EQ(HatchIndexOf(row.hatchStyle), row.index) << row.name;
    DWORD hatchStyle = 99;
    EXPECT_TRUE(HatchStyleAt(row.index, &hatchStyle));
    EXPECT_EQ(hatchStyle, row.hatchStyle) << row.name;
  }
}

// The list sorts its texts, so the mapping holds only if they go in sorted.
TEST(HatchTable, NamesAreAlreadySorted) {
  for (int i = 1; i < HatchCount; ++i)
    EXPECT_LT(std::string(HatchNames[i - 1]), std::string(HatchNames[i]));
}

TEST(HatchTable, OutsideTheListChangesNothing) {
  DWORD hatchStyle = HS_CROSS;
  EXPECT_FALSE(HatchStyleAt(CB_ERR, &hatchStyle));
  EXPECT_FALSE(HatchStyleAt(HatchCount, &hatchStyle));
  EXPECT_EQ(hatchStyle, DWORD(HS_CROSS));
  EXPECT_EQ(HatchIndexOf(6), -1);
}

}  // namespace
