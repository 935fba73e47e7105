#include "region.h"

namespace region {

void Intersect(Rects& rects, const RECT& r) {
  Rects out;
  for (const RECT& piece : rects) {
    RECT i = Intersection(piece, r);
    if (!Empty(i)) out.push_back(i);
  }
  rects.swap(out);
}

void Subtract(Rects& rects, const RECT& cut) {
  if (Empty(cut)) return;
  Rects out;
  for (const RECT& p : rects) {
    RECT i = Intersection(p, cut);
    if (Empty(i)) {
      out.push_back(p);
      continue;
    }
    // Up to four pieces: the bands above and below the cut, and beside it.
    if (p.top < i.top) out.push_back({p.left, p.top, p.right, i.top});
    if (i.bottom < p.bottom) out.push_back({p.left, i.bottom, p.right, p.bottom});
    if (p.left < i.left) out.push_back({p.left, i.top, i.left, i.bottom});
    if (i.right < p.right) out.push_back({i.right, i.top, p.right, i.bottom});
  }
  rects.swap(out);
}

void Add(Rects& rects, const RECT& r) {
  if (Empty(r)) return;
  Rects pieces = {r};
  for (const RECT& existing : rects) {
    Subtract(pieces, existing);
    if (pieces.empty()) return;
  }
  rects.insert(rects.end(), pieces.begin(), pieces.end());
  if (rects.size() > 48) rects = {Bounds(rects)};
}

void Offset(Rects& rects, int dx, int dy) {
  for (RECT& r : rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

RECT Bounds(const Rects& rects) {
  if (rects.empty()) return {0, 0, 0, 0};
  RECT b = rects.front();
  for (const RECT& r : rects) b = rectangle::Bounds(b, r);
  return b;
}

}  // namespace region
