// Fonts behind HFONT. Every face name maps to the one TrueType face the layer
// carries (regular, or bold from weight 600), drawn through FreeType.
// Texts are code page 1251 bytes; each byte is one character.
#ifndef PLATFORM_GDI_FONT_H
#define PLATFORM_GDI_FONT_H

#include <cstdint>
#include <vector>

#include "gdi_internal.h"

namespace gdi {

// One character at one size: its advance and its anti-aliased ink.
struct Glyph {
  int advance = 0;  // pixels from this character's origin to the next one's
  int left = 0;     // ink's left edge, from the origin
  int top = 0;      // ink's top row, in pixels above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, 0 (none) .. 255 (full)
};

struct Strike;  // the face at one size, with its glyph cache (gdi/font.cpp)

struct Font {
  HFONT handle = nullptr;
  LOGFONTA logfont = {};
  Strike* strike = nullptr;  // shared by every font of the same size and weight
  bool stock = false;
};

Font* LookupFont(HFONT font);
// The font text drawn in dc uses: the selected one, or the system font when
// none is selected or it has been deleted.
Font* FontOfDC(const DC& dc);

// False when the face could not be loaded.
bool GetFontMetrics(Font* font, TEXTMETRICA* metrics);
// The glyph of a 1251 byte; null when the face could not be loaded.
const Glyph* GetGlyph(Font* font, unsigned char character);
// Width of a 1251 text in pixels: the sum of its advances (GDI does not kern).
int TextWidth(Font* font, const char* text, int length);

// Draws a 1251 text with the top-left of its character cell at logical (x, y),
// in the DC's text colour, over a box in its background colour when its
// background mode is OPAQUE. Clipped to the DC.
void DrawTextRun(DC& dc, Font* font, int x, int y, const char* text, int length);

}  // namespace gdi

#endif
