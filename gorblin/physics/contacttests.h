#ifndef GORBLIN_PHYSICS_CONTACTTESTS_H
#define GORBLIN_PHYSICS_CONTACTTESTS_H

#include "gorblin/physics/physicsmath.h"

namespace vorn {
namespace physics {

// The exact contact test of each pair of shapes, one file each. Boxes come
// with their axes (AxisU, AxisV of the orientation), which the contact
// generator works out once per body and step. Each test returns whether the
// shapes touch and, if so, the points on both bodies and the normal from B
// towards A.

// Touching circles meet; a circle whose centre lies inside the other does not.
bool CircleCircleContact(const Vec& centreA, float radiusA, const Vec& centreB, float radiusB,
                         Vec& pointA, Vec& pointB, Vec& normal);

// The circle is body A, the box body B. A circle whose centre lies inside the
// box touches it with a zero normal.
bool CircleBoxContact(const Vec& circleCentre, float radius, const Vec& boxCentre,
                      const Vec& halfExtents, const Vec& u, const Vec& v, Vec& pointA,
                      Vec& pointB, Vec& normal);

// Up to two point pairs sharing one normal; count is 1 or 2 on contact.
// Boxes touching only along a face, and nested ones, give no contact.
bool BoxBoxContact(const Vec& centreA, const Vec& halfA, const Vec& uA, const Vec& vA,
                   const Vec& centreB, const Vec& halfB, const Vec& uB, const Vec& vB,
                   Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count);

}  // namespace physics
}  // namespace vorn

#endif
