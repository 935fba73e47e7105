// Fonts behind HFONT. Every face name maps to the one dialog face the layer
// draws with (regular, or bold from weight 600), found through fontconfig and
// drawn through FreeType; characters it lacks come from the faces after it.
// Texts are code page 1251 bytes; each byte is one character.
#ifndef PLATFORM_GDI_FONT_H
#define PLATFORM_GDI_FONT_H

#include <cstdint>
#include <string>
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

// A face file: its path and the face's number inside it.
struct FaceFile {
  std::string path;
  int index = 0;
};
// The faces at each weight, best first; the same families in both lists.
struct FaceFiles {
  std::vector<FaceFile> regular, bold;
};
// Asks fontconfig, configured as the user has it (FONTCONFIG_FILE and the
// rest), for the dialog face and its stand-ins; Wine's font folder in the
// data folders (XDG_DATA_DIRS) is searched too. Empty when no face is
// installed at all.
FaceFiles FindFaceFiles();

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
