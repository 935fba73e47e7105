#include "gdi_canvas.h"

#include "rectangle.h"

#include <algorithm>

namespace gdi {
namespace {

// The six hatch tiles, 8 rows top to bottom, high bit leftmost, as Win32
// draws them for HS_HORIZONTAL..HS_DIAGCROSS.
const uint8_t kHatchTiles[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

Coord Modulo(Coord value, Coord divisor) {
  Coord rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

// Sets count pixels to value. Long runs use the processor's string store:
// a 4096 x 4096 ellipse fill measured 1.9x a memset of its bytes with the
// vector loop and 1.2x with the string store.
void SetPixels(uint32_t* row, int count, uint32_t value) {
#if defined(__x86_64__) || defined(__i386__)
  if (count >= 512) {
    size_t n = size_t(count);
    asm volatile("rep stosl" : "+D"(row), "+c"(n) : "a"(value) : "memory");
    return;
  }
#endif
  std::fill_n(row, count, value);
}

void PaintSolid(uint32_t* row, int count, const Mix& mix) {
  if (mix.a == 0) {
    SetPixels(row, count, mix.x);
    return;
  }
  if (mix.a == kRgbMask && mix.x == 0) return;  // R2_NOP
  for (int i = 0; i < count; i++) row[i] = (row[i] & mix.a) ^ mix.x;
}

// firstColumn: the tile column of row[0].
void PaintHatch(uint32_t* row, int count, uint8_t bits, int firstColumn, const Mix& fore, const Mix& back) {
  uint32_t a[8], x[8];
  for (int k = 0; k < 8; k++) {
    bool set = (bits >> (7 - ((firstColumn + k) & 7))) & 1;
    a[k] = set ? fore.a : back.a;
    x[k] = set ? fore.x : back.x;
  }
  int i = 0;
  for (; i + 8 <= count; i += 8)
    for (int k = 0; k < 8; k++) row[i + k] = (row[i + k] & a[k]) ^ x[k];
  for (int k = 0; i < count; i++, k++) row[i] = (row[i] & a[k]) ^ x[k];
}

void PaintPattern(uint32_t* row, int count, const uint32_t* tileRow, int tileWidth, int firstColumn,
                  const MixRule& rule) {
  int column = firstColumn;
  for (int i = 0; i < count; i++) {
    Mix mix = MixFromRule(rule, tileRow[column]);
    row[i] = (row[i] & mix.a) ^ mix.x;
    if (++column == tileWidth) column = 0;
  }
}

// A fill that reads its pixels (every mix but a plain copy, and short copies,
// whose stores fetch their lines first) waits on memory unless the
// processor's prefetcher runs ahead of it, and the prefetcher follows a rising
// stream of addresses: a jump over the pixels between one row's piece and the
// next makes it start over on every row (a 4096 x 4096 not-xor ellipse
// measured 2.1-2.5x a memset of its bytes, a not-xor rectangle 1.1x; with the
// gaps prefetched the ellipse is 1.5x). Prefetching the lines of a gap no
// longer than the run painted before it keeps the stream going, for at most as
// many bytes again as the fill touches. The string store of long copies gains
// nothing from it and measured no slower for it.
void KeepReadStream(const Canvas& canvas, const Piece& piece) {
  const uint32_t* end = canvas.runEnd;
  if (piece.pixels == end) {
    canvas.runLength += piece.count;
  } else {
    if (end && piece.pixels > end && piece.pixels - end <= canvas.runLength) {
      const char* line = reinterpret_cast<const char*>(uintptr_t(end) & ~uintptr_t(63));
      for (; line < reinterpret_cast<const char*>(piece.pixels); line += 64) __builtin_prefetch(line);
    }
    canvas.runLength = piece.count;
  }
  canvas.runEnd = piece.pixels + piece.count;
}

void PaintPiece(const Canvas& canvas, const Piece& piece, const Ink& ink) {
  KeepReadStream(canvas, piece);
  // Brush tiles are aligned to the DC's logical origin.
  switch (ink.kind) {
    case Ink::None:
      return;
    case Ink::Solid:
      PaintSolid(piece.pixels, piece.count, ink.solid);
      return;
    case Ink::Hatch:
      PaintHatch(piece.pixels, piece.count, ink.hatchRows[Modulo(piece.y, 8)], int(Modulo(piece.x, 8)), ink.fore,
                 ink.back);
      return;
    case Ink::Pattern: {
      const uint32_t* tileRow = ink.tile + Modulo(piece.y, ink.tileHeight) * ink.tileWidth;
      PaintPattern(piece.pixels, piece.count, tileRow, ink.tileWidth, int(Modulo(piece.x, ink.tileWidth)), ink.rule);
      return;
    }
  }
}

}  // namespace

bool CanvasFor(const DC& dc, Canvas* canvas) {
  uint32_t* pixels = dc.pixels;
  int width = dc.width, height = dc.height, stride = dc.stride;
  if (dc.memory) {
    // Read the bitmap itself, so a DC never holds on to a stale pixel pointer.
    Bitmap* bitmap = LookupBitmap(dc.bitmap);
    if (!bitmap || bitmap->pixels.empty()) return false;
    // Whoever gets at the pixels may write them.
    MarkChanged(bitmap);
    pixels = bitmap->pixels.data();
    width = bitmap->width;
    height = bitmap->height;
    stride = bitmap->width;
  }
  if (!pixels || width <= 0 || height <= 0) return false;
  canvas->pixels = pixels;
  canvas->stride = stride;
  canvas->originX = dc.originX;
  canvas->originY = dc.originY;
  canvas->whole = RECT{0, 0, width, height};
  if (dc.clipped) {
    canvas->rects = dc.clip.data();
    canvas->rectCount = int(dc.clip.size());
  } else {
    canvas->rects = &canvas->whole;
    canvas->rectCount = 1;
  }
  if (canvas->rectCount == 0) return false;
  RECT box = canvas->rects[0];
  for (int i = 1; i < canvas->rectCount; i++) box = rectangle::Bounds(box, canvas->rects[i]);
  canvas->left = Coord(box.left) - dc.originX;
  canvas->top = Coord(box.top) - dc.originY;
  canvas->right = Coord(box.right) - dc.originX;
  canvas->bottom = Coord(box.bottom) - dc.originY;
  return canvas->left < canvas->right && canvas->top < canvas->bottom;
}

Ink SolidInk(COLORREF color, int rop2) {
  Ink ink;
  ink.kind = Ink::Solid;
  ink.solid = MixFor(rop2, color);
  return ink;
}

Ink BrushInk(const DC& dc, HBRUSH handle, int rop2) {
  Ink ink;
  Brush* brush = LookupBrush(handle);
  if (!brush) return ink;
  switch (brush->style) {
    case BS_SOLID:
      return SolidInk(brush->color, rop2);
    case BS_HATCHED:
      if (brush->hatch < HS_HORIZONTAL || brush->hatch > HS_DIAGCROSS) return ink;
      ink.kind = Ink::Hatch;
      ink.hatchRows = kHatchTiles[brush->hatch];
      ink.fore = MixFor(rop2, brush->color);
      // In TRANSPARENT mode the gaps keep their pixels.
      ink.back = dc.bkMode == TRANSPARENT ? Mix{} : MixFor(rop2, dc.bkColor);
      return ink;
    case BS_PATTERN:
      if (brush->patternWidth <= 0 || brush->patternHeight <= 0 || brush->pattern.empty()) return ink;
      ink.kind = Ink::Pattern;
      ink.tile = brush->pattern.data();
      ink.tileWidth = brush->patternWidth;
      ink.tileHeight = brush->patternHeight;
      ink.rule = MixRuleFor(rop2);
      return ink;
    default:
      return ink;  // BS_NULL
  }
}

Ink GapInk(const DC& dc) {
  if (dc.bkMode == TRANSPARENT) return Ink{};
  return SolidInk(dc.bkColor, dc.rop2);
}

void FillSpan(const Canvas& canvas, Coord y, Coord x0, Coord x1, const Ink& ink) {
  if (ink.kind == Ink::None) return;
  ForEachPiece(canvas, y, x0, x1, [&](const Piece& piece) { PaintPiece(canvas, piece, ink); });
}

void FillBox(const Canvas& canvas, Coord x0, Coord y0, Coord x1, Coord y1, const Ink& ink) {
  if (ink.kind == Ink::None) return;
  y0 = std::max(y0, canvas.top);
  y1 = std::min(y1, canvas.bottom);
  for (Coord y = y0; y < y1; y++) FillSpan(canvas, y, x0, x1, ink);
}

}  // namespace gdi

namespace gdi {

bool PixelAt(const Canvas& canvas, Coord x, Coord y, uint32_t** pixel) {
  if (x < canvas.left || x >= canvas.right || y < canvas.top || y >= canvas.bottom) return false;
  int tx = int(x + canvas.originX), ty = int(y + canvas.originY);
  for (int i = 0; i < canvas.rectCount; i++) {
    const RECT& r = canvas.rects[i];
    if (tx >= r.left && tx < r.right && ty >= r.top && ty < r.bottom) {
      *pixel = canvas.pixels + ptrdiff_t(ty) * canvas.stride + tx;
      return true;
    }
  }
  return false;
}

}  // namespace gdi
