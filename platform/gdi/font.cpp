// Fonts: the face files, sizes as Win32 maps LOGFONT heights, metrics as
// GetTextMetricsA reports them for TrueType fonts, and the glyph cache.
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "codepage.h"
#include "handles.h"

namespace gdi {

struct Strike {
  bool bold = false;
  FT_F26Dot6 emHeight = 0;  // 26.6 pixels
  FT_F26Dot6 emWidth = 0;
  LONG cellHeight = 0;      // lfHeight > 0 asks for this tmHeight exactly
  // One per face of the weight, made when a character first needs that face;
  // the first face's gives the metrics.
  std::vector<FT_Size> sizes;
  TEXTMETRICA metrics = {};
  bool loaded[256] = {};
  Glyph glyphs[256];
};

namespace {

// The default font: 8 points at 96 DPI, as "MS Shell Dlg" dialogs ask for it.
constexpr LONG kDefaultHeight = -11;
// Sizes past this are drawn at it: enough for any control, and it bounds the
// glyph cache.
constexpr double kMaxEm = 400.0;

struct Faces {
  FT_Library library = nullptr;
  bool loaded = false;
  std::vector<FT_Face> face[2];  // regular, bold: the dialog face, then its stand-ins
  std::vector<std::unique_ptr<Strike>> strikes;
  Font* stock[2] = {};   // SYSTEM_FONT, DEFAULT_GUI_FONT
};

// Never destroyed: stock fonts and strikes live as long as the process.
Faces& faces() {
  static Faces* instance = new Faces;
  return *instance;
}

void LoadFaces(Faces& f) {
  f.loaded = true;
  if (FT_Init_FreeType(&f.library) != 0) {
    f.library = nullptr;
    return;
  }
  FaceFiles files = FindFaceFiles();
  // Both lists name the same families in the same order; a family whose file
  // FreeType cannot read leaves both.
  for (size_t i = 0; i < files.regular.size() && i < files.bold.size(); ++i) {
    FT_Face regular = nullptr, bold = nullptr;
    if (FT_New_Face(f.library, files.regular[i].path.c_str(), files.regular[i].index, &regular) != 0) continue;
    if (FT_New_Face(f.library, files.bold[i].path.c_str(), files.bold[i].index, &bold) != 0) {
      FT_Done_Face(regular);
      continue;
    }
    f.face[0].push_back(regular);
    f.face[1].push_back(bold);
  }
}

const std::vector<FT_Face>& FacesOf(bool bold) {
  Faces& f = faces();
  if (!f.loaded) LoadFaces(f);
  return f.face[bold];
}

FT_Face Face(bool bold) {
  const std::vector<FT_Face>& list = FacesOf(bold);
  return list.empty() ? nullptr : list.front();
}

// The strike's size of its weight's face number `which`, made at the
// strike's em on first use; null when FreeType refuses it.
FT_Size SizeOf(Strike* strike, size_t which) {
  const std::vector<FT_Face>& list = FacesOf(strike->bold);
  if (which >= list.size()) return nullptr;
  if (strike->sizes.size() < list.size()) strike->sizes.resize(list.size(), nullptr);
  FT_Size& size = strike->sizes[which];
  if (size) return size;
  FT_Size made = nullptr;
  if (FT_New_Size(list[which], &made) != 0) return nullptr;
  FT_Activate_Size(made);
  if (FT_Set_Char_Size(list[which], strike->emWidth, strike->emHeight, 72, 72) != 0) {
    FT_Done_Size(made);
    return nullptr;
  }
  size = made;
  return size;
}

LONG Round(double value) { return LONG(std::lround(value)); }

// Win32 metrics of a TrueType font: ascent and descent are the OS/2 table's
// usWinAscent and usWinDescent scaled and rounded, as Wine gives them for its
// Tahoma at every character height (its VDMX table is not consulted there);
// the internal leading is the cell less the em; the external leading is what
// the hhea line gap adds beyond the cell; the average width is OS/2
// xAvgCharWidth.
void ComputeMetrics(FT_Face face, Strike* strike, double emPixels, double widthPixels) {
  TEXTMETRICA& tm = strike->metrics;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double winAscent = os2 ? os2->usWinAscent : face->ascender;
  double winDescent = os2 ? os2->usWinDescent : -face->descender;
  double scale = emPixels / upem;
  double scaleX = widthPixels / upem;

  tm.tmAscent = Round(winAscent * scale);
  if (strike->cellHeight > 0) {
    tm.tmDescent = strike->cellHeight - tm.tmAscent;
  } else {
    tm.tmDescent = Round(winDescent * scale);
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - Round(emPixels));
  double lineGap = 0;
  if (hhea) lineGap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
  tm.tmExternalLeading = std::max<LONG>(0, Round(lineGap * scale));
  double average = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
  tm.tmAveCharWidth = std::max<LONG>(1, Round(average * scaleX));
  tm.tmMaxCharWidth = Round((hhea ? hhea->advance_Width_Max : face->max_advance_width) * scaleX);
  tm.tmWeight = strike->bold ? FW_BOLD : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  // TMPF_FIXED_PITCH set means variable pitch; vector, TrueType, FF_SWISS.
  tm.tmPitchAndFamily = 0x01 | 0x02 | 0x04 | 0x20;
  tm.tmCharSet = RUSSIAN_CHARSET;
}

// The strike for a LOGFONT: lfHeight < 0 is the character (em) height,
// lfHeight > 0 the cell height (ascent + descent), 0 the default size;
// lfWidth > 0 the average character width.
Strike* StrikeFor(const LOGFONTA& logfont) {
  bool bold = logfont.lfWeight >= 600;
  FT_Face face = Face(bold);
  if (!face) return nullptr;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double cellUnits = os2 ? double(os2->usWinAscent) + os2->usWinDescent : double(face->height);
  if (cellUnits <= 0) cellUnits = upem;

  long long height = logfont.lfHeight == 0 ? kDefaultHeight : logfont.lfHeight;
  double em;
  LONG cellHeight = 0;
  if (height < 0) {
    em = std::min<double>(double(-height), kMaxEm);
  } else {
    em = std::min<double>(double(height) * upem / cellUnits, kMaxEm);
    if (em < kMaxEm) cellHeight = LONG(height);
  }
  double width = em;
  if (logfont.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0) {
    width = std::min<double>(double(logfont.lfWidth) * upem / os2->xAvgCharWidth, kMaxEm);
  }
  FT_F26Dot6 emHeight = std::max<FT_F26Dot6>(64, FT_F26Dot6(std::lround(em * 64)));
  FT_F26Dot6 emWidth = std::max<FT_F26Dot6>(64, FT_F26Dot6(std::lround(width * 64)));

  Faces& f = faces();
  for (auto& strike : f.strikes) {
    if (strike->bold == bold && strike->emHeight == emHeight && strike->emWidth == emWidth &&
        strike->cellHeight == cellHeight) {
      return strike.get();
    }
  }
  auto strike = std::make_unique<Strike>();
  strike->bold = bold;
  strike->emHeight = emHeight;
  strike->emWidth = emWidth;
  strike->cellHeight = cellHeight;
  if (!SizeOf(strike.get(), 0)) return nullptr;
  ComputeMetrics(face, strike.get(), emHeight / 64.0, emWidth / 64.0);
  f.strikes.push_back(std::move(strike));
  return f.strikes.back().get();
}

void LoadGlyph(Strike* strike, unsigned char character) {
  Glyph& glyph = strike->glyphs[character];
  strike->loaded[character] = true;
  // The first face that has the character draws it, as Win32 links fonts;
  // when none has it, the dialog face's missing-character box shows.
  const std::vector<FT_Face>& list = FacesOf(strike->bold);
  char32_t code = codepage::ToUnicode(character);
  size_t which = 0;
  FT_UInt index = 0;
  for (size_t i = 0; i < list.size() && !index; ++i) {
    index = FT_Get_Char_Index(list[i], code);
    if (index) which = i;
  }
  FT_Size size = SizeOf(strike, which);
  if (!size) return;
  FT_Face face = list[which];
  FT_Activate_Size(size);
  // The face's own bitmaps where it has them at this size (Wine's Tahoma does
  // from 8 to 16 pixels, as Wine draws it); outlines elsewhere, hinted for
  // the monochrome grid in both directions, as GDI hints, so stems land on
  // whole pixels, then rendered anti-aliased. The advance comes from the
  // same glyph, so text is as wide as it is measured.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  glyph.advance = int((slot->advance.x + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer) return;
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = int(bitmap.width);
  glyph.height = int(bitmap.rows);
  glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
  int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    if (bitmap.pitch < 0) row = bitmap.buffer + ptrdiff_t(glyph.height - 1 - y) * -bitmap.pitch;
    uint8_t* out = &glyph.coverage[size_t(y) * size_t(glyph.width)];
    for (int x = 0; x < glyph.width; ++x) {
      if (mono) {
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        out[x] = uint8_t(levels == 255 ? row[x] : row[x] * 255 / levels);
      }
    }
  }
}

HFONT Register(Font* font) {
  font->strike = StrikeFor(font->logfont);
  font->handle = static_cast<HFONT>(handles::Add(handles::Kind::Font, font));
  if (!font->handle) {
    delete font;
    return nullptr;
  }
  return font->handle;
}

Font* MakeStockFont(const char* faceName) {
  Font* font = new Font;
  font->logfont.lfHeight = kDefaultHeight;
  font->logfont.lfWeight = FW_NORMAL;
  font->logfont.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(font->logfont.lfFaceName, faceName, LF_FACESIZE - 1);
  font->stock = true;
  return Register(font) ? font : nullptr;
}

}  // namespace

Font* LookupFont(HFONT font) { return handles::As<Font>(font, handles::Kind::Font); }

HFONT StockFont(int index) {
  int slot;
  const char* faceName;
  if (index == SYSTEM_FONT) {
    slot = 0;
    faceName = "System";
  } else if (index == DEFAULT_GUI_FONT) {
    slot = 1;
    faceName = "MS Shell Dlg";
  } else {
    return nullptr;
  }
  Faces& f = faces();
  if (!f.stock[slot]) f.stock[slot] = MakeStockFont(faceName);
  return f.stock[slot] ? f.stock[slot]->handle : nullptr;
}

Font* FontOfDC(const DC& dc) {
  if (Font* font = LookupFont(dc.font)) return font;
  return LookupFont(StockFont(SYSTEM_FONT));
}

void DestroyFont(Font* font) {
  if (!font || font->stock) return;
  handles::Remove(font->handle);
  delete font;
}

int GetFontObject(Font* font, int size, void* buffer) {
  if (!font) return 0;
  if (!buffer) return int(sizeof(LOGFONTA));
  if (size <= 0) return 0;
  size_t bytes = std::min(size_t(size), sizeof(LOGFONTA));
  std::memcpy(buffer, &font->logfont, bytes);
  return int(bytes);
}

bool GetFontMetrics(Font* font, TEXTMETRICA* metrics) {
  if (!font || !font->strike) return false;
  *metrics = font->strike->metrics;
  metrics->tmItalic = font->logfont.lfItalic ? 1 : 0;
  metrics->tmUnderlined = font->logfont.lfUnderline ? 1 : 0;
  metrics->tmStruckOut = font->logfont.lfStrikeOut ? 1 : 0;
  return true;
}

const Glyph* GetGlyph(Font* font, unsigned char character) {
  if (!font || !font->strike) return nullptr;
  Strike* strike = font->strike;
  if (!strike->loaded[character]) LoadGlyph(strike, character);
  return &strike->glyphs[character];
}

int TextWidth(Font* font, const char* text, int length) {
  int width = 0;
  for (int i = 0; i < length; ++i) {
    const Glyph* glyph = GetGlyph(font, (unsigned char)text[i]);
    if (!glyph) return 0;
    width += glyph->advance;
  }
  return width;
}

}  // namespace gdi

HFONT CreateFontIndirectA(const LOGFONTA* logfont) {
  if (!logfont) return nullptr;
  gdi::Font* font = new gdi::Font;
  font->logfont = *logfont;
  font->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return gdi::Register(font);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA logfont = {};
  logfont.lfHeight = height;
  logfont.lfWidth = width;
  logfont.lfEscapement = escapement;
  logfont.lfOrientation = orientation;
  logfont.lfWeight = weight;
  logfont.lfItalic = BYTE(italic);
  logfont.lfUnderline = BYTE(underline);
  logfont.lfStrikeOut = BYTE(strikeOut);
  logfont.lfCharSet = BYTE(charSet);
  logfont.lfOutPrecision = BYTE(outPrecision);
  logfont.lfClipPrecision = BYTE(clipPrecision);
  logfont.lfQuality = BYTE(quality);
  logfont.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (faceName) std::strncpy(logfont.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logfont);
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !metrics) return FALSE;
  return gdi::GetFontMetrics(gdi::FontOfDC(*record), metrics) ? TRUE : FALSE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !size || length < 0 || (!text && length > 0)) return FALSE;
  gdi::Font* font = gdi::FontOfDC(*record);
  TEXTMETRICA metrics;
  if (!gdi::GetFontMetrics(font, &metrics)) return FALSE;
  size->cx = gdi::TextWidth(font, text, length);
  size->cy = metrics.tmHeight;
  return TRUE;
}
