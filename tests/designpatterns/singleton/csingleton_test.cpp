/*
 * Checks both singleton templates. GetSingletonPtr keeps returning one instance until Delete,
 * Delete destroys it at once and may be called again, and the next GetSingletonPtr builds a fresh
 * instance. Its counter being 1 again and the live counts show that.
 */
#include <gtest/gtest.h>

#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace {

// Each constructor raises these counts and each destructor lowers them, so they tell how many
// instances exist.
int theStaticLive = 0;
int theOwnedLive = 0;

class CStaticBase : public vorn::CStaticSingleton<CStaticBase> {
 public:
  CStaticBase() : counter(1) { ++theStaticLive; }
  ~CStaticBase() override { --theStaticLive; }
  int counter;
};

class COwned : public vorn::CSingleton<COwned> {
 public:
  COwned() : counter(1) { ++theOwnedLive; }
  ~COwned() override { --theOwnedLive; }
  int counter;
};

TEST(CStaticSingletonTest, DeleteThenGetBuildsAFreshInstance) {
  CStaticBase* first = CStaticBase::GetSingletonPtr();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, CStaticBase::GetSingletonPtr());
  first->counter += 1;
  EXPECT_EQ(1, theStaticLive);

  CStaticBase::Delete();
  EXPECT_EQ(0, theStaticLive);
  CStaticBase::Delete();  // twice in a row is harmless
  EXPECT_EQ(0, theStaticLive);

  CStaticBase* second = CStaticBase::GetSingletonPtr();
  // The old instance's counter had been raised to 2, so 1 shows a new object.
  EXPECT_EQ(1, second->counter);
  EXPECT_EQ(1, theStaticLive);
  CStaticBase::Delete();
}

TEST(CSingletonTest, DeleteDestroysAtOnceAndGetRecreates) {
  COwned* first = COwned::GetSingletonPtr();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, COwned::GetSingletonPtr());
  first->counter += 1;
  EXPECT_EQ(2, COwned::GetSingletonPtr()->counter);

  COwned::Delete();
  EXPECT_EQ(0, theOwnedLive);
  COwned::Delete();
  EXPECT_EQ(0, theOwnedLive);
  EXPECT_EQ(1, COwned::GetSingletonPtr()->counter);
  EXPECT_EQ(1, theOwnedLive);  // left to the exit-time destruction
}

}  // namespace
