/*
 * Checks CMapHelper, a map from each key to a std::list of values, and CMapHelperSorted, which
 * keeps each list ascending by operator<. Remove and RemoveValue take every equal value and erase
 * any key they leave empty. Select creates a key with an empty list and points myCurrentList at
 * it, so the list can be walked with myListIterator; Erase clears that pointer when it removes the
 * list. The sorted variant is checked to follow the same removal rules.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "vorn/utils/containers/map/cmaphelper.h"
#include "vorn/utils/containers/map/cmaphelpersorted.h"

namespace {

using vorn::CMapHelper;
using vorn::CMapHelperSorted;

// Copies a list into a vector so EXPECT_EQ can compare and print it.
template <class V>
std::vector<V> ListOf(const std::list<V>& values) {
  return std::vector<V>(values.begin(), values.end());
}

TEST(CMapHelperTest, RemoveTakesEveryEqualValueAndDropsEmptiedKeys) {
  CMapHelper<int, int> map;
  map.Insert(1, 1);
  map.Insert(1, 1);
  map.Insert(1, 2);
  EXPECT_EQ((std::vector<int>{1, 1, 2}), ListOf(map.myMap[1]));

  // Remove reports whether the key exists, not whether a value was removed.
  EXPECT_TRUE(map.Remove(1, 7));  // not in the list: nothing changes
  EXPECT_EQ((std::vector<int>{1, 1, 2}), ListOf(map.myMap[1]));
  // Both copies of 1 go at once, leaving only 2.
  EXPECT_TRUE(map.Remove(1, 1));
  EXPECT_EQ((std::vector<int>{2}), ListOf(map.myMap[1]));
  // Emptying the list erases the key itself.
  EXPECT_TRUE(map.Remove(1, 2));
  EXPECT_FALSE(map.HasKey(1));
  EXPECT_FALSE(map.Remove(1, 2));  // missing key
  EXPECT_FALSE(map.HasKey(1));
}

TEST(CMapHelperTest, RemoveValueSweepsEveryKey) {
  CMapHelper<int, int> map;
  map.Insert(1, 5);
  map.Insert(1, 6);
  map.Insert(2, 5);
  map.Insert(3, 6);
  // Key 2 held only 5, so it is erased; keys 1 and 3 keep their 6.
  map.RemoveValue(5);
  EXPECT_EQ((std::vector<int>{6}), ListOf(map.myMap[1]));
  EXPECT_FALSE(map.HasKey(2));
  EXPECT_EQ((std::vector<int>{6}), ListOf(map.myMap[3]));
  map.RemoveValue(6);
  EXPECT_TRUE(map.myMap.empty());
}

TEST(CMapHelperTest, SelectCreatesTheKeyAndEraseDropsItsList) {
  CMapHelper<int, int> map;
  EXPECT_EQ(nullptr, map.myCurrentList);
  map.Select(4);
  EXPECT_TRUE(map.HasKey(4));
  ASSERT_NE(nullptr, map.myCurrentList);
  EXPECT_TRUE(map.myCurrentList->empty());

  map.Insert(4, 1);
  map.Insert(4, 2);
  map.Select(4);
  int sum = 0;
  // The loop drives the helper's own iterator over the selected list: 1 + 2 = 3.
  for (map.myListIterator = map.myCurrentList->begin(); map.myListIterator != map.myCurrentList->end();
       ++map.myListIterator)
    sum += *map.myListIterator;
  EXPECT_EQ(3, sum);

  map.Erase(4);
  EXPECT_FALSE(map.HasKey(4));
  EXPECT_EQ(nullptr, map.myCurrentList);  // no dangling current list
  map.Erase(4);                           // erasing a missing key is harmless
}

TEST(CMapHelperSortedTest, InsertKeepsEachListAscending) {
  struct Case {
    std::vector<int> inserts;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{3, 1, 2}, {1, 2, 3}},
      {{1, 2, 3, 5, 4}, {1, 2, 3, 4, 5}},
      {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
      {{2, 2, 1, 9}, {1, 2, 2, 9}},
  };
  for (const Case& c : cases) {
    CMapHelperSorted<int, int> map;
    for (int v : c.inserts) map.Insert(0, v);
    EXPECT_EQ(c.expected, ListOf(map.GetValues(0)));
  }
}

// Orders by key alone, so values with the same key but different tags tie under operator<, while
// == still tells them apart.
struct CTagged {
  int key;
  int tag;
  bool operator<(const CTagged& other) const { return key < other.key; }
  bool operator==(const CTagged& other) const { return key == other.key && tag == other.tag; }
};

TEST(CMapHelperSortedTest, EqualValueGoesInFrontOfItsEquals) {
  CMapHelperSorted<int, CTagged> map;
  map.Insert(0, CTagged{2, 1});
  map.Insert(0, CTagged{3, 2});
  map.Insert(0, CTagged{2, 3});
  std::vector<int> tags;
  for (const CTagged& t : map.GetValues(0)) tags.push_back(t.tag);
  // {2, 3} was inserted last but lands before {2, 1}, its equal under operator<, giving tags 3, 1,
  // 2.
  EXPECT_EQ((std::vector<int>{3, 1, 2}), tags);
}

// A key created empty by Select or GetValues must still take the value.
TEST(CMapHelperSortedTest, InsertUnderAKeyWithAnEmptyListKeepsTheValue) {
  CMapHelperSorted<int, int> map;
  map.Select(1);
  map.Insert(1, 7);
  EXPECT_EQ((std::vector<int>{7}), ListOf(map.myMap[1]));

  // GetValues creates a missing key with an empty list, as Select does.
  EXPECT_TRUE(map.GetValues(2).empty());
  EXPECT_TRUE(map.HasKey(2));
  map.Insert(2, 4);
  map.Insert(2, 3);
  EXPECT_EQ((std::vector<int>{3, 4}), ListOf(map.GetValues(2)));
}

TEST(CMapHelperSortedTest, RemovalsBehaveAsInTheUnsortedMap) {
  CMapHelperSorted<int, int> map;
  for (int v : {1, 2, 3, 5, 4}) map.Insert(1, v);
  map.Insert(2, 3);
  // Removing 3 leaves key 1's list in order and erases key 2, which held only 3.
  map.RemoveValue(3);
  EXPECT_EQ((std::vector<int>{1, 2, 4, 5}), ListOf(map.GetValues(1)));
  EXPECT_FALSE(map.HasKey(2));
  EXPECT_FALSE(map.Remove(2, 3));
  map.Erase(1);
  EXPECT_TRUE(map.myMap.empty());
}

}  // namespace
