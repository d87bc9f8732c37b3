#include "vorn/utils/rect/crect.h"

#include <cstdint>

namespace vorn {

void ClearRect(CRect& r) {
  r.x = 0;
  r.y = 0;
  r.w = 0;
  r.h = 0;
}

// Sums and differences are taken in 64 bits so that rectangles near the int
// limits cannot overflow.
bool RectsOverlap(const CRect& a, const CRect& b) {
  const int64_t ax = a.x, ay = a.y, aw = a.w, ah = a.h;
  const int64_t bx = b.x, by = b.y, bw = b.w, bh = b.h;
  return ax > bx - aw && ax < bx + bw && ay > by - ah && ay < by + bh;
}

void ClipRect(CRect& r, const CRect& bounds) {
  if (!RectsOverlap(r, bounds)) {
    ClearRect(r);
    return;
  }
  // Overlapping guarantees that every width and height computed below lies
  // between 1 and the old value, so the narrowing back to int is exact.
  if (r.x < bounds.x) {
    r.w = static_cast<int>(int64_t(r.w) - (int64_t(bounds.x) - r.x));
    r.x = bounds.x;
  }
  if (r.y < bounds.y) {
    r.h = static_cast<int>(int64_t(r.h) - (int64_t(bounds.y) - r.y));
    r.y = bounds.y;
  }
  const int64_t right = int64_t(bounds.x) + bounds.w;
  if (int64_t(r.x) + r.w > right) r.w = static_cast<int>(right - r.x);
  const int64_t bottom = int64_t(bounds.y) + bounds.h;
  if (int64_t(r.y) + r.h > bottom) r.h = static_cast<int>(bottom - r.y);
}

}  // namespace vorn
