#ifndef VORN_UTILS_CONTAINERS_MAP_CMAPHELPER_H
#define VORN_UTILS_CONTAINERS_MAP_CMAPHELPER_H

#include <list>
#include <map>

namespace vorn {

// A map from a key to a list of values. A key is present while its list
// holds values: Insert creates it, Remove and RemoveValue drop it when its
// list runs empty. Select creates a missing key with an empty list.
template <class K, class V>
class CMapHelper {
 public:
  typedef std::list<V> ListType;
  typedef std::map<K, ListType> MapType;

  CMapHelper() : myCurrentList(nullptr), myListIterator(), myMap(), myMapIterator() {}

  // Makes the key's list the current one (callers walk it with
  // myListIterator).
  void Select(const K& key) { myCurrentList = &myMap[key]; }

  bool HasKey(const K& key) const { return myMap.find(key) != myMap.end(); }

  // Appends the value to the key's list.
  void Insert(const K& key, const V& value) { myMap[key].push_back(value); }

  // Erases every element equal to value from the key's list. Returns false
  // when the key is missing.
  bool Remove(const K& key, const V& value) {
    typename MapType::iterator i = myMap.find(key);
    if (i == myMap.end()) return false;
    i->second.remove(value);
    if (i->second.empty()) EraseList(i);
    return true;
  }

  // Erases every element equal to value under every key.
  void RemoveValue(const V& value) {
    typename MapType::iterator i = myMap.begin();
    while (i != myMap.end()) {
      typename MapType::iterator next = i;
      ++next;
      i->second.remove(value);
      if (i->second.empty()) EraseList(i);
      i = next;
    }
  }

  // Erases the key with its whole list.
  void Erase(const K& key) {
    typename MapType::iterator i = myMap.find(key);
    if (i != myMap.end()) EraseList(i);
  }

  ListType* myCurrentList;
  typename ListType::iterator myListIterator;
  MapType myMap;
  typename MapType::iterator myMapIterator;

 protected:
  // Erases one key; the current list is forgotten when it goes with it.
  void EraseList(typename MapType::iterator i) {
    if (myCurrentList == &i->second) myCurrentList = nullptr;
    myMap.erase(i);
  }
};

}  // namespace vorn

#endif
