// LoadImageA reading bitmap files: ANSI (1251) paths, and the calls it refuses.
#include <gtest/gtest.h>

#include "dib_test_support.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> SmallBmp() {
  HBITMAP bitmap = dibtest::MakeBitmap(3, 2, [](int x, int y) { return uint32_t(x * 0x400000 + y * 0x80); });
  return dibtest::SaveAsProgramDoes(bitmap, 24, BI_RGB);
}

TEST(LoadImageFromFile, ReadsA1251PathFromTheFileSystemName) {
  dibtest::TempDir dir;
  // "Рисунок.bmp": UTF-8 on disk, code page 1251 through the ANSI call.
  const std::string utf8 = "\xD0\xA0\xD0\xB8\xD1\x81\xD1\x83\xD0\xBD\xD0\xBE\xD0\xBA.bmp";
  const std::string ansi = "\xD0\xE8\xF1\xF3\xED\xEE\xEA.bmp";
  ASSERT_TRUE(dibtest::WriteBytes(dir / utf8, SmallBmp()));
  HBITMAP bitmap =
      dibtest::Own(LoadImageA(nullptr, (dir / ansi).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  int width = 0, height = 0;
  platform_test::BitmapPixels(bitmap, &width, &height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(dibtest::PixelAt(bitmap, 2, 1), 0x800080u);
}

TEST(LoadImageFromFile, RefusedCallsGiveNull) {
  dibtest::TempDir dir;
  ASSERT_TRUE(dibtest::WriteBytes(dir / "good.bmp", SmallBmp()));
  ASSERT_TRUE(dibtest::WriteBytes(dir / "text.bmp", {'h', 'e', 'l', 'l', 'o'}));
  const std::string good = dir / "good.bmp";
  struct Case { const char* name; std::string path; UINT type, flags; DWORD error; } cases[] = {
      {"missing file", dir / "none.bmp", IMAGE_BITMAP, LR_LOADFROMFILE, ERROR_FILE_NOT_FOUND},
      {"a folder", dir.path, IMAGE_BITMAP, LR_LOADFROMFILE, ERROR_FILE_NOT_FOUND},
      {"not a bitmap", dir / "text.bmp", IMAGE_BITMAP, LR_LOADFROMFILE, ERROR_INVALID_PARAMETER},
      {"an icon", good, IMAGE_ICON, LR_LOADFROMFILE, ERROR_INVALID_PARAMETER},
      {"a cursor", good, IMAGE_CURSOR, LR_LOADFROMFILE, ERROR_INVALID_PARAMETER},
      {"from resources", good, IMAGE_BITMAP, 0, ERROR_INVALID_PARAMETER},
      {"monochrome", good, IMAGE_BITMAP, LR_LOADFROMFILE | LR_MONOCHROME, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, c.path.c_str(), c.type, 0, 0, c.flags), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_NE(dibtest::Own(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)),
            nullptr);
}

}  // namespace
