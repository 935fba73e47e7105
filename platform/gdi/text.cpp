// TextOutA: anti-aliased glyphs blended into the DC's 0x00RRGGBB target.
#include "gdi_canvas.h"
#include "font.h"

#include <algorithm>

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

// Blends glyph's ink with its origin at logical (originX, baseline).
void DrawGlyph(const Canvas& canvas, const Glyph& glyph, Coord originX, Coord baseline, uint32_t color) {
  const Coord left = originX + glyph.left, top = baseline - glyph.top;
  const Coord first = std::max(top, canvas.top), end = std::min(top + glyph.height, canvas.bottom);
  for (Coord y = first; y < end; ++y) {
    const uint8_t* coverage = &glyph.coverage[size_t(y - top) * size_t(glyph.width)];
    ForEachPiece(canvas, y, left, left + glyph.width, [&](const Piece& piece) {
      const uint8_t* ink = coverage + (piece.x - left);
      for (int i = 0; i < piece.count; ++i) {
        if (ink[i] == 255) {
          piece.pixels[i] = color;
        } else if (ink[i] != 0) {
          piece.pixels[i] = Blend(piece.pixels[i], color, ink[i]);
        }
      }
    });
  }
}

}  // namespace

// FIXME: lfItalic, lfUnderline, lfStrikeOut and lfEscapement are kept in the
// font but not drawn.
void DrawTextRun(DC& dc, Font* font, int x, int y, const char* text, int length) {
  TEXTMETRICA metrics;
  Canvas canvas;
  if (!GetFontMetrics(font, &metrics) || length <= 0 || !CanvasFor(dc, &canvas)) return;
  // Text ignores the mix mode, as on Win32.
  if (dc.bkMode == OPAQUE)
    FillBox(canvas, x, y, Coord(x) + TextWidth(font, text, length), Coord(y) + metrics.tmHeight,
            SolidInk(dc.bkColor, R2_COPYPEN));
  uint32_t color = PixelFromColor(dc.textColor);
  Coord penX = x;
  Coord baseline = Coord(y) + metrics.tmAscent;
  for (int i = 0; i < length; ++i) {
    const Glyph* glyph = GetGlyph(font, (unsigned char)text[i]);
    if (!glyph) return;
    if (glyph->width > 0) DrawGlyph(canvas, *glyph, penX, baseline, color);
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
