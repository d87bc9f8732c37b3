#ifndef VORN_UTILS_RECT_CRECT_H
#define VORN_UTILS_RECT_CRECT_H

namespace vorn {

// A rectangle: left, top, width and height.
class CRect {
 public:
  CRect() : x(0), y(0), w(0), h(0) {}
  CRect(int x_, int y_, int w_, int h_) : x(x_), y(y_), w(w_), h(h_) {}
  CRect(const CRect& other) = default;
  CRect& operator=(const CRect& other) = default;

  bool operator==(const CRect& other) const {
    return x == other.x && y == other.y && w == other.w && h == other.h;
  }
  bool operator!=(const CRect& other) const { return !(*this == other); }

  // True only when both width and height are 0.
  bool IsEmpty() const { return w == 0 && h == 0; }

  int x, y, w, h;
};

// Sets all four fields to 0.
void ClearRect(CRect& r);

// True when the two rectangles share an area; touching edges do not count.
bool RectsOverlap(const CRect& a, const CRect& b);

// Cuts r down to the part inside bounds; a rectangle that does not overlap
// the bounds becomes all zero.
void ClipRect(CRect& r, const CRect& bounds);

}  // namespace vorn

#endif
