// Colour tables of the indexed formats: exact and sorted when the colours fit,
// quantized or black and white when they do not, the same on every call.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"
#include "photo_picture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

using dibtest::InfoBlock;

uint32_t Scatter(uint32_t i) { return (i * 0x9E3779B1u) >> 8 & 0xFFFFFF; }

// A 16x16 bitmap using exactly count colours, in no particular order.
HBITMAP WithColors(int count, std::vector<uint32_t>* colors) {
  colors->clear();
  for (int i = 0; i < count; ++i) colors->push_back(Scatter(uint32_t(i) + 1));
  std::vector<uint32_t> palette = *colors;
  // 7 is prime to every count used, so the 256 pixels take every colour.
  return dibtest::MakeBitmap(16, 16, [palette, count](int x, int y) {
    return palette[size_t((y * 16 + x) * 7 % count)];
  });
}

// A smooth picture with thousands of colours.
HBITMAP Gradient() {
  return dibtest::MakeBitmap(64, 64, [](int x, int y) {
    return uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | uint32_t(255 - (x + y) * 2);
  });
}

std::vector<uint32_t> TableOf(const InfoBlock& info, int entries) {
  std::vector<uint32_t> table;
  for (int i = 0; i < entries; ++i) {
    const uint8_t* q = info.colorArea + 4 * i;
    table.push_back(uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
  }
  return table;
}

InfoBlock Query(HBITMAP bitmap, int bitCount, uint32_t compression) {
  int width = 0, height = 0;
  platform_test::BitmapPixels(bitmap, &width, &height);
  InfoBlock info;
  dibtest::PrepareInfo(&info, width, height, bitCount, compression);
  EXPECT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, height, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  return info;
}

int Distance(uint32_t a, uint32_t b) {
  int dr = int(a >> 16 & 255) - int(b >> 16 & 255), dg = int(a >> 8 & 255) - int(b >> 8 & 255),
      db = int(a & 255) - int(b & 255);
  return dr * dr + dg * dg + db * db;
}

TEST(DibPalette, ColoursThatFitGiveTheirSortedTableAndLoseNothing) {
  struct Case { int bitCount; uint32_t compression; int colors; } cases[] = {
      {1, BI_RGB, 2}, {1, BI_RGB, 1}, {4, BI_RGB, 16}, {4, BI_RGB, 5}, {4, BI_RLE4, 16},
      {8, BI_RGB, 256}, {8, BI_RGB, 100}, {8, BI_RLE8, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression << ", " << c.colors
                                    << " colours");
    std::vector<uint32_t> colors;
    HBITMAP bitmap = WithColors(c.colors, &colors);
    std::sort(colors.begin(), colors.end());
    colors.resize(size_t(1) << c.bitCount, 0);  // unused entries are zero
    InfoBlock info = Query(bitmap, c.bitCount, c.compression);
    EXPECT_EQ(TableOf(info, 1 << c.bitCount), colors);

    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression);
    HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), nullptr));
    ASSERT_NE(back, nullptr);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(dibtest::PixelAt(back, x, y), dibtest::PixelAt(bitmap, x, y));
  }
}

TEST(DibPalette, OneColourPastTheTableIsQuantized) {
  std::vector<uint32_t> colors;
  HBITMAP bitmap = WithColors(17, &colors);
  InfoBlock info = Query(bitmap, 4, BI_RGB);
  std::vector<uint32_t> table = TableOf(info, 16);
  std::sort(colors.begin(), colors.end());
  colors.resize(16);
  EXPECT_NE(table, colors);
}

// Both calls of a save, and any later save of the same pixels, agree.
TEST(DibPalette, EveryCallGivesTheSameTable) {
  for (int bitCount : {4, 8}) {
    HBITMAP bitmap = Gradient();
    InfoBlock first = Query(bitmap, bitCount, BI_RGB);
    InfoBlock second = first;
    std::vector<uint8_t> pixels(second.header.biSizeImage);
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 64, pixels.data(), dibtest::AsInfo(&second), DIB_RGB_COLORS), 64);
    EXPECT_EQ(0, std::memcmp(&first, &second, sizeof first)) << bitCount << " bits";
    HBITMAP copy = Gradient();
    EXPECT_EQ(dibtest::SaveAsProgramDoes(bitmap, bitCount, BI_RGB), dibtest::SaveAsProgramDoes(copy, bitCount, BI_RGB));
  }
}

// A picture with more colours than the table gets a table chosen for it:
// every pixel takes its nearest entry, and the result stays close to it. For
// scale: a fixed 6x6x6 colour cube leaves a mean squared distance near 650.
TEST(DibPalette, QuantizedTableFitsThePicture) {
  struct Case { int bitCount; uint32_t compression; double worstMeanDistance; } cases[] = {
      {8, BI_RGB, 100}, {8, BI_RLE8, 100}, {4, BI_RGB, 1500}, {4, BI_RLE4, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression);
    HBITMAP bitmap = Gradient();
    InfoBlock info = Query(bitmap, c.bitCount, c.compression);
    std::vector<uint32_t> table = TableOf(info, 1 << c.bitCount);
    std::set<uint32_t> distinct(table.begin(), table.end());
    EXPECT_GT(distinct.size(), table.size() * 3 / 4) << "the table is mostly used";

    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression);
    HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), nullptr));
    ASSERT_NE(back, nullptr);
    double total = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint32_t source = dibtest::PixelAt(bitmap, x, y), saved = dibtest::PixelAt(back, x, y);
        int nearest = 1 << 30;
        for (uint32_t entry : distinct) nearest = std::min(nearest, Distance(source, entry));
        ASSERT_EQ(Distance(source, saved), nearest) << "pixel " << x << ", " << y;
        total += nearest;
      }
    EXPECT_LT(total / (64 * 64), c.worstMeanDistance);
  }
}

TEST(DibPalette, OneBitOfAColourPictureIsBlackAndWhiteByBrightness) {
  struct Probe { int x; uint32_t color; uint8_t index; } probes[] = {
      {0, 0xFFFF00, 1}, {1, 0x000080, 0}, {2, 0xC0C0C0, 1}, {3, 0x404040, 0},
      {4, 0x00FF00, 1}, {5, 0xFF0000, 0}, {6, 0xFFFFFF, 1}, {7, 0x000000, 0},
  };
  HBITMAP bitmap = dibtest::MakeBitmap(8, 1, [&](int x, int) { return probes[x].color; });
  InfoBlock info = Query(bitmap, 1, BI_RGB);
  EXPECT_EQ(TableOf(info, 2), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
  uint8_t row[4] = {};
  ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 1, row, dibtest::AsInfo(&info), DIB_RGB_COLORS), 1);
  for (const Probe& p : probes) EXPECT_EQ((row[0] >> (7 - p.x)) & 1, p.index) << "colour " << std::hex << p.color;
}

// The rows of a save read back as colours, by our reader.
std::vector<uint32_t> ReadBack(const std::vector<uint8_t>& file, int width, int height) {
  HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), nullptr));
  std::vector<uint32_t> colors;
  if (!back) return colors;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colors.push_back(dibtest::PixelAt(back, x, y));
  return colors;
}

// A photo-like picture (smooth areas, noise, about 42,000 colours at this
// size) keeps the quality its table had before: PSNR in dB.
TEST(DibPalette, PhotoLikePictureKeepsItsQuality) {
  const int side = 256;
  std::vector<uint32_t> pixels = photo::Picture(side, side);
  HBITMAP bitmap = dibtest::MakeBitmap(side, side, [&](int x, int y) { return pixels[size_t(y) * side + x]; });
  struct Case { int bitCount; uint32_t compression; double leastPsnr; } cases[] = {
      {8, BI_RGB, 40.6}, {8, BI_RLE8, 40.6}, {4, BI_RGB, 29.45}, {4, BI_RLE4, 29.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression);
    std::vector<uint32_t> back = ReadBack(dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression), side, side);
    ASSERT_EQ(back.size(), pixels.size());
    EXPECT_GE(photo::Psnr(pixels.data(), back.data(), pixels.size()), c.leastPsnr);
  }
}

// A save asks twice; when the picture changes between the size query and
// the pixel read, whether drawn through a DC or written by SetDIBits, the
// read describes the new pixels: a table made for the old ones has nothing
// near the new colour.
TEST(DibPalette, ChangeBetweenSizeQueryAndPixelReadIsSeen) {
  const int width = 64, height = 48;
  auto gradient = [](int x, int y) { return uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x + y) * 2); };
  auto stripes = [](int x, int) { return x % 3 == 0 ? 0x102030u : 0x405060u; };
  auto drawBlock = [](HBITMAP bitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    RECT block = {8, 8, 40, 32};
    FillRect(dc, &block, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
  };
  auto writeRow = [&](HBITMAP bitmap) {
    std::vector<uint32_t> rows(size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) rows[size_t(y) * width + x] = y == 7 && x > 20 ? 0xF0E0D0u : stripes(x, y);
    InfoBlock info;
    dibtest::PrepareInfo(&info, width, -height, 32, BI_RGB);
    SetDIBits(nullptr, bitmap, 0, height, rows.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS);
  };
  struct Case {
    const char* name;
    std::function<uint32_t(int, int)> before;
    std::function<void(HBITMAP)> change;
    int x, y;             // a changed pixel
    uint32_t color;       // its new colour
    int bitCount;
    uint32_t compression;
    int tolerance;        // per channel
  } cases[] = {
      {"magenta drawn into a gradient", gradient, drawBlock, 20, 20, 0xFF00FF, 8, BI_RGB, 8},
      {"magenta drawn into a gradient", gradient, drawBlock, 20, 20, 0xFF00FF, 8, BI_RLE8, 8},
      {"magenta drawn into a gradient", gradient, drawBlock, 20, 20, 0xFF00FF, 4, BI_RGB, 24},
      {"magenta drawn into a gradient", gradient, drawBlock, 20, 20, 0xFF00FF, 4, BI_RLE4, 24},
      {"a third colour in two", stripes, writeRow, 30, 7, 0xF0E0D0, 8, BI_RGB, 0},
      {"a third colour in two", stripes, writeRow, 30, 7, 0xF0E0D0, 8, BI_RLE8, 0},
      {"a third colour in two", stripes, writeRow, 30, 7, 0xF0E0D0, 4, BI_RGB, 0},
      {"a third colour in two, black and white", stripes, writeRow, 30, 7, 0xF0E0D0, 1, BI_RGB, 0x30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", " << c.bitCount << " bits, compression " << c.compression);
    HBITMAP bitmap = dibtest::MakeBitmap(width, height, c.before);
    InfoBlock info;
    dibtest::PrepareInfo(&info, width, height, c.bitCount, c.compression);
    ASSERT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, height, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
    c.change(bitmap);
    ASSERT_EQ(dibtest::PixelAt(bitmap, c.x, c.y), c.color);
    // Room for any stream the new pixels make.
    std::vector<uint8_t> pixels(size_t(width) * height * 2 + 4096);
    info.header.biSizeImage = DWORD(pixels.size());
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, height, pixels.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS),
              height);
    std::vector<uint8_t> file(1090 + info.header.biSizeImage);
    BITMAPFILEHEADER fh = {0x4D42, DWORD(file.size()), 0, 0, 1090};
    std::memcpy(file.data(), &fh, 14);
    std::memcpy(file.data() + 14, &info, sizeof info);
    std::memcpy(file.data() + 1090, pixels.data(), info.header.biSizeImage);
    std::vector<uint32_t> back = ReadBack(file, width, height);
    ASSERT_EQ(back.size(), size_t(width) * height);
    uint32_t saved = back[size_t(c.y) * width + c.x];
    for (int shift = 0; shift <= 16; shift += 8)
      EXPECT_LE(std::abs(int(c.color >> shift & 255) - int(saved >> shift & 255)), c.tolerance)
          << std::hex << "saved as " << saved;
    // And the same as a save made from scratch now.
    EXPECT_EQ(file, dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression));
  }
}

// Every way a program writes a bitmap's pixels, between a save's size query
// and its pixel read: the read is the same as a save of a fresh copy of the
// changed pixels, so no table made for the old ones is served. The last
// case frees the bitmap queried and reads one made after it.
TEST(DibPalette, NoRouteOfChangeBetweenTheTwoCallsIsServedAStaleTable) {
  const int width = 64, height = 48;
  auto gradient = [](int x, int y) { return uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x + y) * 2); };
  const COLORREF magenta = RGB(255, 0, 255);
  HBITMAP source = dibtest::MakeBitmap(8, 8, [](int, int) { return 0xFF00FFu; });
  // Runs draw on a memory DC holding the bitmap, with a magenta pen and brush.
  auto onDC = [&](const std::function<void(HDC)>& draw) {
    return [&, draw](HBITMAP* bitmap) {
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ oldBitmap = SelectObject(dc, *bitmap);
      HPEN pen = CreatePen(PS_SOLID, 3, magenta);
      HBRUSH brush = CreateSolidBrush(magenta);
      HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
      SetTextColor(dc, magenta);
      draw(dc);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldBitmap);
      DeleteDC(dc);
      DeleteObject(pen);
      DeleteObject(brush);
    };
  };
  struct Route {
    const char* name;
    std::function<void(HBITMAP*)> change;
  } routes[] = {
      {"SetPixel", onDC([&](HDC dc) { SetPixel(dc, 20, 20, magenta); })},
      {"PatBlt", onDC([](HDC dc) { PatBlt(dc, 8, 8, 30, 20, PATCOPY); })},
      {"BitBlt", onDC([&](HDC dc) {
         HDC from = CreateCompatibleDC(nullptr);
         HGDIOBJ old = SelectObject(from, source);
         BitBlt(dc, 16, 16, 8, 8, from, 0, 0, SRCCOPY);
         SelectObject(from, old);
         DeleteDC(from);
       })},
      {"LineTo", onDC([](HDC dc) {
         MoveToEx(dc, 0, 20, nullptr);
         LineTo(dc, 60, 20);
       })},
      {"Rectangle", onDC([](HDC dc) { Rectangle(dc, 10, 10, 40, 30); })},
      {"Ellipse", onDC([](HDC dc) { Ellipse(dc, 10, 10, 40, 30); })},
      {"Polygon", onDC([](HDC dc) {
         POINT points[] = {{5, 5}, {50, 10}, {20, 40}};
         Polygon(dc, points, 3);
       })},
      {"TextOutA", onDC([](HDC dc) { TextOutA(dc, 4, 10, "Wm", 2); })},
      {"DrawTextA", onDC([](HDC dc) {
         RECT box = {4, 10, 60, 40};
         DrawTextA(dc, "Wm", -1, &box, DT_LEFT);
       })},
      {"FillRect", onDC([](HDC dc) {
         RECT block = {8, 8, 40, 32};
         FillRect(dc, &block, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
       })},
      {"DrawEdge", onDC([](HDC dc) {
         RECT box = {8, 8, 40, 32};
         DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
       })},
      {"SetDIBits", [&](HBITMAP* bitmap) {
         std::vector<uint32_t> row(width, 0xFF00FFu);
         dibtest::InfoBlock info;
         dibtest::PrepareInfo(&info, width, -height, 32, BI_RGB);
         SetDIBits(nullptr, *bitmap, 20, 1, row.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS);
       }},
      {"the pixels written in place", [&](HBITMAP* bitmap) {
         platform_test::BitmapPixels(*bitmap)[20 * width + 20] = 0xFF00FF;
       }},
      {"another bitmap made where it was", [&](HBITMAP* bitmap) {
         DeleteObject(*bitmap);
         *bitmap = dibtest::MakeBitmap(width, height, [](int x, int y) { return uint32_t(x * 3) << 8 | uint32_t(y); });
       }},
  };
  for (const Route& route : routes) {
    for (uint32_t compression : {uint32_t(BI_RGB), uint32_t(BI_RLE8)}) {
      SCOPED_TRACE(testing::Message() << route.name << (compression == BI_RGB ? ", 8 bits" : ", RLE8"));
      HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
      uint32_t* pixels = platform_test::BitmapPixels(bitmap);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = gradient(x, y);
      dibtest::InfoBlock info;
      dibtest::PrepareInfo(&info, width, height, 8, compression);
      ASSERT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, height, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
      route.change(&bitmap);
      std::vector<uint8_t> bits(size_t(width) * height * 2 + 4096);
      info.header.biSizeImage = DWORD(bits.size());
      ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, height, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS),
                height);
      bits.resize(info.header.biSizeImage);
      // A bitmap of its own with the same pixels has never been converted.
      const uint32_t* now = platform_test::BitmapPixels(bitmap);
      HBITMAP copy = dibtest::MakeBitmap(width, height, [&](int x, int y) { return now[size_t(y) * width + x]; });
      std::vector<uint8_t> fresh = dibtest::SaveAsProgramDoes(copy, 8, compression);
      ASSERT_GT(fresh.size(), 1090u);
      EXPECT_EQ(0, std::memcmp(info.colorArea, fresh.data() + 54, 1024)) << "the colour table";
      EXPECT_EQ(bits, std::vector<uint8_t>(fresh.begin() + 1090, fresh.end())) << "the pixel data";
      DeleteObject(bitmap);
    }
  }
}

}  // namespace
