/*
 * Finds the contact between two oriented boxes with a separating-axis test over both boxes' axes.
 * The axis of least overlap becomes the reference face. Corners of the other box that lie behind
 * that face become the contact points, clipped to the reference box when there are two, and each
 * is paired with its closest point on the face. CPhysicsWorld::BoxBox only turns the two
 * orientations into axes and calls BoxBoxContact.
 */
#include <cmath>

#include "gorblin/physics/contacttests.h"
#include "gorblin/physics/cphysicsworld.h"
#include "gorblin/physics/segment.h"

namespace vorn {
namespace physics {

namespace {

// Corners by the signs of their local coordinates: 0 (-,-), 1 (+,-), 2 (-,+), 3 (+,+).
inline void BoxCorners(const Vec& centre, const Vec& h, const Vec& u, const Vec& v, Vec out[4]) {
  for (int k = 0; k < 4; ++k) {
    float sx = (k & 1) ? h.x : -h.x;
    float sy = (k & 2) ? h.y : -h.y;
    out[k] = Vec(centre.x + sx * u.x + sy * v.x, centre.y + sx * u.y + sy * v.y);
  }
}

// First and second corner of each face: +u, -u, +v, -v.
const int FACE_CORNERS[4][2] = {{1, 3}, {0, 2}, {2, 3}, {0, 1}};

}  // namespace

bool BoxBoxContact(const Vec& centreA, const Vec& halfA, const Vec& uA, const Vec& vA,
                   const Vec& centreB, const Vec& halfB, const Vec& uB, const Vec& vB,
                   Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count) {
  // d runs from A to B, so a positive projection on one of A's axes puts B on that axis's positive
  // side.
  const Vec d = centreB - centreA;
  // Separating axes uA, vA, uB, vB in turn. A dot product and its mirror are
  // the same number, so each is worked out once, when first needed.
  float best = -1.0f;
  int reference = 0;
  int face = 0;
  Vec n;
  // Whether the axis separates the boxes; otherwise keeps it if it overlaps least.
  auto separates = [&](const Vec& axis, int box, int j, float side, float extentA,
                       float extentB) {
    const float dist = std::fabs(side);
    if (extentA + extentB < dist) return true;
    const float overlap = extentA + extentB - dist;
    // A negative best means no axis is kept yet. Because the test is strict, a tie keeps the
    // earlier axis, so A's axes win ties over B's.
    if (best < 0.0f || overlap < best) {
      reference = box;
      // n is chosen to point out of the reference box towards the other box. face indexes
      // FACE_CORNERS in its +u, -u, +v, -v order: for A that face is +axis when B lies on the
      // positive side, and for B it is +axis when A does.
      const bool towards = (box == 0) ? (side > 0.0f) : (side < 0.0f);
      if (towards) {
        n = axis;
        face = 2 * j;
      } else {
        n = Negate(axis);
        face = 2 * j + 1;
      }
      best = overlap;
    }
    return false;
  };
  // Each projected half-width is |u·axis|·h.x + |v·axis|·h.y. vAuA is kept and used again for the
  // vA axis at the next test.
  const float uAuA = DotOf(uA, uA), vAuA = DotOf(vA, uA);
  const float uBuA = DotOf(uB, uA), vBuA = DotOf(vB, uA);
  if (separates(uA, 0, 0, DotOf(d, uA), std::fabs(uAuA) * halfA.x + std::fabs(vAuA) * halfA.y,
                std::fabs(uBuA) * halfB.x + std::fabs(vBuA) * halfB.y))
    return false;
  const float vAvA = DotOf(vA, vA), uBvA = DotOf(uB, vA), vBvA = DotOf(vB, vA);
  if (separates(vA, 0, 1, DotOf(d, vA), std::fabs(vAuA) * halfA.x + std::fabs(vAvA) * halfA.y,
                std::fabs(uBvA) * halfB.x + std::fabs(vBvA) * halfB.y))
    return false;
  const float uBuB = DotOf(uB, uB), vBuB = DotOf(vB, uB);
  if (separates(uB, 1, 0, DotOf(d, uB), std::fabs(uBuA) * halfA.x + std::fabs(uBvA) * halfA.y,
                std::fabs(uBuB) * halfB.x + std::fabs(vBuB) * halfB.y))
    return false;
  const float vBvB = DotOf(vB, vB);
  if (separates(vB, 1, 1, DotOf(d, vB), std::fabs(vBuA) * halfA.x + std::fabs(vBvA) * halfA.y,
                std::fabs(vBuB) * halfB.x + std::fabs(vBvB) * halfB.y))
    return false;

  const Vec& refCentre = (reference == 0) ? centreA : centreB;
  const Vec& refHalf = (reference == 0) ? halfA : halfB;
  const Vec& refU = (reference == 0) ? uA : uB;
  const Vec& refV = (reference == 0) ? vA : vB;
  Vec incCorners[4];
  if (reference == 0)
    BoxCorners(centreB, halfB, uB, vB, incCorners);
  else
    BoxCorners(centreA, halfA, uA, vA, incCorners);
  Vec refCorners[4];
  BoxCorners(refCentre, refHalf, refU, refV, refCorners);
  const Vec& faceFirst = refCorners[FACE_CORNERS[face][0]];
  const Vec& faceSecond = refCorners[FACE_CORNERS[face][1]];

  // faceLevel is the reference face's position along n. A corner at or beyond that level lies
  // outside the reference box, and every other corner, NaN included, counts as behind.
  const float faceLevel = DotOf(faceFirst, n);
  int behind[2];
  int behindCount = 0;
  for (int k = 0; k < 4; ++k) {
    if (!(DotOf(incCorners[k], n) - faceLevel >= 0.0f)) {  // not in front of the face
      // Three or more corners behind the face give no contact. No corner behind, as when the boxes
      // only touch, also gives none.
      if (behindCount == 2) return false;
      behind[behindCount++] = k;
    }
  }
  if (behindCount == 0) return false;

  // Points on the incident box, then their partners on the reference face.
  Vec* incPoints = (reference == 0) ? pointsB : pointsA;
  Vec* refPoints = (reference == 0) ? pointsA : pointsB;
  const Segment faceSegment(faceFirst, faceSecond);
  if (behindCount == 1) {
    incPoints[0] = incCorners[behind[0]];
    refPoints[0] = faceSegment.ClosestPoint(incPoints[0]);
    count = 1;
  } else {
    incPoints[0] = incCorners[behind[0]];
    incPoints[1] = incCorners[behind[1]];
    // Two corners behind the face form an edge, which is clipped to the reference box before both
    // ends are projected onto the face.
    ClipToBox(incPoints[0], incPoints[1], refCentre, refU, refV, refHalf);
    refPoints[0] = faceSegment.ClosestPoint(incPoints[0]);
    refPoints[1] = faceSegment.ClosestPoint(incPoints[1]);
    count = 2;
  }
  // n points away from the reference box, so negating it when A is the reference makes the
  // returned normal always point from B towards A.
  normal = (reference == 0) ? Negate(n) : n;
  return true;
}

}  // namespace physics

bool CPhysicsWorld::BoxBox(const physics::Vec& centreA, const physics::Vec& halfA,
                           float orientationA, const physics::Vec& centreB,
                           const physics::Vec& halfB, float orientationB,
                           physics::Vec pointsA[2], physics::Vec pointsB[2],
                           physics::Vec& normal, int& count) {
  using namespace physics;
  return BoxBoxContact(centreA, halfA, AxisU(orientationA), AxisV(orientationA), centreB, halfB,
                       AxisU(orientationB), AxisV(orientationB), pointsA, pointsB, normal, count);
}

}  // namespace vorn
