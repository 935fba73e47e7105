// The resource reader: finding resources in the linked .res, dialog and menu
// templates, icon and cursor images, and corrupt files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "res_builder.h"
#include "resources.h"

extern "C" const unsigned char PlatformResourceData[];
extern "C" const unsigned long PlatformResourceSize;

namespace {

using resources::DialogItem;
using resources::DialogTemplate;
using resources::MenuTemplateItem;
using testres::Bytes;

// Switches the reader to a .res of the test's own for the test's duration.
struct ImageScope {
  explicit ImageScope(const Bytes& bytes) { resources::UseImage(bytes.data(), bytes.size()); }
  ~ImageScope() { resources::UseEmbedded(); }
};

TEST(ResourceFind, OrdinalsStringNamesAndNumberText) {
  struct Case {
    const char* type;
    const char* name;
    bool found;
  } cases[] = {
      {RT_MENU, MAKEINTRESOURCEA(100), true},
      {RT_MENU, "#100", true},
      {RT_MENU, MAKEINTRESOURCEA(101), false},
      {RT_DIALOG, MAKEINTRESOURCEA(100), false},  // right name, wrong type
      {RT_DIALOG, "NAMED_DIALOG", true},
      {RT_DIALOG, "named_dialog", true},          // names match without regard to case
      {RT_DIALOG, "Named_Dialo", false},
      {RT_DIALOG, "#200", true},
      {RT_DIALOG, "#20x", false},
      {"#5", "Bare", true},
  };
  for (const Case& c : cases) {
    resources::Data data;
    EXPECT_EQ(resources::Find(c.type, c.name, &data), c.found)
        << (IS_INTRESOURCE(c.name) ? std::to_string(uintptr_t(c.name)) : std::string(c.name));
    if (c.found) {
      EXPECT_NE(data.bytes, nullptr);
      EXPECT_GT(data.size, 0u);
      EXPECT_EQ(data.language, 1033);
    }
  }
}

TEST(ResourceFind, NoResourcesFindsNothing) {
  resources::UseImage(nullptr, 0);
  resources::Data data;
  EXPECT_FALSE(resources::Find(RT_MENU, MAKEINTRESOURCEA(100), &data));
  resources::UseEmbedded();
  EXPECT_TRUE(resources::Find(RT_MENU, MAKEINTRESOURCEA(100), &data));
}

void ExpectItem(const DialogItem& item, int id, const char* className, const char* text, uint32_t style,
                uint32_t exStyle, int x, int y, int cx, int cy) {
  SCOPED_TRACE(text);
  EXPECT_EQ(item.id, id);
  EXPECT_STRCASEEQ(item.className.c_str(), className);
  EXPECT_EQ(item.text, text);
  EXPECT_EQ(item.style, style);
  EXPECT_EQ(item.exStyle, exStyle);
  EXPECT_EQ(item.x, x);
  EXPECT_EQ(item.y, y);
  EXPECT_EQ(item.cx, cx);
  EXPECT_EQ(item.cy, cy);
}

TEST(ResourceDialog, ExtendedTemplateWithEveryClassForm) {
  DialogTemplate t;
  ASSERT_TRUE(resources::LoadDialog(MAKEINTRESOURCEA(200), &t));
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(t.style, 0x80C800C8u);
  EXPECT_EQ(t.exStyle, 0x1u);
  EXPECT_EQ(t.x, 10);
  EXPECT_EQ(t.y, 20);
  EXPECT_EQ(t.cx, 120);
  EXPECT_EQ(t.cy, 80);
  EXPECT_EQ(t.caption, "\xCF\xF0\xEE\xE1\xE0");
  EXPECT_EQ(t.menuOrdinal, 100);
  EXPECT_EQ(t.classOrdinal, -1);
  EXPECT_TRUE(t.className.empty());
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 9);
  EXPECT_EQ(t.weight, 700);
  EXPECT_TRUE(t.italic);
  EXPECT_EQ(t.charset, 204);
  EXPECT_EQ(t.face, "MS Shell Dlg");
  ASSERT_EQ(t.items.size(), 8u);
  // Keyword statements store the predefined classes as ordinals 0x80..0x85.
  const char* predefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.items[i].className, predefined[i]) << i;
  ExpectItem(t.items[0], 1, "Button", "&\xC4\xE0", 0x50010000, 0, 5, 6, 50, 14);
  ExpectItem(t.items[2], -1, "Static", "\xCC\xE5\xF2\xEA\xE0", 0x50020000, 0, 5, 40, 30, 8);
  ExpectItem(t.items[6], 3004, "SysTabControl32", "", 0x50000000, 0, 0, 0, 20, 20);
  ExpectItem(t.items[7], 3005, "msctls_updown32", "\xD8\xE0\xE3", 0x50000026, 0x200, 1, 2, 3, 4);
  EXPECT_EQ(t.items[7].helpId, 77u);
  EXPECT_EQ(t.items[1].id, 3000);
  EXPECT_EQ(t.items[5].id, 3003);
  for (const DialogItem& item : t.items) EXPECT_TRUE(item.creationData.empty());
}

TEST(ResourceDialog, PlainTemplateAndEmptyTemplate) {
  DialogTemplate t;
  ASSERT_TRUE(resources::LoadDialog("Named_Dialog", &t));
  EXPECT_FALSE(t.extended);
  EXPECT_EQ(t.style, 0x80C80040u);
  EXPECT_EQ(t.caption, "Plain");
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.face, "MS Sans Serif");
  ASSERT_EQ(t.items.size(), 2u);
  ExpectItem(t.items[0], 1, "Button", "OK", 0x50010001, 0, 4, 4, 40, 14);
  // A plain template keeps a 16-bit id, read as signed like the extended one.
  ExpectItem(t.items[1], -2, "Static", "", 0x50000007, 0, 4, 20, 10, 10);

  ASSERT_TRUE(resources::LoadDialog("BARE", &t));
  EXPECT_TRUE(t.extended);
  EXPECT_FALSE(t.hasFont);
  EXPECT_TRUE(t.items.empty());
  EXPECT_EQ(t.cx, 30);
}

// Flattens a menu template as "flags id text" lines, popups indented.
void Flatten(const std::vector<MenuTemplateItem>& items, int depth, std::string* out) {
  for (const MenuTemplateItem& item : items) {
    char line[160];
    snprintf(line, sizeof line, "%*s%04x %u %s\n", depth * 2, "", item.flags, item.id, item.text.c_str());
    *out += line;
    Flatten(item.items, depth + 1, out);
  }
}

std::string LoadFlatMenu(int id) {
  resources::Data data;
  std::vector<MenuTemplateItem> items;
  if (!resources::Find(RT_MENU, MAKEINTRESOURCEA(id), &data) || !resources::ParseMenu(data.bytes, data.size, &items))
    return "(none)";
  std::string out;
  Flatten(items, 0, &out);
  return out;
}

TEST(ResourceMenu, StandardTemplateMarksSeparators) {
  EXPECT_EQ(LoadFlatMenu(100),
            "0010 0 &File\n"
            "  0000 101 &Open\n"
            "  0800 0 \n"
            "  0000 102 E&xit\n");
}

TEST(ResourceMenu, ExtendedTemplateTypesAndStates) {
  EXPECT_EQ(LoadFlatMenu(300),
            "0010 301 &\xD4\xE0\xE9\xEB\n"
            "  0000 302 &\xCE\xF2\xEA\xF0\xFB\xF2\xFC\n"
            "  0800 0 \n"
            "  0008 303 \xC2\xFB\xE1\xF0\xE0\xED\xEE\n"
            "  0003 304 \xD1\xE5\xF0\xEE\xE5\n"
            "  0010 305 \xC5\xF9\xB8\n"
            "    0000 306 \xC3\xEB\xF3\xE1\xEE\xEA\xEE\n"
            "0000 307 \xD1\xEF\xF0\xE0\xE2\xEA\xE0\n");
}

TEST(ResourceMenu, MalformedTemplatesFail) {
  auto parse = [](const Bytes& b) {
    std::vector<MenuTemplateItem> items;
    bool ok = resources::ParseMenu(b.data(), b.size(), &items);
    EXPECT_TRUE(ok || items.empty());
    return ok;
  };
  Bytes header = {0, 0, 0, 0};
  Bytes noEnd = header;  // one item without MF_END and nothing after it
  testres::PutWord(noEnd, 0);
  testres::PutWord(noEnd, 5);
  testres::PutWord(noEnd, 'A');
  testres::PutWord(noEnd, 0);
  Bytes unterminated = header;  // text runs off the end
  testres::PutWord(unterminated, MF_END);
  testres::PutWord(unterminated, 5);
  testres::PutWord(unterminated, 'A');
  Bytes deep = header;  // popups nested far deeper than any menu
  for (int i = 0; i < 200; ++i) {
    testres::PutWord(deep, MF_POPUP | MF_END);
    testres::PutWord(deep, 0);
  }
  Bytes badVersion = {7, 0, 0, 0, 0x80, 0, 1, 0, 0, 0};
  Bytes offsetPastEnd = {0, 0, 0xFF, 0x7F};
  EXPECT_FALSE(parse(noEnd));
  EXPECT_FALSE(parse(unterminated));
  EXPECT_FALSE(parse(deep));
  EXPECT_FALSE(parse(badVersion));
  EXPECT_FALSE(parse(offsetPastEnd));
  EXPECT_FALSE(parse(Bytes{0}));
  EXPECT_TRUE(parse(header));  // an empty menu
}

TEST(ResourceDialog, MalformedTemplatesFail) {
  resources::Data data;
  ASSERT_TRUE(resources::Find(RT_DIALOG, MAKEINTRESOURCEA(200), &data));
  Bytes good(data.bytes, data.bytes + data.size);
  DialogTemplate t;
  // Every truncation of a valid template fails cleanly (the last item's
  // trailing creation-data word is the final byte pair).
  for (size_t n = 0; n < good.size() - 1; ++n) {
    Bytes cut(good.begin(), good.begin() + n);
    EXPECT_FALSE(resources::ParseDialog(cut.data(), cut.size(), &t)) << n;
  }
  EXPECT_TRUE(resources::ParseDialog(good.data(), good.size(), &t));
  // A count of items larger than the data holds.
  Bytes many = good;
  many[16] = 0xFF;
  many[17] = 0xFF;
  EXPECT_FALSE(resources::ParseDialog(many.data(), many.size(), &t));
  EXPECT_FALSE(resources::ParseDialog(nullptr, 100, &t));
}

TEST(ResourceFile, CorruptFilesNeverCrash) {
  Bytes good(PlatformResourceData, PlatformResourceData + PlatformResourceSize);
  auto exercise = [](const Bytes& bytes) {
    ImageScope scope(bytes);
    DialogTemplate t;
    resources::LoadDialog(MAKEINTRESOURCEA(200), &t);
    resources::LoadDialog("NAMED_DIALOG", &t);
    cursors::Cursor c;
    resources::LoadCursorResource(MAKEINTRESOURCEA(1), &c);
    for (int id : {100, 300}) {
      HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
      if (menu) DestroyMenu(menu);
    }
  };
  for (size_t n = 0; n <= good.size(); n += 3) exercise(Bytes(good.begin(), good.begin() + n));
  // Deterministic byte damage all over the file.
  uint32_t seed = 12345;
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = good;
    for (int k = 0; k < 4; ++k) {
      seed = seed * 1103515245u + 12345u;
      damaged[(seed >> 8) % damaged.size()] ^= uint8_t(1u << ((seed >> 4) % 8));
    }
    exercise(damaged);
  }
  // Header and data sizes that point past the end.
  Bytes bigData = good;
  bigData[32] = 0xFF, bigData[33] = 0xFF, bigData[34] = 0xFF, bigData[35] = 0x7F;
  exercise(bigData);
  Bytes bigHeader = good;
  bigHeader[36] = 0xFF, bigHeader[37] = 0xFF, bigHeader[38] = 0xFF, bigHeader[39] = 0xFF;
  exercise(bigHeader);
}

TEST(ResourceFile, EntriesAfterABrokenOneAreNotFound) {
  testres::ResFile file;
  file.Add(4, 1, Bytes{0, 0, 0, 0});
  size_t second = file.bytes.size();
  file.Add(4, 2, Bytes{0, 0, 0, 0});
  file.bytes[second] = 0xF0;  // the second entry's data runs past the end
  file.Add(4, 3, Bytes{0, 0, 0, 0});
  ImageScope scope(file.bytes);
  resources::Data data;
  EXPECT_TRUE(resources::Find(RT_MENU, MAKEINTRESOURCEA(1), &data));
  EXPECT_FALSE(resources::Find(RT_MENU, MAKEINTRESOURCEA(2), &data));
  EXPECT_FALSE(resources::Find(RT_MENU, MAKEINTRESOURCEA(3), &data));
}

// Icon images decode to 0xAARRGGBB: opaque where the AND mask is clear,
// transparent over black, inverting over a colour.
TEST(ResourceIconImage, EveryDepthAndMaskCombination) {
  const uint32_t kInvert = 0x01000000;
  std::vector<uint32_t> mono = {0x000000, 0xFFFFFF};
  std::vector<uint32_t> sixteen(16, 0);
  sixteen[9] = 0xFF0000;
  sixteen[12] = 0x0000FF;
  std::vector<uint32_t> many(256, 0);
  many[200] = 0x00C864;
  struct Case {
    const char* name;
    int bits;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> xorValues;  // 2x2, top-down
    std::vector<int> andBits;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"1 bit", 1, mono, {0, 1, 0, 1}, {0, 0, 1, 1}, {0xFF000000, 0xFFFFFFFF, 0, kInvert}},
      {"4 bits", 4, sixteen, {9, 12, 0, 9}, {0, 0, 1, 1}, {0xFFFF0000, 0xFF0000FF, 0, kInvert}},
      {"8 bits", 8, many, {200, 0, 200, 0}, {0, 0, 1, 1}, {0xFF00C864, 0xFF000000, kInvert, 0}},
      {"24 bits", 24, {}, {0x123456, 0, 0, 0xABCDEF}, {0, 0, 1, 0}, {0xFF123456, 0xFF000000, 0, 0xFFABCDEF}},
      {"32 bits, alpha", 32, {}, {0x80112233, 0, 0xFF010203, 0x01000000}, {1, 1, 1, 1},
       {0x80112233, 0, 0xFF010203, 0x01000000}},
      {"32 bits, no alpha", 32, {}, {0x112233, 0, 0x445566, 0}, {0, 1, 0, 0},
       {0xFF112233, 0, 0xFF445566, 0xFF000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes image = testres::IconImage(2, 2, c.bits, c.palette, c.xorValues, c.andBits);
    cursors::Cursor out;
    ASSERT_TRUE(resources::DecodeIconImage(image.data(), image.size(), false, &out));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, c.expected);
  }
}

TEST(ResourceIconImage, CursorHotspotAndRowOrder) {
  // A 3x2 cursor: the top row black, the bottom row white.
  Bytes image = testres::IconImage(3, 2, 1, {0, 0xFFFFFF}, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, true, 2, 1);
  cursors::Cursor out;
  ASSERT_TRUE(resources::DecodeIconImage(image.data(), image.size(), true, &out));
  EXPECT_EQ(out.hotX, 2);
  EXPECT_EQ(out.hotY, 1);
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                                               0xFFFFFFFF}));
}

TEST(ResourceIconImage, MalformedImagesFail) {
  Bytes good = testres::IconImage(2, 2, 4, std::vector<uint32_t>(16, 0), {1, 2, 3, 4}, {0, 0, 0, 0});
  auto with = [&](size_t offset, uint32_t value, int bytes) {
    Bytes b = good;
    for (int i = 0; i < bytes; ++i) b[offset + i] = uint8_t(value >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    Bytes image;
  } cases[] = {
      {"core header", with(0, 12, 4)},
      {"header past the end", with(0, 4000, 4)},
      {"width 0", with(4, 0, 4)},
      {"negative width", with(4, 0xFFFFFFFE, 4)},
      {"width 1000", with(4, 1000, 4)},
      {"height 0", with(8, 0, 4)},
      {"height 1 (no image row)", with(8, 1, 4)},
      {"top-down", with(8, 0xFFFFFFFC, 4)},
      {"16 bits", with(14, 16, 2)},
      {"RLE", with(16, 2, 4)},
      {"more colours than the depth allows", with(32, 17, 4)},
      {"no AND mask", Bytes(good.begin(), good.end() - 8)},
      {"pixels cut", Bytes(good.begin(), good.begin() + 40 + 64 + 4)},
      {"header cut", Bytes(good.begin(), good.begin() + 20)},
  };
  for (const Case& c : cases) {
    cursors::Cursor out;
    EXPECT_FALSE(resources::DecodeIconImage(c.image.data(), c.image.size(), false, &out)) << c.name;
  }
  cursors::Cursor out;
  EXPECT_TRUE(resources::DecodeIconImage(good.data(), good.size(), false, &out));
}

TEST(ResourceIconGroup, PicksTheImageClosestTo32) {
  testres::ResFile file;
  std::vector<uint32_t> mono = {0, 0xFFFFFF};
  file.Add(1, 1, testres::IconImage(16, 16, 1, mono, std::vector<uint32_t>(256, 0), std::vector<int>(256, 0), true));
  file.Add(1, 2, testres::IconImage(32, 32, 1, mono, std::vector<uint32_t>(1024, 1), std::vector<int>(1024, 0), true,
                                    5, 6));
  file.Add(12, 7, testres::Group(true, {{16, 16, 1, 1}, {32, 32, 1, 2}}));
  file.Add(3, 1, testres::IconImage(48, 48, 4, std::vector<uint32_t>(16, 0), std::vector<uint32_t>(2304, 0),
                                    std::vector<int>(2304, 0)));
  file.Add(14, 0, testres::Group(false, {{48, 48, 4, 1}, {32, 32, 4, 9}}), "APP");
  ImageScope scope(file.bytes);
  cursors::Cursor c;
  ASSERT_TRUE(resources::LoadCursorResource(MAKEINTRESOURCEA(7), &c));
  EXPECT_EQ(c.width, 32);
  EXPECT_EQ(c.hotX, 5);
  EXPECT_EQ(c.hotY, 6);
  EXPECT_EQ(c.pixels[0], 0xFFFFFFFFu);
  // The icon group's 32x32 image (id 9) is missing: the load fails rather
  // than falling back to another image.
  EXPECT_FALSE(resources::LoadIconResource("app", &c));
  EXPECT_FALSE(resources::LoadIconResource(MAKEINTRESOURCEA(7), &c));  // a cursor group is no icon group
}

}  // namespace
