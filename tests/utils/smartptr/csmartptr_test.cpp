/*
 * Tests CSmartPtr, a holder whose sharing is recorded in a per-type CSmartPtrRegistry singleton:
 * myRefs maps each raw pointer to the list of holder references that point at it. RefCount reads
 * that list, and CCounted counts its live instances. Every test must end with nothing alive and
 * nothing registered under null, which TearDown checks. The cases cover null holders, independent
 * holders of one raw pointer, releasing, self-assignment, the order of steps when reassigning, and
 * holders kept in containers.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <list>
#include <type_traits>

#include "vorn/utils/containers/array2d/carray2d.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace {

using vorn::CArray2D;
using vorn::CSmartPtr;
using vorn::CSmartPtrRegistry;

// The live count is reset in SetUp and must be back to zero in TearDown.
int theLive = 0;

// Counts its live instances; may own the next node of a chain.
struct CCounted {
  explicit CCounted(int v = 0) : value(v) { ++theLive; }
  ~CCounted() { --theLive; }
  int value;
  // Lets one node own the next one, as the chain test needs.
  CSmartPtr<CCounted> next;
};

typedef CSmartPtr<CCounted> Ptr;

// Number of holders registered for a raw pointer.
std::size_t RefCount(CCounted* p) {
  vorn::CMapHelper<CCounted*, vorn::CSmartPtrRef<CCounted>*>& refs =
      CSmartPtrRegistry<CCounted>::GetSingletonPtr()->myRefs;
  // The key check comes first, so only pointers that are already registered are looked up in
  // myMap.
  if (!refs.HasKey(p)) return 0;
  return refs.myMap[p].size();
}

class CSmartPtrTest : public ::testing::Test {
 protected:
  void SetUp() override { theLive = 0; }
  void TearDown() override {
    EXPECT_EQ(0, theLive);
    // A holder left registered under null, for example after being assigned nullptr, would fail
    // here unless it was released.
    EXPECT_EQ(0u, RefCount(nullptr));
  }
};

// The bool conversion must be explicit: it works in static_cast and conditions but not in implicit
// conversions.
static_assert(!std::is_convertible<Ptr, bool>::value, "the bool conversion must be explicit");
static_assert(std::is_constructible<bool, Ptr>::value, "a holder must test as bool");

TEST_F(CSmartPtrTest, EmptyAndNullHoldersReadAsNull) {
  {
    Ptr empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty == 0);
    EXPECT_FALSE(empty != 0);
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_EQ(nullptr, empty.Get());
    // A default-constructed holder has no reference, while a holder built from a null raw pointer,
    // or copied from an empty one, is registered under null. Both registrations go away when the
    // holders leave the scope.
    EXPECT_EQ(0u, RefCount(nullptr));  // registers nothing

    Ptr fromNull(static_cast<CCounted*>(nullptr));
    EXPECT_TRUE(fromNull.IsNull());
    EXPECT_TRUE(fromNull == 0);
    EXPECT_FALSE(fromNull != 0);
    EXPECT_FALSE(static_cast<bool>(fromNull));
    EXPECT_EQ(1u, RefCount(nullptr));

    Ptr copyOfEmpty(empty);  // a copy of an empty holder registers NULL
    EXPECT_TRUE(copyOfEmpty.IsNull());
    EXPECT_EQ(2u, RefCount(nullptr));
  }
  EXPECT_EQ(0u, RefCount(nullptr));
}

TEST_F(CSmartPtrTest, ComparisonsAndAccess) {
  CCounted* raw = new CCounted(7);
  Ptr a(raw);
  Ptr b(a);
  Ptr other(new CCounted(8));
  EXPECT_TRUE(a != 0);
  EXPECT_FALSE(a == 0);
  EXPECT_TRUE(static_cast<bool>(a));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == other);
  EXPECT_TRUE(a == raw);
  EXPECT_FALSE(other == raw);
  EXPECT_EQ(7, a->value);
  EXPECT_EQ(raw, b.Get());
}

TEST_F(CSmartPtrTest, IndependentHoldersOfOneRawPointerShareIt) {
  CCounted* raw = new CCounted;
  // Two holders built separately from the same raw pointer share one count, 2, so deleting the
  // first must not delete the object.
  Ptr* first = new Ptr(raw);
  Ptr* second = new Ptr(raw);
  EXPECT_EQ(2u, RefCount(raw));
  delete first;
  EXPECT_EQ(1, theLive);
  EXPECT_EQ(1u, RefCount(raw));
  delete second;
  EXPECT_EQ(0, theLive);
  EXPECT_EQ(0u, RefCount(raw));
}

TEST_F(CSmartPtrTest, LastReleaseDeletesBeforeReturning) {
  Ptr a(new CCounted);
  Ptr b(a);
  Ptr c(a.Get());
  EXPECT_EQ(3u, RefCount(a.Get()));
  // After b and c are released, a holds the last reference. Releasing it deletes the object before
  // Release returns, and a second Release leaves myRef null.
  b.Release();
  c.Release();
  EXPECT_TRUE(b.IsNull());
  EXPECT_EQ(1, theLive);
  a.Release();
  EXPECT_EQ(0, theLive);
  a.Release();  // releasing an empty holder is harmless
  EXPECT_EQ(nullptr, a.myRef);
}

TEST_F(CSmartPtrTest, AssigningTheSamePointeeChangesNothing) {
  Ptr a(new CCounted);
  Ptr b(a);
  vorn::CSmartPtrRef<CCounted>* refA = a.myRef;
  vorn::CSmartPtrRef<CCounted>* refB = b.myRef;
  Ptr& alias = a;
  // Self-assignment, assignment from another holder of the same pointee, and assignment from that
  // raw pointer each keep the holder's own reference object, and the count stays at 2.
  a = alias;
  a = b;
  b = a.Get();
  EXPECT_EQ(refA, a.myRef);
  EXPECT_EQ(refB, b.myRef);
  EXPECT_EQ(2u, RefCount(a.Get()));
  EXPECT_EQ(1, theLive);
}

TEST_F(CSmartPtrTest, AssigningNullToTheLastHolderDeletesAndRegistersNull) {
  Ptr a(new CCounted);
  // Assigning nullptr to the last holder deletes the object but leaves a reference registered
  // under null. The Release at the end clears it so TearDown passes.
  a = nullptr;
  EXPECT_EQ(0, theLive);
  EXPECT_TRUE(a.IsNull());
  EXPECT_NE(nullptr, a.myRef);
  EXPECT_EQ(1u, RefCount(nullptr));
  a.Release();
}

TEST_F(CSmartPtrTest, EachReassignmentOfTheLastHolderDeletesThePrevious) {
  Ptr a(new CCounted(-1));
  Ptr b(new CCounted(-2));
  for (int i = 0; i < 25; ++i) {
    // Both forms of assignment delete the previous pointee, so two objects stay alive on every
    // pass.
    a = new CCounted(i);  // from a raw pointer
    EXPECT_EQ(2, theLive);
    b = Ptr(new CCounted(100 + i));  // from a holder
    EXPECT_EQ(2, theLive);
    EXPECT_EQ(i, a->value);
    EXPECT_EQ(100 + i, b->value);
  }
}

// The old pointee owns the new one: the new one must be registered before
// the old one is deleted (ASan reports a use-after-free otherwise).
TEST_F(CSmartPtrTest, AssigningWhatTheOldPointeeOwnsKeepsIt) {
  // Both the raw-pointer and holder forms are run. After the i-th step, node i - 1 is deleted and
  // 4 - i nodes are left; for example, after i = 1, nodes 1 to 3 remain.
  for (int viaRaw = 0; viaRaw < 2; ++viaRaw) {
    Ptr head(new CCounted(0));
    CCounted* node = head.Get();
    for (int i = 1; i < 4; ++i) {
      node->next = new CCounted(i);
      node = node->next.Get();
    }
    EXPECT_EQ(4, theLive);
    for (int i = 1; i < 4; ++i) {
      if (viaRaw) {
        head = head->next.Get();
      } else {
        head = head->next;
      }
      EXPECT_EQ(4 - i, theLive);
      ASSERT_FALSE(head.IsNull());
      EXPECT_EQ(i, head->value);
      EXPECT_EQ(1u, RefCount(head.Get()));
    }
    // Assigning the last node's empty next deletes that node and leaves head null.
    head = head->next;  // the last node's next is empty
    EXPECT_EQ(0, theLive);
    EXPECT_TRUE(head.IsNull());
  }
}

TEST_F(CSmartPtrTest, HoldersInAListLetGoWhenRemovedOrCopiedListDies) {
  std::list<Ptr> second;
  // The list is filled with values 5 down to 1, so the front holds 5.
  for (int i = 5; i >= 1; --i) second.push_back(Ptr(new CCounted(i)));
  {
    std::list<Ptr> third;
    // The copied list shares all five pointees, so emptying second keeps them alive.
    third = second;
    EXPECT_EQ(5, theLive);
    while (!second.empty()) second.pop_front();
    EXPECT_EQ(5, theLive);
    // Only third still holds value 5, so popping it deletes that object and leaves 4 in front.
    third.pop_front();
    EXPECT_EQ(4, theLive);
    EXPECT_EQ(4, third.front()->value);
  }
  EXPECT_EQ(0, theLive);
}

TEST_F(CSmartPtrTest, HoldersInAnArrayLetGoWhenFilledCroppedOrDestroyed) {
  CArray2D<Ptr> cells;
  cells.Resize(10, 10);
  cells.At(0, 0) = new CCounted(1);
  cells.At(1, 0) = new CCounted(4);
  cells.At(1, 0) = new CCounted(4);  // replaces the first one
  cells.At(2, 0) = new CCounted(5);
  EXPECT_EQ(3, theLive);
  // Filling with empty holders releases every cell.
  cells.Fill(Ptr());
  EXPECT_EQ(0, theLive);

  cells.At(0, 0) = new CCounted(1);
  cells.At(1, 1) = cells.At(0, 0);  // two cells share one pointee
  cells.At(5, 5) = new CCounted(2);
  cells.At(9, 9) = new CCounted(3);
  EXPECT_EQ(3, theLive);
  // (1,1) still shares the pointee of (0,0), so clearing (0,0) deletes nothing.
  cells.At(0, 0) = nullptr;
  EXPECT_EQ(3, theLive);
  // After the crop, the old (1,1) is at (0,0) and the old (5,5) is at (4,4), which the checks that
  // follow read.
  cells.Crop(1, 1, 5, 5);  // keeps (1,1) and (5,5), drops (9,9)
  EXPECT_EQ(2, theLive);
  EXPECT_EQ(1, cells.At(0, 0)->value);
  EXPECT_EQ(2, cells.At(4, 4)->value);
  {
    // The copy shares both pointees, so they live until it is destroyed at the end of this block.
    CArray2D<Ptr> copy(cells);
    cells.Fill(Ptr());
    EXPECT_EQ(2, theLive);
  }
  EXPECT_EQ(0, theLive);
}

}  // namespace
