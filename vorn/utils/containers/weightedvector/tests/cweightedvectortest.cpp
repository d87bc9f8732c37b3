/*
 * Adds three weighted strings, looks up one position, changes that item's weight, and reassigns
 * the starts.
 */
#include <string>

#include "vorn/utils/containers/weightedvector/cweightedvector.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int CWeightedVectorTest() {
  CWeightedVector<std::string> lines;
  lines.Add("first", 5);
  lines.Add("second", 1);
  lines.Add("third", 5);
  // The stretches are [0,5), [5,6) and [6,11), so position 5 falls in "second".
  CWeightedVector<std::string>::iterator found = lines.Find(5);
  if (found != lines.end()) found->first.weight = 5;
  // Raising the weight of "second" to 5 moves "third" to start at 10 and brings the total weight
  // to 15.
  lines.Recalculate();
  lines.Clear();
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_cweightedvectortest(&vorn::test::CWeightedVectorTest, "CWeightedVectorTest",
                                                    __FILE__);
