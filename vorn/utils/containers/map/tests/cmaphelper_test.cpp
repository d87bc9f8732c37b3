/*
 * Inserts pointer values under two keys, removes them pair by pair while walking both keys after
 * each removal, then fills, erases and drains a list of ints.
 */
#include "vorn/utils/containers/map/cmaphelper.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

struct CMapHelperTestValue {
  explicit CMapHelperTestValue(int v) : value(v) {}
  int value;
};

// Walks the key's list when the key is present.
template <class Map>
void WalkKey(Map& map, int key) {
  // This check matters because Select would create a missing key with an empty list.
  if (!map.HasKey(key)) return;
  map.Select(key);
  int sum = 0;
  for (map.myListIterator = map.myCurrentList->begin(); map.myListIterator != map.myCurrentList->end();
       ++map.myListIterator) {
    sum += (*map.myListIterator)->value;
  }
  (void)sum;
}

int CMapHelperTest() {
  CMapHelperTestValue a(1), b(0), c(3);
  CMapHelper<int, CMapHelperTestValue*> map;
  map.Insert(1, &a);
  map.Insert(2, &b);
  map.Insert(1, &c);

  const int keys[] = {1, 1, 1, 2, 2, 1, 2};
  CMapHelperTestValue* const values[] = {&a, &b, &c, &b, &b, &a, &c};
  // Starting from key 1 holding [a, c] and key 2 holding [b]: removing b from key 1 matches
  // nothing, the third removal empties key 1 and the fourth empties key 2. The last three removals
  // find no key and return false.
  for (int i = 0; i < 7; ++i) {
    map.Remove(keys[i], values[i]);
    WalkKey(map, 1);
    WalkKey(map, 2);
  }

  CMapHelper<int, int> numbers;
  const int inserts[] = {1, 2, 3, 5, 4};
  for (int v : inserts) numbers.Insert(1, v);
  numbers.Erase(1);
  for (int v : inserts) numbers.Insert(1, v);
  // RemoveValue works across every key; after values 1 to 4 are removed only 5 is left, and
  // removing 5 empties the list and drops key 1.
  for (int v = 1; v <= 5; ++v) numbers.RemoveValue(v);
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_cmaphelpertest(&vorn::test::CMapHelperTest, "CMapHelperTest", __FILE__);
