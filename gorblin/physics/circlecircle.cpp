/*
 * Tests two circles for contact, with the normal pointing from B's centre towards A's.
 * CPhysicsWorld::CircleCircle only forwards to the test.
 */
#include "gorblin/physics/contacttests.h"
#include "gorblin/physics/cphysicsworld.h"

namespace vorn {
namespace physics {

bool CircleCircleContact(const Vec& centreA, float radiusA, const Vec& centreB, float radiusB,
                         Vec& pointA, Vec& pointB, Vec& normal) {
  Vec n = centreA - centreB;
  float d = NormalizeVec(n);
  // There is contact only while the centre distance lies between the larger radius and the sum of
  // the radii. Radii 3 and 2 touch for distances from 3 to 5, so a centre inside the other circle
  // gives no contact.
  if (!(radiusA + radiusB >= d && d >= radiusA && d >= radiusB)) return false;
  pointA = centreA - Scale(n, radiusA);
  pointB = centreB + Scale(n, radiusB);
  normal = n;
  return true;
}

}  // namespace physics

bool CPhysicsWorld::CircleCircle(const physics::Vec& centreA, float radiusA,
                                 const physics::Vec& centreB, float radiusB,
                                 physics::Vec& pointA, physics::Vec& pointB,
                                 physics::Vec& normal) {
  return physics::CircleCircleContact(centreA, radiusA, centreB, radiusB, pointA, pointB, normal);
}

}  // namespace vorn
