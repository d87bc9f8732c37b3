#include "gorblin/physics/cbroadphase.h"

#include <algorithm>
#include <cmath>

#include "gorblin/physics/physicsmath.h"

namespace vorn {

void CBroadPhase::Prepare(const std::vector<RigidBody>& bodies) {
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
      b.u = physics::AxisU(body.orientation);
      b.v = physics::AxisV(body.orientation);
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

void CBroadPhase::Sweep() {
  const int count = static_cast<int>(myBounds.size());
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
  SweepIntervals();
  PairUnbounded(count);
  GroupPairs(count);
}

void CBroadPhase::SortOrder(int count, int bounded) {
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

void CBroadPhase::SweepIntervals() {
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

void CBroadPhase::PairUnbounded(int count) {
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

void CBroadPhase::GroupPairs(int count) {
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
