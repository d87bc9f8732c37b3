#ifndef GORBLIN_PHYSICS_CCONTACTGENERATOR_H
#define GORBLIN_PHYSICS_CCONTACTGENERATOR_H

#include <vector>

#include "gorblin/physics/cbroadphase.h"
#include "gorblin/physics/rigidbody.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// Finds the contacts of one step: every pair (i, j), i < j, that is not two
// static bodies gets the exact test of its two shapes, in (i, j) order, until
// the buffer is full. Pairs the broad phase finds apart are skipped before
// the exact test. Skipping never changes the result: the same contacts come
// out, in the same order, as from testing every pair.
class CContactGenerator {
 public:
  // The buffer holds capacity contacts, allocated here once.
  explicit CContactGenerator(int capacity);
  CContactGenerator(const CContactGenerator&) = delete;
  CContactGenerator& operator=(const CContactGenerator&) = delete;

  void Generate(const std::vector<RigidBody>& bodies);

  int GetCount() const { return myCount; }
  // Pairs that got the exact test in the last Generate.
  int GetTestedPairs() const { return myTestedPairs; }
  const RigidBodyContact& Get(int index) const { return myContacts[index]; }

  // Off: every pair gets the exact test. For tests that compare both ways.
  void SetPairRejection(bool on) { myPairRejection = on; }
  bool GetPairRejection() const { return myPairRejection; }

  // Below this many bodies the pairs are walked directly, without the sweep.
  static constexpr int SWEEP_THRESHOLD = 48;

 private:
  void TestPair(const std::vector<RigidBody>& bodies, int i, int j);
  void Store(int a, int b, const CVector2<float>& pointA, const CVector2<float>& pointB,
             const CVector2<float>& normal);
  bool Full() const { return myCount >= static_cast<int>(myContacts.size()); }

  void GenerateAllPairs(const std::vector<RigidBody>& bodies, bool reject);
  void GenerateSwept(const std::vector<RigidBody>& bodies);

  std::vector<RigidBodyContact> myContacts;
  int myCount = 0;
  int myTestedPairs = 0;
  bool myPairRejection = true;
  CBroadPhase myBroadPhase;
};

}  // namespace vorn

#endif
