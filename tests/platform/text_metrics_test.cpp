// Fonts: how LOGFONT heights map to metrics, extents, face and weight
// mapping, dialog base units, and font objects.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "handles.h"
#include <platform_test.h>
#include "pixel_target.h"

namespace {

TEXTMETRICA MetricsOf(HFONT font) {
  PixelTarget target(4, 4);
  target.Record().font = font;
  TEXTMETRICA metrics = {};
  EXPECT_TRUE(GetTextMetricsA(target.dc, &metrics));
  return metrics;
}

SIZE ExtentOf(HFONT font, const char* text) {
  PixelTarget target(4, 4);
  target.Record().font = font;
  SIZE size = {-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(target.dc, text, int(std::strlen(text)), &size));
  return size;
}

// Dialog base units as Win32 derives them from a dialog's font.
SIZE BaseUnitsOf(HFONT font) {
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent = ExtentOf(font, letters);
  return {(extent.cx / 26 + 1) / 2, MetricsOf(font).tmHeight};
}

class TextMetrics : public ::testing::Test {
 protected:
  HFONT MakeFont(int height, int weight = FW_NORMAL, const char* face = "MS Shell Dlg") {
    return keep(CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
  }
  Objects keep;
};

TEST_F(TextMetrics, EightPointDialogFontGivesBaseUnitsNearSixByThirteen) {
  HFONT font = MakeFont(-11);  // 8 points at 96 DPI
  SIZE units = BaseUnitsOf(font);
  EXPECT_GE(units.cx, 5);
  EXPECT_LE(units.cx, 7);
  EXPECT_GE(units.cy, 12);
  EXPECT_LE(units.cy, 14);
  TEXTMETRICA metrics = MetricsOf(font);
  EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11);
  EXPECT_GE(metrics.tmAveCharWidth, 5);
  EXPECT_LE(metrics.tmAveCharWidth, 7);
  EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
  EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
  EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
}

TEST_F(TextMetrics, HeightsMapAsWin32Does) {
  // lfHeight < 0 is the character height, > 0 the cell height, 0 the default -11.
  for (int height : {-8, -11, -13, -16, -24, -40}) {
    TEXTMETRICA metrics = MetricsOf(MakeFont(height));
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -height) << height;
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent) << height;
  }
  for (int height : {8, 12, 13, 16, 25, 40}) {
    TEXTMETRICA metrics = MetricsOf(MakeFont(height));
    EXPECT_EQ(metrics.tmHeight, height) << height;
    EXPECT_GT(metrics.tmAscent, metrics.tmDescent) << height;
  }
  TEXTMETRICA byDefault = MetricsOf(MakeFont(0));
  TEXTMETRICA eightPoint = MetricsOf(MakeFont(-11));
  EXPECT_EQ(byDefault.tmHeight, eightPoint.tmHeight);
  EXPECT_EQ(byDefault.tmAveCharWidth, eightPoint.tmAveCharWidth);
  EXPECT_LT(MetricsOf(MakeFont(-11)).tmHeight, MetricsOf(MakeFont(-22)).tmHeight);
}

TEST_F(TextMetrics, EveryFaceNameMapsToTheOneFace) {
  // Texts are as wide and as tall whatever the name: the dialog face's
  // 13-pixel cell at 8 points.
  const char* text = "Gravolin \xD4\xE0\xE9\xEB";
  SIZE reference = ExtentOf(MakeFont(-11), text);
  EXPECT_GT(reference.cx, 0);
  EXPECT_EQ(reference.cy, 13);
  for (const char* face : {"MS Shell Dlg 2", "ms shell dlg", "Tahoma", "MS Sans Serif", "Courier New", "",
                           "No such face"}) {
    SIZE size = ExtentOf(MakeFont(-11, FW_NORMAL, face), text);
    EXPECT_EQ(size.cx, reference.cx) << face;
    EXPECT_EQ(size.cy, reference.cy) << face;
  }
}

TEST_F(TextMetrics, TheShellDialogFaceHasTahomasMetricsAtEightPoints) {
  // Tahoma at 8 points on Win32: ascent 11, descent 2, internal leading 2, and
  // the 52 letters 6 pixels wide on average by the dialog rule, so dialog base
  // units 6 x 13.
  TEXTMETRICA metrics = MetricsOf(MakeFont(-11));
  EXPECT_EQ(metrics.tmHeight, 13);
  EXPECT_EQ(metrics.tmAscent, 11);
  EXPECT_EQ(metrics.tmDescent, 2);
  EXPECT_EQ(metrics.tmInternalLeading, 2);
  SIZE letters = ExtentOf(MakeFont(-11), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
}

TEST_F(TextMetrics, WeightFromSixHundredIsBold) {
  const char* text = "Bold text";
  int regular = ExtentOf(MakeFont(-11, FW_NORMAL), text).cx;
  EXPECT_EQ(ExtentOf(MakeFont(-11, 599), text).cx, regular);
  EXPECT_GT(ExtentOf(MakeFont(-11, 600), text).cx, regular);
  EXPECT_EQ(ExtentOf(MakeFont(-11, 600), text).cx, ExtentOf(MakeFont(-11, FW_BOLD), text).cx);
  EXPECT_EQ(MetricsOf(MakeFont(-11, FW_BOLD)).tmWeight, FW_BOLD);
}

TEST_F(TextMetrics, ExtentIsTheSumOfAdvancesAndTheCellHeight) {
  HFONT font = MakeFont(-11);
  SIZE a = ExtentOf(font, "A"), v = ExtentOf(font, "V"), av = ExtentOf(font, "AV");
  EXPECT_EQ(av.cx, a.cx + v.cx);  // no kerning, as GDI
  EXPECT_EQ(av.cy, MetricsOf(font).tmHeight);
  EXPECT_GT(ExtentOf(font, "WWW").cx, ExtentOf(font, "iii").cx);
  SIZE empty = ExtentOf(font, "");
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, MetricsOf(font).tmHeight);
}

TEST_F(TextMetrics, BadArgumentsFail) {
  PixelTarget target(4, 4);
  SIZE size;
  TEXTMETRICA metrics;
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
  EXPECT_FALSE(GetTextExtentPoint32A(target.dc, "a", 1, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32A(target.dc, "a", -1, &size));
  EXPECT_FALSE(GetTextExtentPoint32A(target.dc, nullptr, 1, &size));
  EXPECT_FALSE(GetTextMetricsA(nullptr, &metrics));
  EXPECT_FALSE(GetTextMetricsA(target.dc, nullptr));
  EXPECT_FALSE(GetTextMetricsA(reinterpret_cast<HDC>(MakeFont(-11)), &metrics));
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST_F(TextMetrics, StockFontsAreTheEightPointFace) {
  HFONT system = gdi::StockFont(SYSTEM_FONT);
  HFONT gui = gdi::StockFont(DEFAULT_GUI_FONT);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(gui, nullptr);
  EXPECT_NE(system, gui);
  EXPECT_EQ(gdi::StockFont(SYSTEM_FONT), system);
  EXPECT_EQ(gdi::StockFont(WHITE_BRUSH), nullptr);
  // Both are the 8-point dialog face, the system font under its own name.
  TEXTMETRICA eightPoint = MetricsOf(MakeFont(-11));
  for (HFONT font : {system, gui}) {
    EXPECT_EQ(MetricsOf(font).tmHeight, eightPoint.tmHeight);
    EXPECT_EQ(MetricsOf(font).tmAveCharWidth, eightPoint.tmAveCharWidth);
  }
  // A DC with no font selected draws with the system font.
  PixelTarget target(4, 4);
  TEXTMETRICA metrics;
  ASSERT_TRUE(GetTextMetricsA(target.dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, eightPoint.tmHeight);
  // Stock fonts survive destruction.
  gdi::DestroyFont(handles::As<gdi::Font>(gui, handles::Kind::Font));
  EXPECT_EQ(handles::KindOf(gui), handles::Kind::Font);
}

TEST_F(TextMetrics, FontObjectHoldsTheLogfont) {
  LOGFONTA in = {};
  in.lfHeight = -13;
  in.lfWeight = FW_BOLD;
  in.lfItalic = 1;
  in.lfCharSet = RUSSIAN_CHARSET;
  std::strcpy(in.lfFaceName, "Tahoma");
  HFONT font = keep(CreateFontIndirectA(&in));
  ASSERT_NE(font, nullptr);
  gdi::Font* record = handles::As<gdi::Font>(font, handles::Kind::Font);
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(gdi::GetFontObject(record, 0, nullptr), int(sizeof(LOGFONTA)));
  LOGFONTA out;
  std::memset(&out, 0x55, sizeof out);
  EXPECT_EQ(gdi::GetFontObject(record, sizeof out, &out), int(sizeof(LOGFONTA)));
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  LONG heightOnly = 0;
  EXPECT_EQ(gdi::GetFontObject(record, sizeof heightOnly, &heightOnly), int(sizeof heightOnly));
  EXPECT_EQ(heightOnly, -13);
  EXPECT_EQ(gdi::GetFontObject(nullptr, sizeof out, &out), 0);

  HFONT named = keep(CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg 2"));
  EXPECT_EQ(gdi::GetFontObject(handles::As<gdi::Font>(named, handles::Kind::Font), sizeof out, &out),
            int(sizeof(LOGFONTA)));
  EXPECT_EQ(out.lfHeight, -11);
  EXPECT_STREQ(out.lfFaceName, "MS Shell Dlg 2");
}

TEST_F(TextMetrics, DestroyedFontFallsBackToTheSystemFont) {
  HFONT big = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  PixelTarget target(4, 4);
  target.Record().font = big;
  TEXTMETRICA metrics;
  ASSERT_TRUE(GetTextMetricsA(target.dc, &metrics));
  int bigHeight = metrics.tmHeight;
  size_t fonts = platform_test::LiveHandles(platform_test::HandleKind::Font);
  gdi::DestroyFont(handles::As<gdi::Font>(big, handles::Kind::Font));
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Font), fonts - 1);
  EXPECT_EQ(handles::KindOf(big), handles::Kind::None);
  ASSERT_TRUE(GetTextMetricsA(target.dc, &metrics));
  EXPECT_LT(metrics.tmHeight, bigHeight);
}

}  // namespace
