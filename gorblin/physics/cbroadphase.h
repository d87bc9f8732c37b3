#ifndef GORBLIN_PHYSICS_CBROADPHASE_H
#define GORBLIN_PHYSICS_CBROADPHASE_H

#include <vector>

#include "gorblin/physics/rigidbody.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// Tells which pairs of bodies cannot touch, so that the contact generator
// skips their exact test. Each body is bounded by a circle around its centre
// (a box by its half diagonal) with a safety margin for the rounding of the
// exact tests; a pair whose circles are apart cannot touch. Pairs at exactly
// touching distance, and bodies whose bounds are not finite numbers, are
// always kept. For many bodies a sweep along one axis finds the candidate
// pairs without looking at every pair.
class CBroadPhase {
 public:
  // Per body for the step being run.
  struct Bounds {
    CVector2<float> u, v;  // box axes
    float x, y;            // centre
    float reach;           // bounding radius with its safety margin; NaN or inf: unbounded
    bool isStatic;
    bool isCircle;
  };

  CBroadPhase() = default;
  CBroadPhase(const CBroadPhase&) = delete;
  CBroadPhase& operator=(const CBroadPhase&) = delete;

  // Every body's bounds, and a box's axes, for this step.
  void Prepare(const std::vector<RigidBody>& bodies);
  const Bounds& Get(int index) const { return myBounds[index]; }

  // False only for a pair whose bounding circles are apart.
  bool MayTouch(int i, int j) const {
    const Bounds& a = myBounds[i];
    const Bounds& b = myBounds[j];
    const float limit = a.reach + b.reach;
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Every comparison with a NaN is false: such a pair is kept.
    if (dx > limit || -dx > limit || dy > limit || -dy > limit) return false;
    return !(dx * dx + dy * dy > limit * limit);
  }

  // Finds the pairs of the prepared bodies that may touch and are not both
  // static, by a sweep. Afterwards the partners of each first body are
  // Partner(k) for k from PartnersBegin to PartnersEnd, ascending.
  void Sweep();
  int PartnersBegin(int first) const { return myStart[first]; }
  int PartnersEnd(int first) const { return myStart[first + 1]; }
  int Partner(int k) const { return myPartners[k]; }

 private:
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

  void SortOrder(int count, int bounded);
  void SweepIntervals();
  void PairUnbounded(int count);
  void GroupPairs(int count);

  std::vector<Bounds> myBounds;
  bool mySweepAlongY = false;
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
