/*
 * Tests CSmartPtr by counting live testees: theLiveTestees rises in each testee constructor and
 * falls in each destructor. Each scoped block works with one pattern: copy and reassignment,
 * repeated replacement, self-assignment, holders kept in std::list, and holders kept in CArray2D
 * cells. Under the shown registry a pointee is deleted when its last ref goes, so a balanced count
 * follows each block's end.
 */
#include <list>

#include "vorn/utils/containers/array2d/carray2d.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int theLiveTestees = 0;

class CSmartPtrTestee {
 public:
  explicit CSmartPtrTestee(int value) : myValue(value) { ++theLiveTestees; }
  ~CSmartPtrTestee() { --theLiveTestees; }

  int myValue;
};

struct CSmartPtrPlainValue {
  int value;
};

typedef CSmartPtr<CSmartPtrTestee> TesteePtr;

// The six cell assignments shared by the array steps.
void AssignCells(CArray2D<TesteePtr>& cells) {
  cells.At(0, 0) = new CSmartPtrTestee(1);
  cells.At(0, 1) = new CSmartPtrTestee(2);
  cells.At(0, 2) = new CSmartPtrTestee(3);
  cells.At(1, 0) = new CSmartPtrTestee(4);
  // The second assignment holds a different pointer, so Replace runs and releases the only ref to
  // the first testee of value 4, which is deleted.
  cells.At(1, 0) = new CSmartPtrTestee(4);
  cells.At(2, 0) = new CSmartPtrTestee(5);
}

void FillList(std::list<TesteePtr>& pointers) {
  // Values are pushed from 5 down to 1, so the front holds 5. The copy into the list registers its
  // own ref before the temporary goes, so each testee survives.
  for (int i = 5; i >= 1; --i) pointers.push_back(TesteePtr(new CSmartPtrTestee(i)));
}

int CSmartPtrTest() {
  {
    CSmartPtr<CSmartPtrPlainValue> first(new CSmartPtrPlainValue);
    CSmartPtr<CSmartPtrPlainValue> copy(first);
    // first still holds the original object, so it survives. The assignment of nullptr below drops
    // the only ref to the second object, which is deleted.
    copy = new CSmartPtrPlainValue;
    copy = nullptr;
  }
  {
    TesteePtr first;
    TesteePtr second(new CSmartPtrTestee(5));
    first = second;
    // The testee of value 5 survives the first replacement because first still refers to it. From
    // then on each assignment deletes the testee made by the previous pass, 24 in all.
    for (int i = 0; i < 25; ++i) second = new CSmartPtrTestee(i);
    first.Release();
    second.Release();
  }
  {
    TesteePtr self(new CSmartPtrTestee(1));
    TesteePtr& alias = self;
    // The pointer equals Get(), so operator= skips Replace and nothing is released.
    self = alias;
  }
  {
    std::list<TesteePtr> pointers;
    FillList(pointers);
    std::list<TesteePtr>::iterator i = pointers.begin();
    for (int step = 0; step < 4; ++step) ++i;
    for (int n = 0; n < 5; ++n) pointers.pop_front();

    std::list<TesteePtr> second;
    FillList(second);
    std::list<TesteePtr> third;
    // Copying the list gives third a second ref to each testee, so popping all of second deletes
    // none. third.pop_front() then deletes the testee of value 5.
    third = second;
    for (int n = 0; n < 5; ++n) second.pop_front();
    third.pop_front();
  }
  {
    CArray2D<TesteePtr> cells;
    cells.Resize(10, 10);
    AssignCells(cells);
    cells.Fill(TesteePtr());
    AssignCells(cells);
    // Assigning nullptr registers a ref under the null key, which the registry never deletes, and
    // releases the cell's testee.
    cells.At(0, 0) = nullptr;
    cells.At(0, 1) = nullptr;
    cells.At(0, 2) = nullptr;
    cells.At(1, 0) = nullptr;
    cells.At(1, 0) = nullptr;
    cells.At(2, 0) = nullptr;
  }
  {
    CArray2D<TesteePtr> cells;
    cells.Resize(10, 10);
    AssignCells(cells);
  }
  {
    CArray2D<TesteePtr> cells;
    cells.Resize(10, 10);
    AssignCells(cells);
    // Cells (0, 0) and (1, 1) now share one testee, which is deleted only after both of their refs
    // are gone.
    cells.At(1, 1) = cells.At(0, 0);
    cells.Crop(1, 1, 5, 5);
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_csmartptrtest(&vorn::test::CSmartPtrTest, "CSmartPtrTest", __FILE__);
