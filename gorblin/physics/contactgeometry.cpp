// The world's geometry helpers: its names for the vector and segment
// operations of the contact tests.

#include "gorblin/physics/cphysicsworld.h"
#include "gorblin/physics/physicsmath.h"
#include "gorblin/physics/segment.h"

namespace vorn {

using physics::Vec;

Vec CPhysicsWorld::AxisU(float orientation) { return physics::AxisU(orientation); }

Vec CPhysicsWorld::AxisV(float orientation) { return physics::AxisV(orientation); }

// Returns what NormalizeVec returns, which the circle test compares with radii as the vector's
// length.
float CPhysicsWorld::Normalize(Vec& v) { return physics::NormalizeVec(v); }

float CPhysicsWorld::Dot(const Vec& a, const Vec& b) { return physics::DotOf(a, b); }

// Builds a Segment from a and b on each call and asks it for the point nearest p.
Vec CPhysicsWorld::ClosestPointOnSegment(const Vec& a, const Vec& b, const Vec& p) {
  return physics::Segment(a, b).ClosestPoint(p);
}

bool CPhysicsWorld::IsInFront(const Vec& p, const Vec& facePoint, const Vec& normal) {
  return physics::IsInFront(p, facePoint, normal);
}

bool CPhysicsWorld::IntersectSegmentPlane(const Vec& a, const Vec& b, const Vec& planePoint,
                                          const Vec& normal, Vec& result) {
  return physics::Segment(a, b).IntersectPlane(planePoint, normal, result);
}

void CPhysicsWorld::ClipSegmentToPlane(Vec& a, Vec& b, const Vec& planePoint, const Vec& normal) {
  // The Segment is made from a and b before ClipToPlane receives them as the endpoints to change.
  physics::ClipToPlane(a, b, physics::Segment(a, b), planePoint, normal);
}

void CPhysicsWorld::ClipSegmentToBox(Vec& p0, Vec& p1, const Vec& centre, const Vec& u,
                                     const Vec& v, const Vec& h) {
  // The arguments keep ClipToBox's order of centre, axes and half-extents, as BoxBoxContact passes
  // them.
  physics::ClipToBox(p0, p1, centre, u, v, h);
}

}  // namespace vorn
