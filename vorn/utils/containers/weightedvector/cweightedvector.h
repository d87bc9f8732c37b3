#ifndef VORN_UTILS_CONTAINERS_WEIGHTEDVECTOR_CWEIGHTEDVECTOR_H
#define VORN_UTILS_CONTAINERS_WEIGHTEDVECTOR_CWEIGHTEDVECTOR_H

#include <cstdint>
#include <map>
#include <ostream>

#include "vorn/utils/logger/clogger.h"

namespace vorn {

// Items that each own a stretch [start, start + weight) of a number line;
// the stretches tile 0 to the total weight in the order the items were added.
template <class T>
class CWeightedVector {
 public:
  // Ordered by start alone. Start and weight may be changed in place (the
  // weight by callers, the start by Recalculate) without disturbing the order.
  struct CRange {
    CRange(int32_t s, int32_t w) : start(s), weight(w) {}
    bool operator<(const CRange& other) const { return start < other.start; }
    bool Contains(int32_t position) const {
      return start <= position && position < start + weight;
    }

    mutable int32_t start;
    mutable int32_t weight;
  };

  typedef std::map<CRange, T> MapType;
  typedef typename MapType::iterator iterator;
  typedef typename MapType::const_iterator const_iterator;

  CWeightedVector() : myItems(), myTotalWeight(0) {}

  // An item of weight 0 or less owns no position and would share its start
  // with the next item, so it is not added; returns whether it was.
  bool Add(const T& value, int32_t weight) {
    if (weight <= 0) {
      GetLogger()->Warning() << "CWeightedVector::Add - ignored an item of weight " << weight << std::endl;
      return false;
    }
    myItems.insert(typename MapType::value_type(CRange(myTotalWeight, weight), value));
    myTotalWeight += weight;
    return true;
  }

  // The first item whose stretch holds position, or end().
  iterator Find(int32_t position) {
    for (iterator i = myItems.begin(); i != myItems.end(); ++i) {
      if (i->first.Contains(position)) return i;
    }
    return myItems.end();
  }

  // Reassigns the starts from the weights, after weights were changed.
  void Recalculate() {
    int32_t total = 0;
    for (iterator i = myItems.begin(); i != myItems.end(); ++i) {
      i->first.start = total;
      total += i->first.weight;
    }
    myTotalWeight = total;
  }

  void Clear() {
    myItems.clear();
    myTotalWeight = 0;
  }

  int32_t GetTotalWeight() const { return myTotalWeight; }

  iterator begin() { return myItems.begin(); }
  iterator end() { return myItems.end(); }
  const_iterator begin() const { return myItems.begin(); }
  const_iterator end() const { return myItems.end(); }

  MapType myItems;
  int32_t myTotalWeight;
};

}  // namespace vorn

#endif
