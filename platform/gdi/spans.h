// Row segments [x0, x1) and the set operations figures need to keep their
// outline and fill apart, so no pixel of a figure is drawn twice.
#ifndef PLATFORM_GDI_SPANS_H
#define PLATFORM_GDI_SPANS_H

#include "gdi_canvas.h"

#include <algorithm>
#include <vector>

namespace gdi {

struct Span {
  Coord x0, x1;
};

// Sorts spans and joins those that overlap or touch.
inline void MergeSpans(std::vector<Span>* spans) {
  std::sort(spans->begin(), spans->end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
  size_t kept = 0;
  for (const Span& span : *spans) {
    if (span.x0 >= span.x1) continue;
    if (kept > 0 && span.x0 <= (*spans)[kept - 1].x1)
      (*spans)[kept - 1].x1 = std::max((*spans)[kept - 1].x1, span.x1);
    else
      (*spans)[kept++] = span;
  }
  spans->resize(kept);
}

// from minus cut; both sorted and disjoint.
inline void SubtractSpans(const std::vector<Span>& from, const std::vector<Span>& cut, std::vector<Span>* out) {
  out->clear();
  size_t c = 0;
  for (Span piece : from) {
    while (c < cut.size() && cut[c].x1 <= piece.x0) c++;
    for (size_t k = c; k < cut.size() && cut[k].x0 < piece.x1; k++) {
      if (cut[k].x0 > piece.x0) out->push_back(Span{piece.x0, cut[k].x0});
      piece.x0 = std::max(piece.x0, cut[k].x1);
    }
    if (piece.x0 < piece.x1) out->push_back(piece);
  }
}

inline void FillSpans(const Canvas& canvas, Coord y, const std::vector<Span>& spans, const Ink& ink) {
  for (const Span& span : spans) FillSpan(canvas, y, span.x0, span.x1, ink);
}

}  // namespace gdi

#endif
