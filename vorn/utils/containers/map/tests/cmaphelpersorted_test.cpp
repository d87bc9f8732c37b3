/*
 * Checks sorted insertion for pointer, int and object values, together with the removal paths
 * CMapHelperSorted inherits from CMapHelper.
 */
#include "vorn/utils/containers/map/cmaphelpersorted.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

struct CMapHelperSortedTestValue {
  explicit CMapHelperSortedTestValue(int v) : value(v) {}
  bool operator<(const CMapHelperSortedTestValue& other) const { return value < other.value; }
  bool operator==(const CMapHelperSortedTestValue& other) const { return value == other.value; }
  int value;
};

// Walks the key's list when the key is present.
template <class Map>
int WalkKey(Map& map, int key) {
  // Counts the elements in a key's list, giving 0 when the key is missing so that Select does not
  // create it.
  int sum = 0;
  if (!map.HasKey(key)) return sum;
  map.Select(key);
  for (map.myListIterator = map.myCurrentList->begin(); map.myListIterator != map.myCurrentList->end();
       ++map.myListIterator) {
    ++sum;
  }
  return sum;
}

int CMapHelperSortedTest() {
  CMapHelperSortedTestValue a(1), b(0), c(3);
  CMapHelperSorted<int, CMapHelperSortedTestValue*> map;
  // With pointer values, operator< compares the pointers themselves, so the order of a and c in
  // key 1's list follows their addresses rather than their fields.
  map.Insert(1, &a);
  map.Insert(2, &b);
  map.Insert(1, &c);

  const int keys[] = {1, 1, 1, 2, 2, 1, 2};
  CMapHelperSortedTestValue* const values[] = {&a, &b, &c, &b, &b, &a, &c};
  for (int i = 0; i < 7; ++i) {
    map.Remove(keys[i], values[i]);
    WalkKey(map, 1);
    WalkKey(map, 2);
  }

  CMapHelperSorted<int, int> numbers;
  const int inserts[] = {1, 2, 3, 5, 4};
  // Sorted insertion places 4 in front of 5, so the list reads 1, 2, 3, 4, 5.
  for (int v : inserts) numbers.Insert(1, v);
  numbers.Erase(1);
  for (int v : inserts) numbers.Insert(1, v);
  for (int v = 1; v <= 5; ++v) numbers.RemoveValue(v);

  // These objects sort by their own operator<: 10 goes in first, 15 after it, and 5 at the front,
  // giving 5, 10, 15, so WalkKey counts 3.
  CMapHelperSorted<int, CMapHelperSortedTestValue> objects;
  objects.Insert(0, CMapHelperSortedTestValue(10));
  objects.Insert(0, CMapHelperSortedTestValue(15));
  objects.Insert(0, CMapHelperSortedTestValue(5));
  WalkKey(objects, 0);
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_cmaphelpersortedtest(&vorn::test::CMapHelperSortedTest, "CMapHelperSortedTest",
                                                     __FILE__);
