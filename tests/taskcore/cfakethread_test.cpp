/*
 * Checks the fake-thread scheduler one pass at a time. Each test builds CCountingThread objects,
 * moves the manual clock by hand and compares the names that one pass wrote to the shared journal.
 * A thread is listed with the scheduler as soon as it is built, and a pass walks that list in
 * order. The pass ends at the first thread that is not started or not yet due. Killed threads are
 * deleted by the scheduler when a pass reaches them, and a paused thread keeps the wait it still
 * had. The fixture deletes whatever threads a test leaves.
 */
#include "vorn/taskcore/cfakethread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/manualtimesource.h"

using vorn::CFakeThread;
using vorn::RunFakeThreads;
using vorn::testing::CManualTime;

namespace {

// Notes each run in a shared journal; may kill itself on a given run.
class CCountingThread : public CFakeThread {
 public:
  // A new thread is due at once. With start false it is still listed, so it holds back the threads
  // made after it until Start is called.
  CCountingThread(const std::string& name, std::vector<std::string>* journal,
                  vorn::types::ticks interval = 10, bool start = true)
      : myName(name), myJournal(journal), myRuns(0), myKillOnRun(0), myDeleted(nullptr) {
    SetInterval(interval);
    if (start) Start();
  }
  // Lets a test see that the scheduler, not the test, deleted the thread.
  ~CCountingThread() override {
    if (myDeleted) *myDeleted = true;
  }
  void Run() override {
    ++myRuns;
    myJournal->push_back(myName);
    // A myKillOnRun of 0 never matches, because myRuns is at least 1 here.
    if (myRuns == myKillOnRun) Kill();
  }

  std::string myName;
  std::vector<std::string>* myJournal;
  int myRuns;
  int myKillOnRun;
  bool* myDeleted;
};

typedef std::vector<std::string> Names;

class FakeThreadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Threads that are left are ended by the scheduler.
    if (vorn::HasNoFakeThreads()) return;
    // A copy is walked because deleting a thread takes it off the scheduler's list, which the
    // check below relies on.
    std::list<CFakeThread*> left = *vorn::GetFakeThreadList();
    for (CFakeThread* thread : left) delete thread;
    EXPECT_TRUE(vorn::HasNoFakeThreads());
  }
  // RunFakeThreads(0) makes a single pass, and only the names run in it are returned.
  Names Pass() {
    journal.clear();
    RunFakeThreads(0);
    return journal;
  }

  CManualTime clock;
  std::vector<std::string> journal;
};

TEST_F(FakeThreadTest, ThreadNotStartedNeverRunsAndHoldsBackLaterThreads) {
  new CCountingThread("first", &journal);
  CCountingThread* idle = new CCountingThread("idle", &journal, 10, false);
  new CCountingThread("after", &journal);
  EXPECT_EQ(Pass(), (Names{"first"}));
  // Even 100 ticks later, the unstarted thread still ends the pass before "after" is reached.
  clock->Advance(100);
  EXPECT_EQ(Pass(), (Names{"first"}));
  idle->Start();
  clock->Advance(100);
  EXPECT_EQ(Pass(), (Names{"first", "idle", "after"}));
}

TEST_F(FakeThreadTest, ThreadNotYetDueEndsThePassForThreadsBehindIt) {
  new CCountingThread("ten", &journal, 10);
  new CCountingThread("fifty", &journal, 50);
  new CCountingThread("ten2", &journal, 10);
  EXPECT_EQ(Pass(), (Names{"ten", "fifty", "ten2"}));
  // At 20 ticks "fifty" still has 30 to wait, so the pass stops there, and "ten2" waits although
  // it is due.
  clock->Advance(20);
  EXPECT_EQ(Pass(), (Names{"ten"}));
  clock->Advance(30);
  EXPECT_EQ(Pass(), (Names{"ten", "fifty", "ten2"}));
}

TEST_F(FakeThreadTest, ThreadKillingItselfIsDeletedAndTheNextRunsInTheSamePass) {
  bool deleted = false;
  CCountingThread* quitter = new CCountingThread("quitter", &journal);
  quitter->myKillOnRun = 1;
  quitter->myDeleted = &deleted;
  new CCountingThread("next", &journal);
  // quitter kills itself in its first run and is deleted in the same pass; only "next" stays
  // listed.
  EXPECT_EQ(Pass(), (Names{"quitter", "next"}));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(vorn::GetFakeThreadList()->size(), 1u);
}

TEST_F(FakeThreadTest, LastThreadKillingItselfDeletesTheList) {
  CCountingThread* only = new CCountingThread("only", &journal);
  only->myKillOnRun = 2;
  EXPECT_EQ(Pass(), (Names{"only"}));
  clock->Advance(10);
  EXPECT_EQ(Pass(), (Names{"only"}));
  // The second run removed the last thread, so no fake thread is left and a further pass runs
  // nothing.
  EXPECT_TRUE(vorn::HasNoFakeThreads());
  EXPECT_EQ(Pass(), Names{});
}

TEST_F(FakeThreadTest, KilledFromOutsideIsDeletedWhenAPassReachesIt) {
  bool deleted = false;
  CCountingThread* victim = new CCountingThread("victim", &journal);
  victim->myDeleted = &deleted;
  new CCountingThread("next", &journal);
  victim->Kill();
  EXPECT_FALSE(deleted);
  // The following thread is examined at once.
  EXPECT_EQ(Pass(), (Names{"next"}));
  EXPECT_TRUE(deleted);
}

TEST_F(FakeThreadTest, SecondOfTwoKilledThreadsEndsThePassAndGoesInTheNext) {
  bool firstDeleted = false;
  bool secondDeleted = false;
  CCountingThread* first = new CCountingThread("first", &journal);
  first->myDeleted = &firstDeleted;
  CCountingThread* second = new CCountingThread("second", &journal);
  second->myDeleted = &secondDeleted;
  new CCountingThread("behind", &journal);
  first->Kill();
  second->Kill();
  EXPECT_EQ(Pass(), Names{});  // a killed thread is paused too
  EXPECT_TRUE(firstDeleted);
  // The first killed thread was deleted, but the pass ended at the second one. The second is
  // deleted by the next pass, where "behind" then runs.
  EXPECT_FALSE(secondDeleted);
  EXPECT_EQ(Pass(), (Names{"behind"}));
  EXPECT_TRUE(secondDeleted);
}

TEST_F(FakeThreadTest, PausedThreadKeepsTheTimeItStillHadToWait) {
  CCountingThread* thread = new CCountingThread("t", &journal, 10);
  EXPECT_EQ(Pass(), (Names{"t"}));
  clock->Advance(5);
  // Paused 5 ticks after its run, with 5 ticks of its interval of 10 still to wait.
  thread->Pause();
  vorn::types::ticks pausedAt = thread->GetTime();
  clock->Advance(100);
  EXPECT_EQ(Pass(), Names{});
  EXPECT_EQ(Pass(), Names{});
  EXPECT_EQ(thread->GetTime(), pausedAt);
  thread->Resume();
  // The 5 ticks left at the pause are still owed: 4 ticks run nothing and the 5th brings the run.
  clock->Advance(4);
  EXPECT_EQ(Pass(), Names{});
  clock->Advance(1);
  EXPECT_EQ(Pass(), (Names{"t"}));
}

TEST_F(FakeThreadTest, ThreadStartedDuringRunIsReachedInTheSamePass) {
  CCountingThread* parent = new CCountingThread("parent", &journal);
  struct CSpawner : public CFakeThread {
    CSpawner(std::vector<std::string>* j) : myJournal(j) { Start(); }
    void Run() override {
      myJournal->push_back("spawner");
      // mySpawned lets only the first run spawn. The child is due at once, is listed behind the
      // spawner and runs in this same pass.
      if (!mySpawned) new CCountingThread("child", myJournal);
      mySpawned = true;
    }
    std::vector<std::string>* myJournal;
    bool mySpawned = false;
  };
  new CSpawner(&journal);
  EXPECT_EQ(Pass(), (Names{"parent", "spawner", "child"}));
  (void)parent;
}

TEST_F(FakeThreadTest, BudgetRepeatsPassesUntilItIsUsed) {
  CCountingThread* thread = new CCountingThread("t", &journal, 10);
  clock->SetStep(1);  // every clock read moves time on by 1 ms
  RunFakeThreads(100);
  // The clock steps on each read, so a 100 ms budget covers about ten intervals of 10. The bounds
  // are loose because the count depends on how often the scheduler reads the clock.
  EXPECT_GE(thread->myRuns, 5);
  EXPECT_LE(thread->myRuns, 11);
}

}  // namespace
