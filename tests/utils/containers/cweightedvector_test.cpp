/*
 * Checks CWeightedVector, which lays items end to end on an integer line. Each item owns positions
 * start to start + weight - 1, and Find returns the iterator of the owner, or end() outside 0 to
 * total weight - 1. Iterators expose the start and weight as first and the item as second. After a
 * weight is changed through an iterator, Recalculate reassigns the starts and the total.
 */
#include <gtest/gtest.h>

#include <string>

#include "vorn/utils/containers/weightedvector/cweightedvector.h"

namespace {

using vorn::CWeightedVector;

std::string At(CWeightedVector<std::string>& v, int position) {
  CWeightedVector<std::string>::iterator i = v.Find(position);
  return i == v.end() ? std::string("<none>") : i->second;
}

TEST(CWeightedVectorTest, FindPicksTheItemOwningThePosition) {
  CWeightedVector<std::string> v;
  v.Add("a", 2);
  v.Add("b", 3);
  EXPECT_EQ(5, v.GetTotalWeight());
  const struct {
    int position;
    const char* found;
  } cases[] = {{-1, "<none>"}, {0, "a"}, {1, "a"}, {2, "b"}, {4, "b"}, {5, "<none>"}};
  // "a" owns 0 and 1 and "b" owns 2 to 4; 5 equals the total weight and is outside every item.
  for (const auto& c : cases) EXPECT_EQ(c.found, At(v, c.position)) << c.position;
}

TEST(CWeightedVectorTest, RecalculateReassignsStartsAfterAWeightChange) {
  CWeightedVector<std::string> v;
  v.Add("first", 5);
  v.Add("second", 1);
  v.Add("third", 5);
  CWeightedVector<std::string>::iterator i = v.Find(5);
  ASSERT_NE(v.end(), i);
  EXPECT_EQ("second", i->second);
  // Recalculate then rebuilds the starts from the new weights: 0, 5 and 5 + 5 = 10, with total 15.
  i->first.weight = 5;
  v.Recalculate();
  EXPECT_EQ(15, v.GetTotalWeight());
  int starts[3], n = 0;
  for (const auto& item : v) starts[n++] = item.first.start;
  EXPECT_EQ(0, starts[0]);
  EXPECT_EQ(5, starts[1]);
  EXPECT_EQ(10, starts[2]);
  EXPECT_EQ("second", At(v, 9));
  EXPECT_EQ("third", At(v, 14));

  v.Clear();
  EXPECT_EQ(0, v.GetTotalWeight());
  EXPECT_EQ(v.end(), v.Find(0));
  v.Add("again", 1);
  EXPECT_EQ("again", At(v, 0));
}

// A weight of 0 or less would give the next item the same start and lose it.
TEST(CWeightedVectorTest, NonPositiveWeightsAreRefused) {
  CWeightedVector<std::string> v;
  EXPECT_TRUE(v.Add("a", 2));
  EXPECT_FALSE(v.Add("zero", 0));
  EXPECT_FALSE(v.Add("negative", -3));
  EXPECT_TRUE(v.Add("b", 1));
  // The two refused items change neither the total nor the item count.
  EXPECT_EQ(3, v.GetTotalWeight());
  EXPECT_EQ(2u, v.myItems.size());
  EXPECT_EQ("b", At(v, 2));
}

}  // namespace
