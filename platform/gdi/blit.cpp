// Block transfers: BitBlt between DCs and PatBlt with the DC's brush.
#include "gdi_canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gdi {
namespace {

// The raster operations that need no source reduce to a binary mix mode
// (P = brush, D = pixel), and go through the same span code as the figures.
int Rop2ForPatternRop(DWORD rop) {
  switch (rop) {
    case PATCOPY: return R2_COPYPEN;
    case PATINVERT: return R2_XORPEN;
    case DSTINVERT: return R2_NOT;
    case BLACKNESS: return R2_BLACK;
    case WHITENESS: return R2_WHITE;
    default: return 0;
  }
}

bool UsesBrush(DWORD rop) { return rop == PATCOPY || rop == PATINVERT; }

bool SourceRop(DWORD rop) { return rop == SRCCOPY || rop == SRCINVERT || rop == SRCAND || rop == SRCPAINT; }

BOOL FillWithRop(const DC& dc, Coord x0, Coord y0, Coord x1, Coord y1, DWORD rop) {
  int rop2 = Rop2ForPatternRop(rop);
  if (!rop2) return FALSE;
  Canvas canvas;
  if (!CanvasFor(dc, &canvas)) return TRUE;
  Ink ink = UsesBrush(rop) ? BrushInk(dc, dc.brush, rop2) : SolidInk(0, rop2);
  FillBox(canvas, x0, y0, x1, y1, ink);
  return TRUE;
}

void CombineRow(uint32_t* dst, const uint32_t* src, int count, DWORD rop) {
  switch (rop) {
    case SRCCOPY:
      std::memcpy(dst, src, size_t(count) * 4);
      return;
    case SRCINVERT:
      for (int i = 0; i < count; i++) dst[i] ^= src[i];
      return;
    case SRCAND:
      for (int i = 0; i < count; i++) dst[i] &= src[i];
      return;
    case SRCPAINT:
      for (int i = 0; i < count; i++) dst[i] |= src[i];
      return;
  }
}


// The source side of a blit: its pixels in target coordinates.
struct Source {
  const uint32_t* pixels;
  int stride, width, height;
};

// Combines the part of count pixels of dstRow that source row sy covers,
// from column sx0 on. Win32 clips a block copy to its source bitmap: where
// the source does not reach, the destination keeps its pixels.
void BlitRow(uint32_t* dstRow, int count, const Source& src, int64_t sy, int64_t sx0, DWORD rop) {
  if (sy < 0 || sy >= src.height) return;
  int64_t inside0 = std::clamp<int64_t>(-sx0, 0, count);
  int64_t inside1 = std::clamp<int64_t>(src.width - sx0, inside0, count);
  if (inside1 > inside0)
    CombineRow(dstRow + inside0, src.pixels + sy * src.stride + sx0 + inside0, int(inside1 - inside0), rop);
}

bool SharesMemory(const Source& src, const Canvas& dst) {
  if (!src.pixels) return false;
  uintptr_t srcBegin = uintptr_t(src.pixels), srcEnd = uintptr_t(src.pixels + size_t(src.stride) * src.height);
  uintptr_t dstBegin = uintptr_t(dst.pixels);
  uintptr_t dstEnd = uintptr_t(dst.pixels + size_t(dst.stride) * dst.whole.bottom);
  return srcBegin < dstEnd && dstBegin < srcEnd;
}

}  // namespace
}  // namespace gdi

using gdi::Coord;

BOOL BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY, DWORD rop) {
  gdi::DC* dst = gdi::LookupDC(dstHandle);
  if (!dst) return FALSE;
  // A negative extent takes the block on the other side of (x, y), as PatBlt
  // does, in the source as in the destination; the copy is not mirrored.
  gdi::Box block = gdi::BlockFromExtent(x, y, width, height);
  if (!gdi::SourceRop(rop)) return gdi::FillWithRop(*dst, block.left, block.top, block.right, block.bottom, rop);
  gdi::DC* src = gdi::LookupDC(srcHandle);
  if (!src) return FALSE;
  if (width == 0 || height == 0) return TRUE;

  gdi::Canvas dstCanvas, srcCanvas;
  if (!gdi::CanvasFor(*dst, &dstCanvas)) return TRUE;
  // The source's clip does not limit a blit, only its bitmap does; without
  // pixels there is nothing to copy.
  if (!gdi::CanvasFor(*src, &srcCanvas)) return TRUE;
  gdi::Source source{srcCanvas.pixels, srcCanvas.stride, int(srcCanvas.whole.right), int(srcCanvas.whole.bottom)};
  // Source position of destination target pixel (0, 0); the same for a block
  // taken on the other side of (x, y).
  Coord shiftX = Coord(srcX) + src->originX - (Coord(x) + dst->originX);
  Coord shiftY = Coord(srcY) + src->originY - (Coord(y) + dst->originY);

  for (int i = 0; i < dstCanvas.rectCount; i++) {
    const RECT& clip = dstCanvas.rects[i];
    // The block is limited by the destination's clip and by the source bitmap.
    Coord left = std::max<Coord>({block.left + dst->originX, clip.left, -shiftX});
    Coord top = std::max<Coord>({block.top + dst->originY, clip.top, -shiftY});
    Coord right = std::min<Coord>({block.right + dst->originX, clip.right, source.width - shiftX});
    Coord bottom = std::min<Coord>({block.bottom + dst->originY, clip.bottom, source.height - shiftY});
    if (left >= right || top >= bottom) continue;
    int count = int(right - left);
    int rows = int(bottom - top);
    gdi::Source from = source;
    std::vector<uint32_t> copy;
    Coord fromX = left + shiftX, fromY = top + shiftY;
    if (gdi::SharesMemory(source, dstCanvas)) {
      // Blitting within one surface: take the source block first, so
      // overlapping rows and earlier clip rectangles cannot change it.
      copy.resize(size_t(count) * rows);
      for (int row = 0; row < rows; row++)
        gdi::BlitRow(copy.data() + size_t(row) * count, count, source, fromY + row, fromX, SRCCOPY);
      from = gdi::Source{copy.data(), count, count, rows};
      fromX = 0;
      fromY = 0;
    }
    for (int row = 0; row < rows; row++) {
      uint32_t* dstRow = dstCanvas.pixels + (top + row) * dstCanvas.stride + left;
      gdi::BlitRow(dstRow, count, from, fromY + row, fromX, rop);
    }
  }
  return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  gdi::Box block = gdi::BlockFromExtent(x, y, width, height);
  return gdi::FillWithRop(*dc, block.left, block.top, block.right, block.bottom, rop);
}
