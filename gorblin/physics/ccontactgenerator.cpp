#include "gorblin/physics/ccontactgenerator.h"

#include <algorithm>
#include <cmath>

#include "gorblin/physics/cphysicsworld.h"
#include "gorblin/physics/physicsmath.h"

namespace vorn {

using namespace physics;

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

// A segment from a towards b with its unit direction and length, as the
// segment helpers compute them.
struct Segment {
  Segment(const Vec& from, const Vec& to) : a(from), b(to), dir(to - from) {
    length = NormalizeVec(dir);
  }

  Vec ClosestPoint(const Vec& p) const {
    float t = DotOf(dir, p - a);
    if (t < 0.0f) return a;
    if (t > length) return b;
    return a + Scale(dir, t);
  }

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
  if (CPhysicsWorld::IsInFront(a, planePoint, normal))
    a = crossing;
  else
    b = crossing;
  return true;
}

bool CircleBoxAxes(const Vec& circleCentre, float radius, const Vec& boxCentre, const Vec& h,
                   const Vec& u, const Vec& v, Vec& pointA, Vec& pointB, Vec& normal) {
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
  if (!(radius * radius >= s)) return false;
  pointB = boxCentre + Scale(u, clamped[0]) + Scale(v, clamped[1]);
  normal = circleCentre - pointB;
  NormalizeVec(normal);
  pointA = circleCentre - Scale(normal, radius);
  return true;
}

bool BoxBoxAxes(const Vec& centreA, const Vec& halfA, const Vec& uA, const Vec& vA,
                const Vec& centreB, const Vec& halfB, const Vec& uB, const Vec& vB,
                Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count) {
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
    if (best < 0.0f || overlap < best) {
      reference = box;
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

  const float faceLevel = DotOf(faceFirst, n);
  int behind[2];
  int behindCount = 0;
  for (int k = 0; k < 4; ++k) {
    if (!(DotOf(incCorners[k], n) - faceLevel >= 0.0f)) {  // not in front of the face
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
    CPhysicsWorld::ClipSegmentToBox(incPoints[0], incPoints[1], refCentre, refU, refV, refHalf);
    refPoints[0] = faceSegment.ClosestPoint(incPoints[0]);
    refPoints[1] = faceSegment.ClosestPoint(incPoints[1]);
    count = 2;
  }
  normal = (reference == 0) ? Negate(n) : n;
  return true;
}

}  // namespace

// --- geometry ----------------------------------------------------------------

Vec CPhysicsWorld::AxisU(float orientation) {
  return Vec(std::cos(orientation), std::sin(orientation));
}

Vec CPhysicsWorld::AxisV(float orientation) {
  return Vec(-std::sin(orientation), std::cos(orientation));
}

float CPhysicsWorld::Normalize(Vec& v) { return NormalizeVec(v); }

float CPhysicsWorld::Dot(const Vec& a, const Vec& b) { return DotOf(a, b); }

Vec CPhysicsWorld::ClosestPointOnSegment(const Vec& a, const Vec& b, const Vec& p) {
  const Segment segment(a, b);
  return segment.ClosestPoint(p);
}

bool CPhysicsWorld::IsInFront(const Vec& p, const Vec& facePoint, const Vec& normal) {
  return DotOf(p, normal) - DotOf(facePoint, normal) >= 0.0f;
}

bool CPhysicsWorld::IntersectSegmentPlane(const Vec& a, const Vec& b, const Vec& planePoint,
                                          const Vec& normal, Vec& result) {
  const Segment segment(a, b);
  return segment.IntersectPlane(planePoint, normal, result);
}

void CPhysicsWorld::ClipSegmentToPlane(Vec& a, Vec& b, const Vec& planePoint, const Vec& normal) {
  ClipToPlane(a, b, Segment(a, b), planePoint, normal);
}

void CPhysicsWorld::ClipSegmentToBox(Vec& p0, Vec& p1, const Vec& centre, const Vec& u,
                                     const Vec& v, const Vec& h) {
  // The segment's direction is worked out again only after a clip moved an end.
  Segment segment(p0, p1);
  Vec corner1 = centre + Scale(u, h.x) + Scale(v, h.y);
  if (ClipToPlane(p0, p1, segment, corner1, u)) segment = Segment(p0, p1);
  if (ClipToPlane(p0, p1, segment, corner1, v)) segment = Segment(p0, p1);
  Vec corner2 = centre - Scale(u, h.x) - Scale(v, h.y);
  if (ClipToPlane(p0, p1, segment, corner2, Negate(u))) segment = Segment(p0, p1);
  ClipToPlane(p0, p1, segment, corner2, Negate(v));
}

// --- contact tests -----------------------------------------------------------

bool CPhysicsWorld::CircleCircle(const Vec& centreA, float radiusA, const Vec& centreB,
                                 float radiusB, Vec& pointA, Vec& pointB, Vec& normal) {
  Vec n = centreA - centreB;
  float d = NormalizeVec(n);
  if (!(radiusA + radiusB >= d && d >= radiusA && d >= radiusB)) return false;
  pointA = centreA - Scale(n, radiusA);
  pointB = centreB + Scale(n, radiusB);
  normal = n;
  return true;
}

bool CPhysicsWorld::CircleBox(const Vec& circleCentre, float radius, const Vec& boxCentre,
                              const Vec& halfExtents, float orientation, Vec& pointA,
                              Vec& pointB, Vec& normal) {
  return CircleBoxAxes(circleCentre, radius, boxCentre, halfExtents, AxisU(orientation),
                       AxisV(orientation), pointA, pointB, normal);
}

bool CPhysicsWorld::BoxBox(const Vec& centreA, const Vec& halfA, float orientationA,
                           const Vec& centreB, const Vec& halfB, float orientationB,
                           Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count) {
  return BoxBoxAxes(centreA, halfA, AxisU(orientationA), AxisV(orientationA), centreB, halfB,
                    AxisU(orientationB), AxisV(orientationB), pointsA, pointsB, normal, count);
}

// --- the pair loop -------------------------------------------------------------

CContactGenerator::CContactGenerator(int capacity)
    : myContacts(new RigidBodyContact[capacity]),
      myCapacity(capacity),
      myCount(0),
      myTestedPairs(0),
      myPairRejection(true),
      mySweepAlongY(false) {}

CContactGenerator::~CContactGenerator() { delete[] myContacts; }

void CContactGenerator::Generate(const std::vector<RigidBody>& bodies) {
  myCount = 0;
  myTestedPairs = 0;
  PrepareBounds(bodies);
  const int count = static_cast<int>(bodies.size());
  if (!myPairRejection || count < SWEEP_THRESHOLD)
    GenerateAllPairs(bodies, myPairRejection);
  else
    GenerateSwept(bodies);
}

void CContactGenerator::PrepareBounds(const std::vector<RigidBody>& bodies) {
  const int count = static_cast<int>(bodies.size());
  myBounds.resize(count);
  for (int i = 0; i < count; ++i) {
    const RigidBody& body = bodies[i];
    Bounds& b = myBounds[i];
    b.x = body.position.x;
    b.y = body.position.y;
    b.isStatic = body.staticObject == RigidBody::KIND_STATIC;
    b.isCircle = body.shape == RigidBody::SHAPE_CIRCLE;
    float radius;
    if (b.isCircle) {
      radius = std::fabs(body.radius.x);
    } else {
      // Each body's axes once per step; the tests get exactly the values
      // they would compute themselves.
      b.u = CPhysicsWorld::AxisU(body.orientation);
      b.v = CPhysicsWorld::AxisV(body.orientation);
      radius = std::sqrt(body.radius.x * body.radius.x + body.radius.y * body.radius.y);
    }
    // The exact tests run in floats: a pair they accept may be apart by a few
    // rounding steps of its coordinates. The margin covers that many times
    // over. Non-finite values stay non-finite, and such bodies are never
    // skipped.
    const float margin =
        1e-3f * radius + 1e-4f * (std::fabs(b.x) + std::fabs(b.y)) + 1e-3f;
    b.reach = radius + margin;
  }
}

bool CContactGenerator::MayTouch(int i, int j) const {
  const Bounds& a = myBounds[i];
  const Bounds& b = myBounds[j];
  const float limit = a.reach + b.reach;
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // Every comparison with a NaN is false: such a pair is kept.
  if (dx > limit || -dx > limit || dy > limit || -dy > limit) return false;
  return !(dx * dx + dy * dy > limit * limit);
}

void CContactGenerator::Store(int a, int b, const Vec& pointA, const Vec& pointB,
                              const Vec& normal) {
  RigidBodyContact& c = myContacts[myCount++];
  c.bodyA = a;
  c.bodyB = b;
  c.pointA = pointA;
  c.pointB = pointB;
  c.normal = normal;
  c.midpoint = Scale(pointA + pointB, 0.5f);
}

void CContactGenerator::TestPair(const std::vector<RigidBody>& bodies, int i, int j) {
  ++myTestedPairs;
  const RigidBody& bi = bodies[i];
  const RigidBody& bj = bodies[j];
  const Bounds& gi = myBounds[i];
  const Bounds& gj = myBounds[j];
  Vec pointA, pointB, normal;
  if (gi.isCircle && gj.isCircle) {
    if (CPhysicsWorld::CircleCircle(bi.position, bi.radius.x, bj.position, bj.radius.x, pointA,
                                    pointB, normal))
      Store(i, j, pointA, pointB, normal);
  } else if (gi.isCircle) {
    if (CircleBoxAxes(bi.position, bi.radius.x, bj.position, bj.radius, gj.u, gj.v, pointA,
                      pointB, normal))
      Store(i, j, pointA, pointB, normal);
  } else if (gj.isCircle) {
    if (CircleBoxAxes(bj.position, bj.radius.x, bi.position, bi.radius, gi.u, gi.v, pointA,
                      pointB, normal))
      Store(j, i, pointA, pointB, normal);
  } else {
    Vec pointsA[2], pointsB[2];
    int points = 0;
    if (BoxBoxAxes(bi.position, bi.radius, gi.u, gi.v, bj.position, bj.radius, gj.u, gj.v,
                   pointsA, pointsB, normal, points)) {
      for (int k = 0; k < points && !Full(); ++k) Store(i, j, pointsA[k], pointsB[k], normal);
    }
  }
}

void CContactGenerator::GenerateAllPairs(const std::vector<RigidBody>& bodies, bool reject) {
  const int count = static_cast<int>(bodies.size());
  for (int i = 0; i < count && !Full(); ++i) {
    const bool staticI = myBounds[i].isStatic;
    for (int j = i + 1; j < count && !Full(); ++j) {
      if (staticI && myBounds[j].isStatic) continue;
      if (reject && !MayTouch(i, j)) continue;
      TestPair(bodies, i, j);
    }
  }
}

void CContactGenerator::GenerateSwept(const std::vector<RigidBody>& bodies) {
  const int count = static_cast<int>(bodies.size());
  CollectCandidates(count);
  for (int i = 0; i < count && !Full(); ++i) {
    for (int k = myStart[i]; k < myStart[i + 1] && !Full(); ++k) TestPair(bodies, i, myPartners[k]);
  }
}

void CContactGenerator::CollectCandidates(int count) {
  myUnbounded.clear();
  for (int i = 0; i < count; ++i) {
    const Bounds& b = myBounds[i];
    if (!(std::isfinite(b.reach) && std::isfinite(b.x) && std::isfinite(b.y) &&
          std::isfinite(b.x - b.reach) && std::isfinite(b.x + b.reach) &&
          std::isfinite(b.y - b.reach) && std::isfinite(b.y + b.reach)))
      myUnbounded.push_back(i);
  }
  SortOrder(count, count - static_cast<int>(myUnbounded.size()));
  myPairs.clear();
  Sweep();
  PairUnbounded(count);
  GroupPairs(count);
}

void CContactGenerator::SortOrder(int count, int bounded) {
  // Sweep along the axis on which the moving bodies spread more.
  double sum[2] = {0.0, 0.0}, square[2] = {0.0, 0.0};
  int moving = 0;
  for (int i = 0; i < count; ++i) {
    const Bounds& b = myBounds[i];
    if (b.isStatic || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
    ++moving;
    sum[0] += b.x;
    sum[1] += b.y;
    square[0] += static_cast<double>(b.x) * b.x;
    square[1] += static_cast<double>(b.y) * b.y;
  }
  const bool alongY = moving > 0 && square[1] - sum[1] * sum[1] / moving >
                                        square[0] - sum[0] * sum[0] / moving;

  // Bodies move little from one step to the next: last step's order is
  // nearly sorted, unless bodies came or went or the axis changed.
  bool reuse = static_cast<int>(myOrder.size()) == bounded && myUnbounded.empty() &&
               alongY == mySweepAlongY;
  for (size_t k = 0; reuse && k < myOrder.size(); ++k) reuse = myOrder[k] < count;
  if (!reuse) {
    myOrder.clear();
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
      if (next < myUnbounded.size() && myUnbounded[next] == i)
        ++next;
      else
        myOrder.push_back(i);
    }
  }
  mySweepAlongY = alongY;

  myIntervals.resize(myOrder.size());
  for (size_t k = 0; k < myOrder.size(); ++k) {
    const Bounds& b = myBounds[myOrder[k]];
    const float centre = alongY ? b.y : b.x;
    myIntervals[k] = Interval{centre - b.reach, centre + b.reach, b.x, b.y, b.reach,
                              myOrder[k], b.isStatic};
  }
  auto byLow = [](const Interval& a, const Interval& b) { return a.low < b.low; };
  if (reuse) {
    for (size_t k = 1; k < myIntervals.size(); ++k) {
      const Interval moved = myIntervals[k];
      size_t at = k;
      while (at > 0 && byLow(moved, myIntervals[at - 1])) {
        myIntervals[at] = myIntervals[at - 1];
        --at;
      }
      myIntervals[at] = moved;
    }
  } else {
    std::sort(myIntervals.begin(), myIntervals.end(), byLow);
  }
  for (size_t k = 0; k < myIntervals.size(); ++k) myOrder[k] = myIntervals[k].body;
}

void CContactGenerator::Sweep() {
  myActive.clear();
  for (int k = 0; k < static_cast<int>(myIntervals.size()); ++k) {
    const Interval& a = myIntervals[k];
    size_t kept = 0;
    for (int open : myActive) {
      const Interval& b = myIntervals[open];
      if (b.high < a.low) continue;
      myActive[kept++] = open;
      if (a.isStatic && b.isStatic) continue;
      // The test of MayTouch, on the interval's copies.
      const float limit = a.reach + b.reach;
      const float dx = a.x - b.x;
      const float dy = a.y - b.y;
      if (dx > limit || -dx > limit || dy > limit || -dy > limit) continue;
      if (dx * dx + dy * dy > limit * limit) continue;
      myPairs.push_back(a.body < b.body ? Pair{a.body, b.body} : Pair{b.body, a.body});
    }
    myActive.resize(kept);
    myActive.push_back(k);
  }
}

void CContactGenerator::PairUnbounded(int count) {
  for (size_t k = 0; k < myUnbounded.size(); ++k) {
    const int body = myUnbounded[k];
    for (int other = 0; other < count; ++other) {
      if (other == body) continue;
      if (myBounds[body].isStatic && myBounds[other].isStatic) continue;
      // A pair of two unbounded bodies is added once, by its first.
      if (other < body && std::binary_search(myUnbounded.begin(), myUnbounded.end(), other))
        continue;
      myPairs.push_back(body < other ? Pair{body, other} : Pair{other, body});
    }
  }
}

void CContactGenerator::GroupPairs(int count) {
  // Two stable counting passes: by the second body, then by the first.
  myFill.assign(count + 1, 0);
  for (const Pair& p : myPairs) ++myFill[p.second + 1];
  for (int i = 0; i < count; ++i) myFill[i + 1] += myFill[i];
  myPairsBySecond.resize(myPairs.size());
  for (const Pair& p : myPairs) myPairsBySecond[myFill[p.second]++] = p;

  myStart.assign(count + 1, 0);
  for (const Pair& p : myPairs) ++myStart[p.first + 1];
  for (int i = 0; i < count; ++i) myStart[i + 1] += myStart[i];
  myFill.assign(myStart.begin(), myStart.end() - 1);
  myPartners.resize(myPairs.size());
  for (const Pair& p : myPairsBySecond) myPartners[myFill[p.first]++] = p.second;
}

}  // namespace vorn
