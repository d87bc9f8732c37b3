#ifndef GORBLIN_PHYSICS_CCONTACTGENERATOR_H
#define GORBLIN_PHYSICS_CCONTACTGENERATOR_H

#include <vector>

#include "gorblin/physics/rigidbody.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// Finds the contacts of one step: every pair (i, j), i < j, that is not two
// static bodies gets the exact test of its two shapes, in (i, j) order, until
// the buffer is full. Pairs whose bounding circles are apart cannot touch and
// are skipped before the exact test; a sweep along one axis finds the pairs
// that are left. Skipping never changes the result: the same contacts come
// out, in the same order, as from testing every pair.
class CContactGenerator {
 public:
  explicit CContactGenerator(int capacity);
  ~CContactGenerator();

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
  CContactGenerator(const CContactGenerator&);
  CContactGenerator& operator=(const CContactGenerator&);

  // Per body for the step being run.
  struct Bounds {
    CVector2<float> u, v;  // box axes
    float x, y;            // centre
    float reach;           // bounding radius with its safety margin; NaN or inf: unbounded
    bool isStatic;
    bool isCircle;
  };

  void PrepareBounds(const std::vector<RigidBody>& bodies);
  bool MayTouch(int i, int j) const;
  void TestPair(const std::vector<RigidBody>& bodies, int i, int j);
  void Store(int a, int b, const CVector2<float>& pointA, const CVector2<float>& pointB,
             const CVector2<float>& normal);
  bool Full() const { return myCount >= myCapacity; }

  void GenerateAllPairs(const std::vector<RigidBody>& bodies, bool reject);
  void GenerateSwept(const std::vector<RigidBody>& bodies);
  // Candidate pairs of the sweep, grouped by their first body in myStart and
  // myPartners, each group ascending.
  void CollectCandidates(int count);
  void SortOrder(int count, int bounded);
  void Sweep();
  void PairUnbounded(int count);
  void GroupPairs(int count);

  RigidBodyContact* myContacts;
  int myCapacity;
  int myCount;
  int myTestedPairs;
  bool myPairRejection;

  // A bounded body along the sweep's axis.
  struct Interval {
    float low, high;  // the body's reach along the axis
    float x, y, reach;
    int body;
    bool isStatic;
  };
  struct Pair {
    int first, second;
  };

  std::vector<Bounds> myBounds;
  bool mySweepAlongY;
  std::vector<int> myOrder;          // bounded bodies sorted by the low end of their reach
  std::vector<int> myUnbounded;      // bodies whose reach is not a finite number
  std::vector<Interval> myIntervals;  // in sweep order
  std::vector<int> myActive;         // the sweep's open intervals
  std::vector<Pair> myPairs;         // candidates, first < second
  std::vector<Pair> myPairsBySecond;
  std::vector<int> myStart;          // per first body: where its partners start in myPartners
  std::vector<int> myPartners;
  std::vector<int> myFill;
};

}  // namespace vorn

#endif
