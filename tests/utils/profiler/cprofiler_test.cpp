/*
 * Checks CProfileHandler, which receives a Begin and an End for each CProfileSample scope and
 * builds two views: a tree of nodes per call path with time and child time, and a flat list with
 * one node per call site. Time comes from a manual clock that the tests advance, so every figure
 * is exact. The fixture installs its handler in SetUp and restores the previous one in TearDown,
 * and CProfileSample::SetLocation is called before each sample to give its node a file and line.
 * Nodes come from a pool shared by handlers and addressed by the id that Begin returns.
 */
#include "vorn/utils/profiler/cprofilehandler.h"

#include <gtest/gtest.h>

#include <set>

#include "support/manualtimesource.h"
#include "vorn/utils/profiler/cprofilesample.h"

using vorn::CProfileHandler;
using vorn::CProfileNode;
using vorn::CProfileSample;
using vorn::testing::CManualTime;

namespace {

// Installs a handler for the test and restores the previous one.
class ProfilerTest : public ::testing::Test {
 public:
  void SetUp() override {
    previous = vorn::GetProfileHandler();
    vorn::SetProfileHandler(&handler);
  }
  void TearDown() override { vorn::SetProfileHandler(previous); }

  // Opens a sample, advances the clock by its own time, then runs inner inside it, so the inner
  // time also counts toward this sample.
  void Sample(const char* name, int line, vorn::types::ticks self,
              void (ProfilerTest::*inner)() = nullptr) {
    CProfileSample::SetLocation("file.cpp", line);
    CProfileSample sample(name);
    clock->Advance(self);
    if (inner) (this->*inner)();
  }
  void Inner() { Sample("inner", 20, 30); }

  CManualTime clock;
  CProfileHandler handler;
  vorn::IProfileHandler* previous = nullptr;
};

TEST_F(ProfilerTest, NestedSamplesFormATreeWithTimesAndChildTimes) {
  Sample("outer", 10, 70, &ProfilerTest::Inner);
  ASSERT_EQ(handler.GetRoots().size(), 1u);
  CProfileNode* outer = handler.GetRoots().front();
  EXPECT_EQ(outer->GetName(), "outer");
  EXPECT_EQ(outer->GetFile(), "file.cpp");
  EXPECT_EQ(outer->GetLine(), 10);
  EXPECT_EQ(outer->GetCalls(), 1u);
  // 70 own ticks plus inner's 30 make 100, of which 30 are child time.
  EXPECT_EQ(outer->GetTime(), 100u);
  EXPECT_EQ(outer->GetChildTime(), 30u);
  ASSERT_EQ(outer->GetChildren().size(), 1u);
  CProfileNode* inner = outer->GetChildren().front();
  EXPECT_EQ(inner->GetTime(), 30u);
  EXPECT_EQ(inner->GetChildTime(), 0u);
  // With every sample closed, no node is open.
  EXPECT_EQ(handler.GetCurrentTop(), nullptr);
}

TEST_F(ProfilerTest, FlatListHoldsOneNodePerCallSiteWhateverTheCaller) {
  Sample("outer", 10, 5, &ProfilerTest::Inner);
  Inner();
  // inner called at the top makes a second root, separate from the inner node under outer.
  EXPECT_EQ(handler.GetRoots().size(), 2u);  // outer, and inner at the top
  ASSERT_EQ(handler.GetFlatNodes().size(), 2u);
  CProfileNode* flatInner = handler.GetFlatNodes().back();
  EXPECT_EQ(flatInner->GetName(), "inner");
  // The flat node sums both calls of inner, 30 + 30 = 60, whatever the caller.
  EXPECT_EQ(flatInner->GetCalls(), 2u);
  EXPECT_EQ(flatInner->GetTime(), 60u);
}

TEST_F(ProfilerTest, RecursionOnOneCallSiteKeepsBothStacksSound) {
  struct Recurse {
    static void Run(ProfilerTest* t, int depth) {
      CProfileSample::SetLocation("file.cpp", 30);
      CProfileSample sample("recursive");
      t->clock->Advance(1);
      if (depth > 0) Run(t, depth - 1);
    }
  };
  Recurse::Run(this, 3);
  EXPECT_EQ(handler.GetCurrentTop(), nullptr);
  ASSERT_EQ(handler.GetFlatNodes().size(), 1u);
  // One call site gives one flat node holding all 4 calls, while the tree gets a chain 4 deep.
  EXPECT_EQ(handler.GetFlatNodes().front()->GetCalls(), 4u);
  // Tree: one node per depth.
  const CProfileNode* node = handler.GetRoots().front();
  int depth = 1;
  while (!node->GetChildren().empty()) {
    node = node->GetChildren().front();
    ++depth;
  }
  EXPECT_EQ(depth, 4);
  // A new root after the recursion shows that both stacks unwound fully.
  Sample("after", 40, 1);
  EXPECT_EQ(handler.GetRoots().size(), 2u);
}

TEST_F(ProfilerTest, IdIsThePoolIndexOfTheTreeNode) {
  // Begin returns the same id below with an empty fourth argument, so that argument plays no part
  // in finding the node.
  vorn::types::uint32 id = handler.Begin("f.cpp", 1, "site", "extra ignored");
  CProfileNode* top = handler.GetCurrentTop();
  EXPECT_NE(id, 0u);
  EXPECT_EQ(CProfileHandler::GetPoolNode(id), top);
  // End's second argument is added to the node's time, giving 5 + 5 = 10 after two calls.
  handler.End(id, 5);
  EXPECT_EQ(handler.Begin("f.cpp", 1, "site", ""), id);  // same site, same node
  handler.End(id, 5);
  EXPECT_EQ(top->GetTime(), 10u);
}

TEST_F(ProfilerTest, HandlersDrawDistinctNodesFromTheSharedPool) {
  CProfileHandler second;
  std::set<const CProfileNode*> seen;
  const vorn::types::uint32 before = CProfileHandler::GetHandedOutCount();
  // Enough call sites to make the pool grow past its first 200 nodes.
  for (int i = 0; i < 150; ++i) {
    // Each site gives a root and a flat node per handler: 150 * 2 * 2 = 600 nodes.
    handler.End(handler.Begin("a.cpp", i, "a", ""), 1);
    second.End(second.Begin("b.cpp", i, "b", ""), 1);
  }
  for (const CProfileNode* node : handler.GetRoots()) seen.insert(node);
  for (const CProfileNode* node : handler.GetFlatNodes()) seen.insert(node);
  for (const CProfileNode* node : second.GetRoots()) seen.insert(node);
  for (const CProfileNode* node : second.GetFlatNodes()) seen.insert(node);
  EXPECT_EQ(seen.size(), 600u);
  EXPECT_EQ(CProfileHandler::GetHandedOutCount(), before + 600);
  // Early nodes stay valid and keep their figures after the pool grew.
  EXPECT_EQ(handler.GetRoots().front()->GetLine(), 0);
  EXPECT_EQ(handler.GetRoots().front()->GetCalls(), 1u);
  EXPECT_EQ(second.GetRoots().back()->GetName(), "b");
}

TEST_F(ProfilerTest, NewFrameFoldsTheLastFrameIntoTheStatistics) {
  Inner();
  Inner();
  // NextFrame folds this frame's two calls and 60 ticks into the totals, minimum and maximum, and
  // the call count starts again.
  handler.NextFrame();
  Inner();
  CProfileNode* node = handler.GetRoots().front();
  EXPECT_EQ(node->GetCalls(), 1u);
  // Totals hold only finished frames, so the third call is not in them yet.
  EXPECT_EQ(node->GetTotalCalls(), 2u);
  EXPECT_EQ(node->GetTotalTime(), 60u);
  EXPECT_EQ(node->GetMaxCalls(), 2u);
  EXPECT_EQ(node->GetMinCalls(), 2u);
  EXPECT_EQ(node->GetMaxTime(), 60u);
}

TEST(ProfileSampleTest, SamplesWithoutHandlerDoNothingAndNameIsKept) {
  vorn::IProfileHandler* previous = vorn::GetProfileHandler();
  vorn::SetProfileHandler(nullptr);
  {
    CProfileSample named("kept");
    // The unnamed sample leaves the current name as it was, and neither sample's end clears it.
    CProfileSample unnamed;
  }
  EXPECT_EQ(CProfileSample::GetCurrentName(), "kept");
  vorn::SetProfileHandler(previous);
}

}  // namespace
