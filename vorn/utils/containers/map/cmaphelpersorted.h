#ifndef VORN_UTILS_CONTAINERS_MAP_CMAPHELPERSORTED_H
#define VORN_UTILS_CONTAINERS_MAP_CMAPHELPERSORTED_H

#include "vorn/utils/containers/map/cmaphelper.h"

namespace vorn {

// CMapHelper whose lists stay in ascending order by operator< of V; a value
// equal to values already present goes in front of them.
template <class K, class V>
class CMapHelperSorted : public CMapHelper<K, V> {
 public:
  typedef typename CMapHelper<K, V>::ListType ListType;

  // The key's list, creating the key with an empty list.
  ListType& GetValues(const K& key) { return this->myMap[key]; }

  void Insert(const K& key, const V& value) {
    ListType& values = this->myMap[key];
    typename ListType::iterator i = values.begin();
    while (i != values.end() && *i < value) ++i;
    values.insert(i, value);
  }
};

}  // namespace vorn

#endif
