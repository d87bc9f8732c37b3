/*
 * Turns the bodies of one step into contacts held in a fixed-size buffer. Generate fills the broad
 * phase's bounds, then either walks every pair i < j directly or, when rejection is on and there
 * are at least SWEEP_THRESHOLD bodies, walks the sweep's partner lists. Those lists ascend for
 * each first body, so both routes reach pairs in the same order. TestPair picks the exact test for
 * the two shapes, and Store appends each contact until the buffer is full.
 */
#include "gorblin/physics/ccontactgenerator.h"

#include "gorblin/physics/contacttests.h"
#include "gorblin/physics/physicsmath.h"

namespace vorn {

using namespace physics;

// A capacity of zero or less gives an empty buffer, so Full is true at once and nothing is ever
// stored.
CContactGenerator::CContactGenerator(int capacity)
    : myContacts(capacity > 0 ? static_cast<size_t>(capacity) : 0) {}

void CContactGenerator::Generate(const std::vector<RigidBody>& bodies) {
  myCount = 0;
  myTestedPairs = 0;
  // Prepare runs even with rejection off, because TestPair reads the shape flags and box axes from
  // the bounds.
  myBroadPhase.Prepare(bodies);
  const int count = static_cast<int>(bodies.size());
  if (!myPairRejection || count < SWEEP_THRESHOLD)
    GenerateAllPairs(bodies, myPairRejection);
  else
    GenerateSwept(bodies);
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
  const CBroadPhase::Bounds& gi = myBroadPhase.Get(i);
  const CBroadPhase::Bounds& gj = myBroadPhase.Get(j);
  Vec pointA, pointB, normal;
  // The circle-box test takes the circle first, so when body i is the box the contact is stored as
  // (j, i) to keep the circle as bodyA.
  if (gi.isCircle && gj.isCircle) {
    if (CircleCircleContact(bi.position, bi.radius.x, bj.position, bj.radius.x, pointA, pointB,
                            normal))
      Store(i, j, pointA, pointB, normal);
  } else if (gi.isCircle) {
    if (CircleBoxContact(bi.position, bi.radius.x, bj.position, bj.radius, gj.u, gj.v, pointA,
                         pointB, normal))
      Store(i, j, pointA, pointB, normal);
  } else if (gj.isCircle) {
    if (CircleBoxContact(bj.position, bj.radius.x, bi.position, bi.radius, gi.u, gi.v, pointA,
                         pointB, normal))
      Store(j, i, pointA, pointB, normal);
  } else {
    Vec pointsA[2], pointsB[2];
    int points = 0;
    if (BoxBoxContact(bi.position, bi.radius, gi.u, gi.v, bj.position, bj.radius, gj.u, gj.v,
                      pointsA, pointsB, normal, points)) {
      // A box pair can give two points. The loop stops between them if the buffer fills, which
      // keeps only the first.
      for (int k = 0; k < points && !Full(); ++k) Store(i, j, pointsA[k], pointsB[k], normal);
    }
  }
}

void CContactGenerator::GenerateAllPairs(const std::vector<RigidBody>& bodies, bool reject) {
  const int count = static_cast<int>(bodies.size());
  for (int i = 0; i < count && !Full(); ++i) {
    const bool staticI = myBroadPhase.Get(i).isStatic;
    for (int j = i + 1; j < count && !Full(); ++j) {
      // Pairs of two static bodies are skipped before the count of tested pairs rises.
      if (staticI && myBroadPhase.Get(j).isStatic) continue;
      if (reject && !myBroadPhase.MayTouch(i, j)) continue;
      TestPair(bodies, i, j);
    }
  }
}

void CContactGenerator::GenerateSwept(const std::vector<RigidBody>& bodies) {
  const int count = static_cast<int>(bodies.size());
  myBroadPhase.Sweep();
  for (int i = 0; i < count && !Full(); ++i) {
    const int end = myBroadPhase.PartnersEnd(i);
    for (int k = myBroadPhase.PartnersBegin(i); k < end && !Full(); ++k)
      TestPair(bodies, i, myBroadPhase.Partner(k));
  }
}

}  // namespace vorn
