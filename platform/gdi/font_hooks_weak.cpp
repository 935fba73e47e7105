// Placeholders for the font hooks, for builds without the text code: the
// strong definitions in text.cpp replace these at link time.
#include "gdi_internal.h"

namespace gdi {

__attribute__((weak)) void DestroyFont(Font*) {}
__attribute__((weak)) HFONT StockFont(int) { return nullptr; }
__attribute__((weak)) int GetFontObject(Font*, int, void*) { return 0; }

}  // namespace gdi
