// File > Save as in each of its ten formats, chosen through the real submenu
// and the real save dialog: the fixed layout byte for byte, the sizes, the
// colour area each format fills, the confirmation box after a complete
// write, Pillow reading every file back, and each file opened again.
#include <cmath>
#include <cstring>

#include "file_commands.h"

namespace {

using namespace files;

struct Format {
  UINT command;
  WORD bits;
  DWORD compression;
  const char* name;
};

const Format kFormats[] = {
    {IDM_SAVE_1BPP, 1, BI_RGB, "1"},
    {IDM_SAVE_4BPP, 4, BI_RGB, "4"},
    {IDM_SAVE_4BPP_RLE, 4, BI_RLE4, "4rle"},
    {IDM_SAVE_8BPP, 8, BI_RGB, "8"},
    {IDM_SAVE_8BPP_RLE, 8, BI_RLE8, "8rle"},
    {IDM_SAVE_16BPP_BITFIELDS, 16, BI_BITFIELDS, "16bf"},
    {IDM_SAVE_16BPP, 16, BI_RGB, "16"},
    {IDM_SAVE_24BPP, 24, BI_RGB, "24"},
    {IDM_SAVE_32BPP_BITFIELDS, 32, BI_BITFIELDS, "32bf"},
    {IDM_SAVE_32BPP, 32, BI_RGB, "32"},
};

bool Indexed(const Format& f) { return f.bits <= 8; }
bool Rle(const Format& f) { return f.compression == BI_RLE4 || f.compression == BI_RLE8; }

uint32_t Read32(const Bytes& b, size_t at) {
  return at + 4 <= b.size() ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                  uint32_t(b[at + 3]) << 24
                            : 0xDEADBEEF;
}

void Put16(Bytes* b, size_t at, uint32_t v) {
  (*b)[at] = uint8_t(v);
  (*b)[at + 1] = uint8_t(v >> 8);
}

void Put32(Bytes* b, size_t at, uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

DWORD RowBytes(int width, int bits) { return DWORD((width * bits + 31) / 32 * 4); }

// Bytes 0 to 53 as the program writes them: the file header, then the info
// header with 0 in the four fields it does not set.
Bytes ExpectedHeader(int width, int height, const Format& f, DWORD sizeImage) {
  Bytes b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(&b, 2, sizeImage + 1090);
  Put32(&b, 10, 1090);
  Put32(&b, 14, 40);
  Put32(&b, 18, uint32_t(width));
  Put32(&b, 22, uint32_t(height));
  Put16(&b, 26, 1);
  Put16(&b, 28, f.bits);
  Put32(&b, 30, f.compression);
  Put32(&b, 34, sizeImage);
  return b;
}

std::string Offsets(const std::vector<size_t>& offsets) {
  std::string text;
  for (size_t i = 0; i < offsets.size() && i < 8; ++i) text += " " + std::to_string(offsets[i]);
  return offsets.size() > 8 ? text + " ..." : text;
}

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int c = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    d += c * c;
  }
  return d;
}

std::vector<uint32_t> Distinct(const Picture& p) {
  std::vector<uint32_t> colors(p.rgb);
  std::sort(colors.begin(), colors.end());
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  return colors;
}

// The layout of one file the program wrote for the picture: header bytes,
// sizes, and the colour area as the format fills it, zero everywhere else.
// Gives the colour table (indexed formats) for the pixel checks.
std::vector<uint32_t> CheckLayout(const Bytes& file, const Picture& p, const Format& f) {
  SCOPED_TRACE(std::string("format ") + f.name);
  std::vector<uint32_t> table;
  if (file.size() < 1090) {
    ADD_FAILURE() << "the file has " << file.size() << " bytes";
    return table;
  }
  DWORD sizeImage = Read32(file, 34);
  if (Rle(f)) {
    EXPECT_GT(sizeImage, 0u);
  } else {
    EXPECT_EQ(sizeImage, RowBytes(p.width, f.bits) * DWORD(p.height)) << "rows rounded up to 32 bits";
  }
  EXPECT_EQ(file.size(), size_t(1090) + sizeImage);
  Bytes header(file.begin(), file.begin() + 54);
  EXPECT_EQ(header, ExpectedHeader(p.width, p.height, f, sizeImage));

  size_t filledEnd = 54;
  if (Indexed(f)) {
    size_t entries = size_t(1) << f.bits;
    for (size_t i = 0; i < entries; ++i) {
      size_t at = 54 + 4 * i;
      table.push_back(uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 1]) << 8 | file[at]);
      EXPECT_EQ(file[at + 3], 0) << "reserved byte of entry " << i;
    }
    filledEnd = 54 + 4 * entries;
    std::vector<uint32_t> colors = Distinct(p);
    if (colors.size() <= entries) {
      std::vector<uint32_t> used(table.begin(), table.begin() + colors.size());
      std::sort(used.begin(), used.end());
      EXPECT_EQ(used, colors) << "the table holds the picture's colours";
      for (size_t i = colors.size(); i < entries; ++i) EXPECT_EQ(table[i], 0u) << "unused entry " << i;
    } else if (f.bits == 1) {
      EXPECT_EQ(table, (std::vector<uint32_t>{0x000000, 0xFFFFFF})) << "a colour picture in one bit is monochrome";
    }
  } else if (f.compression == BI_BITFIELDS) {
    uint32_t r = f.bits == 16 ? 0xF800 : 0xFF0000, g = f.bits == 16 ? 0x07E0 : 0xFF00, b = f.bits == 16 ? 0x1F : 0xFF;
    EXPECT_EQ(Read32(file, 54), r);
    EXPECT_EQ(Read32(file, 58), g);
    EXPECT_EQ(Read32(file, 62), b);
    filledEnd = 66;
  }
  std::vector<size_t> nonZero;
  for (size_t i = filledEnd; i < 1090; ++i)
    if (file[i]) nonZero.push_back(i);
  EXPECT_TRUE(nonZero.empty()) << "bytes the format does not fill are 0; not at" << Offsets(nonZero);
  return table;
}

bool Lossless(const Picture& p, const Format& f) {
  size_t colors = Distinct(p).size();
  if (Indexed(f)) return colors <= (size_t(1) << f.bits);
  if (f.bits != 16) return true;
  for (uint32_t c : p.rgb)
    for (int shift = 0; shift <= 16; shift += 8)
      if (((c >> shift) & 0xFF) != 0 && ((c >> shift) & 0xFF) != 0xFF) return false;
  return true;
}

// What Pillow read from the file, against the picture: the same pixels where
// the format keeps them; otherwise each pixel the nearest table colour (1 bit:
// black or white by brightness), or the colour within the precision of its
// 5- or 6-bit channel.
void CheckPixels(const dibtest::RawImage& read, const Picture& p, const Format& f,
                 const std::vector<uint32_t>& table) {
  SCOPED_TRACE(std::string("format ") + f.name);
  ASSERT_EQ(read.width, p.width);
  ASSERT_EQ(read.height, p.height);
  bool lossless = Lossless(p, f);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t want = p.At(x, y), got = read.At(x, y);
      bool fine = got == want;
      if (!lossless && Indexed(f) && f.bits == 1) {
        double luma = 0.299 * (want >> 16) + 0.587 * ((want >> 8) & 0xFF) + 0.114 * (want & 0xFF);
        fine = got == (luma >= 128 ? 0xFFFFFFu : 0u) || std::fabs(luma - 128) < 2;
      } else if (!lossless && Indexed(f)) {
        int best = 1 << 30;
        for (uint32_t e : table) best = std::min(best, Distance(want, e));
        fine = std::find(table.begin(), table.end(), got) != table.end() && Distance(want, got) == best;
      } else if (!lossless) {
        fine = true;
        for (int shift = 0; shift <= 16; shift += 8) {
          int precision = f.compression == BI_BITFIELDS && shift == 8 ? 4 : 8;
          fine = fine && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) < precision;
        }
      }
      if (!fine && ++wrong <= 4)
        first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Hex(got) + " for " + Hex(want);
    }
  EXPECT_EQ(wrong, 0) << (lossless ? "lossless: " : "") << wrong << " pixels wrong:" << first;
}

// A step for the box that ends a save: the path as written, caption
// "Gravolin", shown only once the file is whole and the temporary file gone.
void ConfirmSaved(const Folder& folder, const std::string& written, std::vector<std::string>* saved) {
  Then([&folder, written, saved] {
    HWND box = Front();
    ASSERT_NE(box, app.hwndFrame) << "no confirmation for " << written;
    EXPECT_EQ(Text(box), "Gravolin");
    EXPECT_EQ(BoxText(box), written);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    Bytes file = ReadBytes(written);
    EXPECT_GE(file.size(), 1090u);
    EXPECT_EQ(file.size(), Read32(file, 2)) << "the whole file is there when the box shows";
    saved->push_back(fs::path(written).filename());
    std::vector<std::string> names(*saved);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.Names(), names) << "no temporary file is left";
    headless::Key(VK_RETURN);
  });
}

struct PictureCase {
  const char* name;
  Picture (*make)(int, int);
};

class EveryFormat : public ::testing::TestWithParam<PictureCase> {};

// The picture is opened from a file, saved ten times through the menu, each
// name typed without its extension, and every file read back by Pillow.
TEST_P(EveryFormat, WritesTheFixedLayoutAndPillowReadsThePicture) {
  if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (python3-pil) is not installed";
  Folder folder, decoded;
  Picture picture = GetParam().make(37, 23);  // odd sizes: every row is padded
  std::string source = decoded / "source.bmp";
  WriteBytes(source, Bmp24(picture));
  StartProgram();
  OpenFile(source);
  Then([&picture] { ASSERT_EQ(SurfaceDifference(picture), ""); });
  std::vector<std::string> saved;
  for (const Format& f : kFormats) {
    std::string stem = folder / (std::string("saved-") + f.name);
    SaveFile(f.command, stem);
    ConfirmSaved(folder, stem + ".bmp", &saved);
  }
  ExpectFrameInFront("after the saves");
  EXPECT_EQ(RunUntilClosed(), 0);

  std::vector<std::string> paths;
  for (const Format& f : kFormats) paths.push_back(folder / (std::string("saved-") + f.name + ".bmp"));
  std::vector<dibtest::RawImage> read = DecodeWithPillow(decoded, paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    std::vector<uint32_t> table = CheckLayout(ReadBytes(paths[i]), picture, kFormats[i]);
    if (read[i].width) CheckPixels(read[i], picture, kFormats[i], table);
  }
}

INSTANTIATE_TEST_SUITE_P(SaveAs, EveryFormat,
                         ::testing::Values(PictureCase{"TwoColours", TwoColours},
                                           PictureCase{"EightColours", EightColours},
                                           PictureCase{"ManyColours", ManyColours}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// The sizes of the layout for images made by New: the pixel data always at
// 1090, biSizeImage the padded rows, the file exactly that long.
TEST(SaveAs, SizesOfTheFixedLayout) {
  Folder folder;
  struct Case {
    int width, height;
    const Format& format;
    DWORD sizeImage, fileSize;
  };
  const Case cases[] = {
      {640, 480, kFormats[7], 921600, 922690},  // 480 rows of 1920 bytes
      {100, 50, kFormats[0], 800, 1890},        // rows of 16 bytes
      {400, 400, kFormats[3], 160000, 161090},  // New's own size
  };
  std::vector<std::string> saved;
  StartProgram();
  for (const Case& c : cases) {
    NewImage(c.width, c.height);
    std::string path = folder / ("new-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".bmp");
    SaveFile(c.format.command, path);
    ConfirmSaved(folder, path, &saved);
    Then([&c, path] {
      Bytes file = ReadBytes(path);
      EXPECT_EQ(file.size(), c.fileSize);
      EXPECT_EQ(Read32(file, 2), c.fileSize) << "bfSize";
      EXPECT_EQ(Read32(file, 10), 1090u) << "bfOffBits";
      EXPECT_EQ(Read32(file, 34), c.sizeImage) << "biSizeImage";
      Picture white = MakePicture(c.width, c.height, [](int, int, int, int) { return 0xFFFFFFu; });
      CheckLayout(file, white, c.format);
      if (c.format.bits == 8) {
        EXPECT_EQ(Read32(file, 54), 0x00FFFFFFu) << "white, the one colour, in the first entry";
        EXPECT_EQ(Bytes(file.begin() + 1078, file.begin() + 1090), Bytes(12, 0)) << "the 12 bytes after the table";
        EXPECT_EQ(Bytes(file.begin() + 1090, file.end()), Bytes(c.sizeImage, 0)) << "every pixel entry 0";
      }
    });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Each format saved over a file of two names is written into it, grown or
// cut to its length: every byte the same as a save to a new file, and the
// other name shows it too.
TEST(SaveAs, EveryFormatOverAHardLinkedFileGivesTheSameBytes) {
  Folder folder, sources;
  Picture picture = EightColours(37, 23);
  WriteBytes(sources / "source.bmp", Bmp24(picture));
  for (const Format& f : kFormats) {
    // Half of them longer than any save, so the file is cut as well as grown.
    WriteBytes(folder / (std::string("linked-") + f.name + ".bmp"), Bytes((&f - kFormats) % 2 ? 9000 : 100, 1));
    ASSERT_EQ(link((folder / (std::string("linked-") + f.name + ".bmp")).c_str(),
                   (folder / (std::string("other-") + f.name + ".bmp")).c_str()),
              0);
  }
  StartProgram();
  OpenFile(sources / "source.bmp");
  for (const Format& f : kFormats) {
    for (const char* kind : {"new-", "linked-"}) {
      std::string path = folder / (kind + std::string(f.name) + ".bmp");
      SaveFile(f.command, path);
      CloseBox(path, "Gravolin");
    }
    Then([&folder, &f] {
      SCOPED_TRACE(f.name);
      Bytes written = ReadBytes(folder / (std::string("new-") + f.name + ".bmp"));
      EXPECT_FALSE(written.empty());
      EXPECT_TRUE(ReadBytes(folder / (std::string("linked-") + f.name + ".bmp")) == written);
      EXPECT_TRUE(ReadBytes(folder / (std::string("other-") + f.name + ".bmp")) == written);
    });
  }
  Then([&folder] { EXPECT_EQ(folder.Names().size(), 3 * std::size(kFormats)) << "nothing else is left"; });
  EXPECT_EQ(RunUntilClosed(), 0);
}

class RoundTrip : public ::testing::TestWithParam<PictureCase> {};

// Each file saved is opened again through the dialog (the first picked by a
// double click in the list): the image is then what Pillow reads from the
// file, and the picture itself wherever the format keeps it.
TEST_P(RoundTrip, SaveThenOpenInEveryFormat) {
  if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (python3-pil) is not installed";
  Folder folder, decoded;
  Picture picture = GetParam().make(29, 17);
  std::string source = decoded / "source.bmp";
  WriteBytes(source, Bmp24(picture));
  StartProgram();
  static dibtest::RawImage read;
  std::vector<std::string> saved;
  for (size_t i = 0; i < std::size(kFormats); ++i) {
    const Format& f = kFormats[i];
    std::string name = std::string("trip-") + f.name + ".bmp";
    OpenFile(source);
    SaveFile(f.command, folder / name);
    ConfirmSaved(folder, folder / name, &saved);
    Then([&folder, &decoded, name] { read = DecodeWithPillow(decoded, {folder / name})[0]; });
    if (i == 0) {
      ChooseByMouse(IDM_OPEN);
      PickFromList("Open A File", folder.path, name);
    } else {
      OpenFile(folder / name);
    }
    Then([&picture, &f] {
      SCOPED_TRACE(std::string("format ") + f.name);
      ASSERT_EQ(int(app.imageWidth), picture.width);
      ASSERT_EQ(int(app.imageHeight), picture.height);
      ASSERT_EQ(read.width, picture.width);
      // Pillow and GDI widen 5- and 6-bit channels each with its own rounding.
      int tolerance = f.bits == 16 ? 1 : 0;
      int wrong = 0;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          uint32_t got = SurfaceRgb(x, y), want = read.At(x, y);
          for (int shift = 0; shift <= 16; shift += 8)
            if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) {
              if (++wrong <= 3) ADD_FAILURE() << "(" << x << ", " << y << ") " << Hex(got) << ", Pillow " << Hex(want);
              break;
            }
        }
      EXPECT_EQ(wrong, 0);
      if (Lossless(picture, f)) EXPECT_EQ(SurfaceDifference(picture), "");
      EXPECT_EQ(ViewDifference(), "");
    });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(SaveAs, RoundTrip,
                         ::testing::Values(PictureCase{"EightColours", EightColours},
                                           PictureCase{"ManyColours", ManyColours}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
