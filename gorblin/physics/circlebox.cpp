/*
 * Tests a circle against an oriented box by projecting the circle's centre into the box's frame
 * and clamping it to the box. The clamped point is the contact on the box, and the normal runs
 * from it to the circle's centre. CPhysicsWorld::CircleBox turns the orientation into axes and
 * calls the test.
 */
#include "gorblin/physics/contacttests.h"
#include "gorblin/physics/cphysicsworld.h"

namespace vorn {
namespace physics {

bool CircleBoxContact(const Vec& circleCentre, float radius, const Vec& boxCentre, const Vec& h,
                      const Vec& u, const Vec& v, Vec& pointA, Vec& pointB, Vec& normal) {
  // The circle's centre in the box's frame, clamped to the box; the excess
  // beyond each face adds up to the squared distance from the box.
  Vec d = circleCentre - boxCentre;
  float p[2] = {DotOf(d, u), DotOf(d, v)};
  float extents[2] = {h.x, h.y};
  float clamped[2];
  float s = 0.0f;
  for (int k = 0; k < 2; ++k) {
    float excess = 0.0f;
    if (p[k] < -extents[k]) {
      excess = p[k] + extents[k];
      clamped[k] = -extents[k];
    } else if (p[k] > extents[k]) {
      excess = p[k] - extents[k];
      clamped[k] = extents[k];
    } else {
      clamped[k] = p[k];
    }
    s += excess * excess;
  }
  // Exact touching counts as contact, and a NaN rejects it. For example, with h = (2, 1) and p =
  // (5, 0) the excess is 3, so s = 9: a radius of 3 touches and 2.9 does not.
  if (!(radius * radius >= s)) return false;
  pointB = boxCentre + Scale(u, clamped[0]) + Scale(v, clamped[1]);
  normal = circleCentre - pointB;
  NormalizeVec(normal);
  // pointA is the point of the circle that lies deepest towards the box along the normal.
  pointA = circleCentre - Scale(normal, radius);
  return true;
}

}  // namespace physics

bool CPhysicsWorld::CircleBox(const physics::Vec& circleCentre, float radius,
                              const physics::Vec& boxCentre, const physics::Vec& halfExtents,
                              float orientation, physics::Vec& pointA, physics::Vec& pointB,
                              physics::Vec& normal) {
  return physics::CircleBoxContact(circleCentre, radius, boxCentre, halfExtents,
                                   physics::AxisU(orientation), physics::AxisV(orientation),
                                   pointA, pointB, normal);
}

}  // namespace vorn
