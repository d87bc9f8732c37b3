#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

const float kTol = 1e-5f;

#define EXPECT_VEC_NEAR(expected, actual, tol)  \
  do {                                          \
    EXPECT_NEAR((expected).x, (actual).x, tol); \
    EXPECT_NEAR((expected).y, (actual).y, tol); \
  } while (0)

struct CircleCircleCase {
  const char* name;
  Vec centreA;
  float radiusA;
  Vec centreB;
  float radiusB;
  bool contact;
  Vec pointA, pointB, normal;
};

TEST(ContactGeneration, CircleCircle) {
  const CircleCircleCase cases[] = {
      {"overlapping", Vec(0, 0), 2, Vec(3, 0), 2, true, Vec(2, 0), Vec(1, 0), Vec(-1, 0)},
      {"touching", Vec(0, 0), 2, Vec(4, 0), 2, true, Vec(2, 0), Vec(2, 0), Vec(-1, 0)},
      {"apart", Vec(0, 0), 2, Vec(4.01f, 0), 2, false, Vec(), Vec(), Vec()},
      {"centre inside the other", Vec(0, 0), 2, Vec(1, 0), 2, false, Vec(), Vec(), Vec()},
      {"small one's centre inside the big one", Vec(0, 0), 3, Vec(2, 0), 1, false, Vec(), Vec(),
       Vec()},
      {"diagonal", Vec(0, 0), 1, Vec(1.2f, 1.6f), 1.5f, true, Vec(0.6f, 0.8f), Vec(0.3f, 0.4f),
       Vec(-0.6f, -0.8f)},
  };
  for (const CircleCircleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec pA(99, 99), pB(99, 99), n(99, 99);
    bool contact = CPhysicsWorld::CircleCircle(c.centreA, c.radiusA, c.centreB, c.radiusB, pA, pB, n);
    EXPECT_EQ(c.contact, contact);
    if (!contact || !c.contact) continue;
    EXPECT_VEC_NEAR(c.pointA, pA, kTol);
    EXPECT_VEC_NEAR(c.pointB, pB, kTol);
    EXPECT_VEC_NEAR(c.normal, n, kTol);
  }
}

struct CircleBoxCase {
  const char* name;
  Vec circle;
  float radius;
  Vec halfExtents;
  float orientation;
  bool contact;
  Vec pointA, pointB, normal;
};

TEST(ContactGeneration, CircleBox) {
  const float r2 = std::sqrt(0.5f);
  const float quarter = 1.5707963f;
  // The box sits at the origin.
  const CircleBoxCase cases[] = {
      {"face", Vec(0, 2.5f), 1, Vec(2, 2), 0, true, Vec(0, 1.5f), Vec(0, 2), Vec(0, 1)},
      {"face, out of reach", Vec(0, 3.1f), 1, Vec(2, 2), 0, false, Vec(), Vec(), Vec()},
      {"left face", Vec(-2.5f, 1), 1, Vec(2, 2), 0, true, Vec(-1.5f, 1), Vec(-2, 1), Vec(-1, 0)},
      {"corner", Vec(2.5f, 2.5f), 1, Vec(2, 2), 0, true, Vec(2.5f - r2, 2.5f - r2), Vec(2, 2),
       Vec(r2, r2)},
      // Each axis alone is within the radius, the corner distance is not.
      {"corner, out of reach", Vec(2.8f, 2.8f), 1, Vec(2, 2), 0, false, Vec(), Vec(), Vec()},
      {"centre inside: zero normal", Vec(0.5f, 0.5f), 1, Vec(2, 2), 0, true, Vec(0.5f, 0.5f),
       Vec(0.5f, 0.5f), Vec(0, 0)},
      // A long box turned upright: the circle meets its long side.
      {"turned box", Vec(1.5f, 0), 1, Vec(4, 1), quarter, true, Vec(0.5f, 0), Vec(1, 0),
       Vec(1, 0)},
  };
  for (const CircleBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec pA(99, 99), pB(99, 99), n(99, 99);
    bool contact = CPhysicsWorld::CircleBox(c.circle, c.radius, Vec(0, 0), c.halfExtents,
                                            c.orientation, pA, pB, n);
    EXPECT_EQ(c.contact, contact);
    if (!contact || !c.contact) continue;
    EXPECT_VEC_NEAR(c.pointA, pA, kTol);
    EXPECT_VEC_NEAR(c.pointB, pB, kTol);
    EXPECT_VEC_NEAR(c.normal, n, kTol);
  }
}

struct BoxBoxCase {
  const char* name;
  Vec centreA, halfA;
  float orientationA;
  Vec centreB, halfB;
  float orientationB;
  int count;  // 0: no contact
  Vec normal;
  Vec pointsA[2];
  Vec pointsB[2];
};

TEST(ContactGeneration, BoxBox) {
  const float eighth = 0.78539816f;
  const BoxBoxCase cases[] = {
      // B just below A: A's lower face is the reference, B's two upper
      // corners lie behind it.
      {"face on face", Vec(0, 0), Vec(1, 1), 0, Vec(0, 1.9f), Vec(1, 1), 0, 2, Vec(0, -1),
       {Vec(-1, 1), Vec(1, 1)}, {Vec(-1, 0.9f), Vec(1, 0.9f)}},
      // B is wider than A: its face segment is clipped to A's sides.
      {"wider box clipped", Vec(0, 0), Vec(1, 1), 0, Vec(0.5f, 1.9f), Vec(2, 1), 0, 2,
       Vec(0, -1), {Vec(-1, 1), Vec(1, 1)}, {Vec(-1, 0.9f), Vec(1, 0.9f)}},
      // A turned by 45 degrees pokes one corner into B's upper face.
      {"corner into B's face", Vec(0, -2.3f), Vec(1, 1), eighth, Vec(0, 0), Vec(3, 1), 0, 1,
       Vec(0, -1), {Vec(0, -2.3f + std::sqrt(2.0f)), Vec()}, {Vec(0, -1), Vec()}},
      // The same with the roles swapped: A's face is the reference.
      {"corner into A's face", Vec(0, 0), Vec(3, 1), 0, Vec(0, -2.3f), Vec(1, 1), eighth, 1,
       Vec(0, 1), {Vec(0, -1), Vec()}, {Vec(0, -2.3f + std::sqrt(2.0f)), Vec()}},
      // A slightly turned: B's face is the reference, A's corner beyond B's
      // side is clipped back to it.
      {"turned box clipped to B", Vec(0, 0), Vec(1, 1), 0.01f, Vec(0, 1.9f), Vec(1, 1), 0, 2,
       Vec(0, -1), {Vec(-1, 0.99005f), Vec(0.98995f, 1.00995f)},
       {Vec(-1, 0.9f), Vec(0.98995f, 0.9f)}},
      {"touching faces", Vec(0, 0), Vec(1, 1), 0, Vec(0, 2), Vec(1, 1), 0, 0, Vec(), {}, {}},
      {"apart", Vec(0, 0), Vec(1, 1), 0, Vec(0, 2.1f), Vec(1, 1), 0, 0, Vec(), {}, {}},
      {"apart on a turned axis only", Vec(0, 0), Vec(1, 1), eighth, Vec(1.9f, 1.9f), Vec(1, 1), 0, 0,
       Vec(), {}, {}},
      // Four corners behind the reference face: reported as no contact.
      {"nested", Vec(0, 0), Vec(2, 2), 0, Vec(0, 0.2f), Vec(0.5f, 0.5f), 0, 0, Vec(), {}, {}},
  };
  for (const BoxBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec pA[2] = {Vec(99, 99), Vec(99, 99)};
    Vec pB[2] = {Vec(99, 99), Vec(99, 99)};
    Vec n(99, 99);
    int count = -1;
    bool contact = CPhysicsWorld::BoxBox(c.centreA, c.halfA, c.orientationA, c.centreB, c.halfB,
                                         c.orientationB, pA, pB, n, count);
    EXPECT_EQ(c.count > 0, contact);
    if (!contact || c.count == 0) continue;
    EXPECT_EQ(c.count, count);
    EXPECT_VEC_NEAR(c.normal, n, kTol);
    for (int k = 0; k < c.count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_VEC_NEAR(c.pointsA[k], pA[k], 1e-4f);
      EXPECT_VEC_NEAR(c.pointsB[k], pB[k], 1e-4f);
    }
  }
}

TEST(ContactGeneration, SegmentClippingKeepsThePartBehindEachPlane) {
  // A segment crossing a unit box at the origin from left to right and
  // standing out on both sides.
  Vec a(-3, 0.5f), b(4, 0.5f);
  CPhysicsWorld::ClipSegmentToBox(a, b, Vec(0, 0), Vec(1, 0), Vec(0, 1), Vec(1, 1));
  EXPECT_VEC_NEAR(Vec(-1, 0.5f), a, kTol);
  EXPECT_VEC_NEAR(Vec(1, 0.5f), b, kTol);

  // A segment wholly in front of a plane is returned unchanged.
  Vec c(2, 0), d(3, 0);
  CPhysicsWorld::ClipSegmentToPlane(c, d, Vec(1, 0), Vec(1, 0));
  EXPECT_EQ(Vec(2, 0), c);
  EXPECT_EQ(Vec(3, 0), d);

  // Both ends of the segment count as crossings; a zero-length segment and
  // one parallel to the plane have none.
  Vec x;
  EXPECT_TRUE(CPhysicsWorld::IntersectSegmentPlane(Vec(0, 0), Vec(2, 0), Vec(2, 0), Vec(1, 0), x));
  EXPECT_EQ(Vec(2, 0), x);
  EXPECT_FALSE(CPhysicsWorld::IntersectSegmentPlane(Vec(1, 1), Vec(1, 1), Vec(1, 0), Vec(1, 0), x));
  EXPECT_FALSE(CPhysicsWorld::IntersectSegmentPlane(Vec(0, 1), Vec(2, 1), Vec(0, 0), Vec(0, 1), x));
}

TEST(ContactGeneration, ClosestPointOnSegmentClampsToTheEnds) {
  const Vec a(0, 0), b(4, 0);
  EXPECT_EQ(a, CPhysicsWorld::ClosestPointOnSegment(a, b, Vec(-2, 3)));
  EXPECT_EQ(b, CPhysicsWorld::ClosestPointOnSegment(a, b, Vec(6, -1)));
  EXPECT_VEC_NEAR(Vec(1.5f, 0), CPhysicsWorld::ClosestPointOnSegment(a, b, Vec(1.5f, 2)), kTol);
  Vec zero(0, 0);
  EXPECT_EQ(0.0f, CPhysicsWorld::Normalize(zero));
  EXPECT_EQ(Vec(0, 0), zero);
}

}  // namespace
