#ifndef GORBLIN_PHYSICS_SEGMENT_H
#define GORBLIN_PHYSICS_SEGMENT_H

#include "gorblin/physics/physicsmath.h"

namespace vorn {
namespace physics {

// The segment and plane geometry of the box tests. A plane is a point on it
// and its normal; "in front" includes the plane itself.

inline bool IsInFront(const Vec& p, const Vec& facePoint, const Vec& normal) {
  return DotOf(p, normal) - DotOf(facePoint, normal) >= 0.0f;
}

// A segment from a towards b with its unit direction and length, worked out
// once for the queries below.
struct Segment {
  Segment(const Vec& from, const Vec& to) : a(from), b(to), dir(to - from) {
    length = NormalizeVec(dir);
  }

  // The segment's point nearest to p.
  Vec ClosestPoint(const Vec& p) const {
    float t = DotOf(dir, p - a);
    if (t < 0.0f) return a;
    if (t > length) return b;
    return a + Scale(dir, t);
  }

  // Where the segment crosses the plane, both ends included; false for a
  // zero-length segment, one parallel to the plane, or one that does not
  // reach it.
  bool IntersectPlane(const Vec& planePoint, const Vec& normal, Vec& result) const {
    if (length == 0.0f) return false;
    float den = DotOf(normal, dir);
    if (den == 0.0f) return false;
    float t = (DotOf(normal, planePoint) - DotOf(normal, a)) / den;
    if (t < 0.0f || t > length) return false;
    result = a + Scale(dir, t);
    return true;
  }

  Vec a, b, dir;
  float length;
};

// Moves the end of a..b that lies in front of the plane onto it; segment is
// a..b's own. Returns whether an end moved.
inline bool ClipToPlane(Vec& a, Vec& b, const Segment& segment, const Vec& planePoint,
                        const Vec& normal) {
  Vec crossing;
  if (!segment.IntersectPlane(planePoint, normal, crossing)) return false;
  if (IsInFront(a, planePoint, normal))
    a = crossing;
  else
    b = crossing;
  return true;
}

// Clips p0..p1 against the box's four side planes: +u and +v through its
// corner (+h.x, +h.y), then -u and -v through (-h.x, -h.y).
inline void ClipToBox(Vec& p0, Vec& p1, const Vec& centre, const Vec& u, const Vec& v,
                      const Vec& h) {
  // The segment's direction is worked out again only after a clip moved an end.
  Segment segment(p0, p1);
  Vec corner1 = centre + Scale(u, h.x) + Scale(v, h.y);
  if (ClipToPlane(p0, p1, segment, corner1, u)) segment = Segment(p0, p1);
  if (ClipToPlane(p0, p1, segment, corner1, v)) segment = Segment(p0, p1);
  Vec corner2 = centre - Scale(u, h.x) - Scale(v, h.y);
  if (ClipToPlane(p0, p1, segment, corner2, Negate(u))) segment = Segment(p0, p1);
  ClipToPlane(p0, p1, segment, corner2, Negate(v));
}

}  // namespace physics
}  // namespace vorn

#endif
