// TextOutA: anti-aliased glyphs blended into the DC's 0x00RRGGBB target.
#include "font.h"
#include "target_draw.h"

namespace gdi {
namespace {

// dst + (src - dst) * coverage, per channel, rounded.
inline uint32_t Blend(uint32_t dst, uint32_t src, unsigned coverage) {
  unsigned inverse = 255 - coverage;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    out |= uint32_t((s * coverage + d * inverse + 127) / 255) << shift;
  }
  return out;
}

void DrawGlyph(const DC& dc, const Glyph& glyph, long long originX, long long baseline, uint32_t color) {
  long long left = originX + glyph.left;
  long long top = baseline - glyph.top;
  RECT ink = {target::Clamp(left), target::Clamp(top), target::Clamp(left + glyph.width),
              target::Clamp(top + glyph.height)};
  target::ForEachPart(dc, ink, [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      const uint8_t* coverage = &glyph.coverage[size_t(y - ink.top) * size_t(glyph.width)];
      uint32_t* row = target::Row(dc, y);
      for (LONG x = part.left; x < part.right; ++x) {
        unsigned a = coverage[x - ink.left];
        if (a == 255) {
          row[x] = color;
        } else if (a != 0) {
          row[x] = Blend(row[x], color, a);
        }
      }
    }
  });
}

}  // namespace

// FIXME: lfItalic, lfUnderline, lfStrikeOut and lfEscapement are kept in the
// font but not drawn.
void DrawTextRun(DC& dc, Font* font, int x, int y, const char* text, int length) {
  TEXTMETRICA metrics;
  if (!GetFontMetrics(font, &metrics) || length <= 0) return;
  if (dc.bkMode == OPAQUE) {
    long long width = TextWidth(font, text, length);
    target::Fill(dc, target::FromLogical(dc, x, y, x + width, (long long)y + metrics.tmHeight),
                 target::PixelOf(dc.bkColor));
  }
  uint32_t color = target::PixelOf(dc.textColor);
  long long penX = (long long)x + dc.originX;
  long long baseline = (long long)y + dc.originY + metrics.tmAscent;
  for (int i = 0; i < length; ++i) {
    const Glyph* glyph = GetGlyph(font, (unsigned char)text[i]);
    if (!glyph) return;
    if (glyph->width > 0) DrawGlyph(dc, *glyph, penX, baseline, color);
    penX += glyph->advance;
  }
}

}  // namespace gdi

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || length < 0 || (!text && length > 0)) return FALSE;
  gdi::Font* font = gdi::FontOfDC(*record);
  TEXTMETRICA metrics;
  if (!gdi::GetFontMetrics(font, &metrics)) return FALSE;
  gdi::DrawTextRun(*record, font, x, y, text, length);
  return TRUE;
}
