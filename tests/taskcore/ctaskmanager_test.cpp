/*
 * Tests the task manager singleton: update order by priority, paused and dead tasks, and changes
 * tasks make to the lists during a pass. It also covers Quit, quit signals, focus loss, and timed
 * tasks run against the manual clock. Each test gets a new manager, and the fixture owns the
 * CRecordingTask objects in tasks while the manager is given only pointers. CRecordingTask writes
 * "name:event" entries to the shared journal, and Count counts a task's entries for one event. Its
 * myOnUpdate and myOnExit hooks let a task act on the manager from inside a pass. Pass runs one
 * RunOnce and reduces the journal to the names that were updated.
 */
#include "vorn/taskcore/ctaskmanager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "recordingtask.h"
#include "vorn/platform/quitsignal.h"
#include "vorn/taskcore/cfakethread.h"
#include "support/loglines.h"
#include "support/manualtimesource.h"

using vorn::CTask;
using vorn::CTaskManager;
using vorn::testing::CManualTime;
using vorn::testing::CRecordingTask;

namespace {

// A fresh task manager per test, on a clock the test controls.
class TaskManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Delete followed by GetSingletonPtr yields a new, empty manager.
    CTaskManager::Delete();
    manager = CTaskManager::GetSingletonPtr();
  }
  void TearDown() override {
    // Tasks are destroyed first, and a destroyed task leaves every list of the manager, as
    // DestroyedTaskLeavesEveryList checks.
    tasks.clear();
    CTaskManager::Delete();
  }

  // Creates a task without adding it, for tasks that need setting up, such as an interval, before
  // AddTask.
  CRecordingTask* Make(const std::string& name, int priority, bool initResult = true) {
    tasks.emplace_back(new CRecordingTask(name, priority, &journal, initResult));
    return tasks.back().get();
  }
  CRecordingTask* Add(const std::string& name, int priority, bool initResult = true) {
    CRecordingTask* task = Make(name, priority, initResult);
    // AddTask calls Init at once, and a failed Init leaves the task paused.
    manager->AddTask(task);
    return task;
  }
  // The updates of one pass, as "name" entries.
  std::vector<std::string> Pass() {
    journal.clear();
    manager->RunOnce();
    std::vector<std::string> updated;
    for (size_t i = 0; i < journal.size(); ++i) {
      const std::string& entry = journal[i];
      const std::string suffix = ":update";
      // Keeps entries that end in ":update" with something before it: "a:update" becomes "a",
      // while a bare ":update" is skipped.
      if (entry.size() > suffix.size() &&
          entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
        updated.push_back(entry.substr(0, entry.size() - suffix.size()));
      }
    }
    return updated;
  }

  CManualTime clock;
  CTaskManager* manager = nullptr;
  std::vector<std::string> journal;
  // Owns the tasks; the manager holds raw pointers only.
  std::vector<std::unique_ptr<CRecordingTask> > tasks;
};

typedef std::vector<std::string> Names;

TEST_F(TaskManagerTest, UpdatesByPriorityAndLastAddedFirstAmongEquals) {
  Add("first100", 100);
  Add("ten", 10);
  Add("second100", 100);
  Add("minus", -5);
  // Lower priority runs first. Of the two at 100, the one added last runs first, and the order
  // holds on every pass.
  EXPECT_EQ(Pass(), (Names{"minus", "ten", "second100", "first100"}));
  EXPECT_EQ(Pass(), (Names{"minus", "ten", "second100", "first100"}));
}

TEST_F(TaskManagerTest, FailedInitWaitsPausedUntilResumedWithoutSecondInit) {
  CRecordingTask* failing = Add("failing", 10, false);
  Add("other", 20);
  EXPECT_TRUE(manager->IsPaused(failing));
  EXPECT_EQ(Pass(), (Names{"other"}));
  // Resuming lets the task update from the next pass on, without another Init.
  manager->ResumeTask(failing);
  EXPECT_EQ(Pass(), (Names{"failing", "other"}));
  EXPECT_EQ(failing->Count("init"), 0);  // journal was cleared after the first Init
  EXPECT_EQ(manager->FindTask("failing"), failing);
}

TEST_F(TaskManagerTest, KillingTwiceRunsExitOnceAndDropsTheTaskNextPass) {
  CRecordingTask* task = Add("victim", 10);
  Add("keeper", 20);
  manager->KillTask(task);
  // The second kill does nothing. Exit ran once, in the first kill, which also marked the task
  // dead at once.
  manager->KillTask(task);
  EXPECT_EQ(task->Count("exit"), 1);
  EXPECT_TRUE(task->IsDead());
  EXPECT_EQ(Pass(), (Names{"keeper"}));
  // The pass dropped the dead task, so it is no longer listed.
  EXPECT_FALSE(manager->IsRunning(task));
}

// Changes a task makes to the lists while the pass runs, and which tasks
// the current and the next pass then update. Tasks: a (10), b (20), c (30);
// the action runs inside b's Update.
struct MutationCase {
  const char* what;
  // Run once from inside b's Update, with the fixture, the manager and a, b, c.
  std::function<void(TaskManagerTest*, CTaskManager*, CRecordingTask*, CRecordingTask*,
                     CRecordingTask*)>
      action;
  // The updates expected in the pass where the action ran and in the pass after it.
  Names thisPass;
  Names nextPass;
};

// Lets gtest print a case by its description.
void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.what; }

class TaskManagerMutationTest : public TaskManagerTest,
                                public ::testing::WithParamInterface<MutationCase> {
 public:
  // Public so the case lambdas, which are not members, can add tasks through the protected Add.
  CRecordingTask* AddLate(const std::string& name, int priority) { return Add(name, priority); }
};

TEST_P(TaskManagerMutationTest, PassToleratesChangesMadeByTheTasks) {
  const MutationCase& param = GetParam();
  CRecordingTask* a = Add("a", 10);
  CRecordingTask* b = Add("b", 20);
  CRecordingTask* c = Add("c", 30);
  bool done = false;
  // done limits the action to b's first update, so the second pass shows only its after-effects.
  b->myOnUpdate = [&]() {
    if (done) return;
    done = true;
    param.action(this, manager, a, b, c);
  };
  EXPECT_EQ(Pass(), param.thisPass) << param.what;
  EXPECT_EQ(Pass(), param.nextPass) << param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskManagerMutationTest,
    ::testing::Values(
        MutationCase{"pauses itself",
                     [](TaskManagerTest*, CTaskManager* m, CRecordingTask*, CRecordingTask* b,
                        CRecordingTask*) { m->PauseTask(b); },
                     Names{"a", "b", "c"}, Names{"a", "c"}},
        MutationCase{"pauses itself and the task behind it",
                     [](TaskManagerTest*, CTaskManager* m, CRecordingTask*, CRecordingTask* b,
                        CRecordingTask* c) {
                       // b has already been updated, and c is paused before the pass reaches it.
                       m->PauseTask(b);
                       m->PauseTask(c);
                     },
                     Names{"a", "b"}, Names{"a"}},
        MutationCase{"kills the task behind it",
                     [](TaskManagerTest*, CTaskManager* m, CRecordingTask*, CRecordingTask*,
                        CRecordingTask* c) { m->KillTask(c); },
                     Names{"a", "b"}, Names{"a", "b"}},
        MutationCase{"pauses the task before it and resumes it",
                     [](TaskManagerTest*, CTaskManager* m, CRecordingTask* a, CRecordingTask*,
                        CRecordingTask*) {
                       // Pausing and resuming a within one pass leaves both passes unchanged.
                       m->PauseTask(a);
                       m->ResumeTask(a);
                     },
                     Names{"a", "b", "c"}, Names{"a", "b", "c"}},
        MutationCase{"adds a task behind it",
                     [](TaskManagerTest* t, CTaskManager*, CRecordingTask*, CRecordingTask*,
                        CRecordingTask*) {
                       // A task added during a pass, at a priority still ahead of the pass, is
                       // updated in that same pass.
                       static_cast<TaskManagerMutationTest*>(t)->AddLate("late25", 25);
                     },
                     Names{"a", "b", "late25", "c"}, Names{"a", "b", "late25", "c"}},
        MutationCase{"adds a task before it",
                     [](TaskManagerTest* t, CTaskManager*, CRecordingTask*, CRecordingTask*,
                        CRecordingTask*) {
                       // Placed behind the current position, the new task waits for the next pass.
                       static_cast<TaskManagerMutationTest*>(t)->AddLate("early5", 5);
                     },
                     Names{"a", "b", "c"}, Names{"early5", "a", "b", "c"}},
        MutationCase{"pauses itself and adds a task at its own priority",
                     [](TaskManagerTest* t, CTaskManager* m, CRecordingTask*, CRecordingTask* b,
                        CRecordingTask*) {
                       // Although added last at an equal priority, same20 runs after b in this
                       // pass, because the pass is already past b. From the next pass on, b stays
                       // paused.
                       m->PauseTask(b);
                       static_cast<TaskManagerMutationTest*>(t)->AddLate("same20", 20);
                     },
                     Names{"a", "b", "same20", "c"}, Names{"a", "same20", "c"}}),
    [](const ::testing::TestParamInfo<MutationCase>& info) {
      // Test names keep only the letters and digits of the description, so "pauses itself" becomes
      // "pausesitself".
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

TEST_F(TaskManagerTest, QuitFinishesThePassThenExitsEveryRunningTaskOnce) {
  CRecordingTask* a = Add("a", 10);
  CRecordingTask* b = Add("b", 20);
  CRecordingTask* paused = Add("paused", 30, false);
  // Quit from a's update ends the loop only after the pass, so b is still updated.
  a->myOnUpdate = [this]() { manager->Quit(); };
  EXPECT_EQ(manager->MainLoop(), 0);
  EXPECT_EQ(a->Count("update"), 1);
  EXPECT_EQ(b->Count("update"), 1);  // behind the caller, still updated
  EXPECT_EQ(a->Count("exit"), 1);
  EXPECT_EQ(b->Count("exit"), 1);
  // The task paused by its failed Init gets no Exit.
  EXPECT_EQ(paused->Count("exit"), 0);
  EXPECT_FALSE(manager->IsRunning(a));
}

// A signal caught at any moment ends the loop as "quit" does: the pass it
// came in finishes, then every running task exits once.
TEST_F(TaskManagerTest, ACaughtQuitSignalEndsTheLoopAsQuitDoes) {
  // The current handlers are saved and restored at the end. Resetting them to the defaults first
  // lets CatchQuitSignals install its own from the default handlers.
  struct sigaction before[2];
  sigaction(SIGINT, nullptr, &before[0]);
  sigaction(SIGTERM, nullptr, &before[1]);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  vorn::platform::CatchQuitSignals();
  for (int signal : {SIGINT, SIGTERM}) {
    const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    SCOPED_TRACE(name);
    vorn::testing::CLogLines log;
    CRecordingTask* a = Add("a" + name, 10);
    CRecordingTask* b = Add("b" + name, 20);
    // The signal is raised inside a's update, as if it had arrived at that moment.
    a->myOnUpdate = [signal]() { std::raise(signal); };
    EXPECT_EQ(manager->MainLoop(), 0);
    EXPECT_EQ(1, a->Count("update"));
    EXPECT_EQ(1, b->Count("update"));
    EXPECT_EQ(1, a->Count("exit"));
    EXPECT_EQ(1, b->Count("exit"));
    // The caught signal is logged once by name and taken, so none is left pending for the next
    // loop.
    EXPECT_EQ(1, log.CountOf("Quit requested by " + name));
    EXPECT_EQ(0, vorn::platform::TakeQuitSignal());
    // The quit ended this manager's tasks, so the next signal gets a new manager.
    CTaskManager::Delete();
    manager = CTaskManager::GetSingletonPtr();
  }
  sigaction(SIGINT, &before[0], nullptr);
  sigaction(SIGTERM, &before[1], nullptr);
}

TEST_F(TaskManagerTest, MainLoopWithNothingRunningReturnsAtOnce) {
  CRecordingTask* paused = Add("paused", 10, false);
  // Nothing is running, so MainLoop returns 0 without updating anything.
  EXPECT_EQ(manager->MainLoop(), 0);
  EXPECT_EQ(paused->Count("update"), 0);
}

TEST_F(TaskManagerTest, MainLoopEndsWhenTheLastTaskKillsItself) {
  CRecordingTask* a = Add("a", 10);
  int updates = 0;
  a->myOnUpdate = [&]() {
    // The kill in the third update leaves no running task, which ends the loop.
    if (++updates == 3) manager->KillTask(a);
  };
  EXPECT_EQ(manager->MainLoop(), 0);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(a->Count("exit"), 1);
}

// Writes its runs into the journal; one run per pass of the loop.
class CJournalThread : public vorn::CFakeThread {
 public:
  explicit CJournalThread(std::vector<std::string>* journal) : myJournal(journal) {
    // Interval 0 makes the thread due on every pass, so the journal shows one run per pass of the
    // manager.
    SetInterval(0);
    Start();
  }
  void Run() override { myJournal->push_back("thread:run"); }

 private:
  std::vector<std::string>* myJournal;
};

TEST_F(TaskManagerTest, MainLoopAndRunOnceMakeTheSamePasses) {
  const std::vector<std::pair<const char*, std::function<void(CTaskManager*)> > > loops = {
      {"MainLoop", [](CTaskManager* m) { EXPECT_EQ(m->MainLoop(), 0); }},
      {"RunOnce", [](CTaskManager* m) {
         // Stops the test if RunOnce has not returned false within 10 passes.
         int passes = 0;
         while (m->RunOnce()) ASSERT_LT(++passes, 10);
       }},
  };
  for (const auto& loop : loops) {
    SCOPED_TRACE(loop.first);
    CTaskManager::Delete();
    manager = CTaskManager::GetSingletonPtr();
    tasks.clear();
    CRecordingTask* a = Add("a", 10);
    Add("b", 20);
    CRecordingTask* c = Add("c", 30);
    int updates = 0;
    a->myOnUpdate = [&]() {
      // In the first pass c is killed before it is reached; in the second, Quit is called.
      if (++updates == 1) manager->KillTask(c);
      if (updates == 2) manager->Quit();
    };
    CJournalThread* thread = new CJournalThread(&journal);  // deleted by the scheduler
    journal.clear();
    loop.second(manager);
    // The pass below reaches the killed thread so the scheduler deletes it; this adds nothing to
    // the journal.
    thread->Kill();
    vorn::RunFakeThreads(0);
    // c exits at once inside a's update, and the thread runs after the tasks in each pass. In the
    // quit pass, the running tasks exit before the thread runs.
    EXPECT_EQ(journal, (Names{"a:update", "c:exit", "b:update", "thread:run", "a:update",
                              "b:update", "a:exit", "b:exit", "thread:run"}));
  }
}

TEST_F(TaskManagerTest, FocusLossPausesOnlyTasksThatAskAndRegainResumesExactlyThose) {
  CRecordingTask* game = Add("game", 10);
  game->myPauseOnDeactivate = true;
  CRecordingTask* game2 = Add("game2", 15);
  game2->myPauseOnDeactivate = true;
  CRecordingTask* byHand = Add("byhand", 20);
  byHand->myPauseOnDeactivate = true;
  Add("plain", 30);
  manager->PauseTask(byHand);

  // Focus loss pauses the running tasks that ask for it. byHand is already paused and gets no
  // second OnPause.
  vorn::CEventManager::GetSingletonPtr()->OnActive(false);
  EXPECT_TRUE(manager->IsInactive());
  EXPECT_EQ(game->Count("pause"), 1);
  EXPECT_EQ(byHand->Count("pause"), 1);  // only the pause by hand
  EXPECT_EQ(Pass(), (Names{"plain"}));

  vorn::CEventManager::GetSingletonPtr()->OnActive(true);
  EXPECT_FALSE(manager->IsInactive());
  // Regaining focus resumes game and game2, the tasks the focus loss paused, but not byHand.
  EXPECT_EQ(Pass(), (Names{"game", "game2", "plain"}));
  EXPECT_TRUE(manager->IsPaused(byHand));
}

TEST_F(TaskManagerTest, QuitWhileInactiveEndsTheTasksTheFocusLossPaused) {
  CRecordingTask* game = Add("game", 10);
  game->myPauseOnDeactivate = true;
  CRecordingTask* byHand = Add("byhand", 20);
  CRecordingTask* gfx = Add("gfx", 30);
  manager->PauseTask(byHand);
  vorn::CEventManager::GetSingletonPtr()->OnActive(false);
  gfx->myOnUpdate = [&]() { manager->Quit(); };
  journal.clear();
  // Quit from gfx ends the loop. game, paused by the focus loss, exits without being resumed,
  // while byHand gets no Exit.
  EXPECT_EQ(manager->MainLoop(), 0);
  // In priority order, as if the window had kept its focus; not resumed.
  EXPECT_EQ(journal, (Names{"gfx:update", "game:exit", "gfx:exit"}));
  EXPECT_TRUE(manager->IsPaused(byHand));
}

TEST_F(TaskManagerTest, TaskResumedByOtherMeansWhileInactiveIsLeftAlone) {
  CRecordingTask* game = Add("game", 10);
  game->myPauseOnDeactivate = true;
  manager->PauseAll();
  manager->ResumeTask(game);
  // game was resumed by hand while everything was paused, so ResumeAll does not resume it again
  // and OnResume ran once.
  manager->ResumeAll();
  EXPECT_EQ(game->Count("resume"), 1);
  EXPECT_EQ(Pass(), (Names{"game"}));
}

TEST_F(TaskManagerTest, ResumingAKilledPausedTaskDoesNotCallOnResumeNorUpdate) {
  Add("keeper", 20);
  CRecordingTask* task = Add("zombie", 10);
  manager->PauseTask(task);
  manager->KillTask(task);
  EXPECT_EQ(Pass(), (Names{"keeper"}));
  // A killed task is not revived: it gets no OnResume and stays skipped, though it is listed as
  // running.
  manager->ResumeTask(task);
  EXPECT_EQ(task->Count("resume"), 0);
  EXPECT_EQ(Pass(), (Names{"keeper"}));
  EXPECT_TRUE(manager->IsRunning(task));  // listed, skipped
}

TEST_F(TaskManagerTest, DestroyedTaskLeavesEveryList) {
  std::unique_ptr<CRecordingTask> running(new CRecordingTask("running", 10, &journal));
  std::unique_ptr<CRecordingTask> paused(new CRecordingTask("paused", 10, &journal, false));
  manager->AddTask(running.get());
  manager->AddTask(paused.get());
  // Destroying a task removes it from the running and paused lists. With none left, RunOnce
  // returns false.
  running.reset();
  paused.reset();
  EXPECT_EQ(manager->FindTask("running"), nullptr);
  EXPECT_EQ(manager->FindTask("paused"), nullptr);
  EXPECT_FALSE(manager->RunOnce());
}

TEST_F(TaskManagerTest, FindTaskMatchesNamesExactly) {
  CRecordingTask* a = Add("Game", 10);
  EXPECT_EQ(manager->FindTask("Game"), a);
  EXPECT_EQ(manager->FindTask("game"), nullptr);
  // Not even a trailing space is ignored.
  EXPECT_EQ(manager->FindTask("Game "), nullptr);
}

// Timed tasks run by due time on the global tick source.
class TimedTaskTest : public TaskManagerTest {
 protected:
  CRecordingTask* AddTimed(const std::string& name, vorn::types::ticks interval) {
    CRecordingTask* task = Make(name, 10);
    // The interval is set before AddTask, which schedules the task as timed from the current clock
    // time.
    task->SetInterval(interval);
    manager->AddTask(task);
    return task;
  }
};

TEST_F(TimedTaskTest, CatchesUpOneRunPerIntervalPassedStrictly) {
  struct {
    vorn::types::ticks late;
    int runs;
  } cases[] = {{0, 0}, {1, 1}, {50, 1}, {51, 2}, {150, 3}, {160, 4}};
  for (const auto& c : cases) {
    CTaskManager::Delete();
    manager = CTaskManager::GetSingletonPtr();
    clock->Set(1000);
    CRecordingTask* task = AddTimed("t" + std::to_string(c.late), 50);
    clock->Set(1050 + c.late);
    manager->RunOnce();
    EXPECT_EQ(task->Count("update"), c.runs) << "late by " << c.late;
  }
}

TEST_F(TimedTaskTest, TaskKilledDuringCatchUpIsNotUpdatedAgain) {
  CRecordingTask* killer = AddTimed("killer", 10);
  CRecordingTask* victim = AddTimed("victim", 10);
  // Killer's first update kills victim, which exits without ever updating. Killer catches up 9
  // runs, one for each due time before 100 ticks later.
  killer->myOnUpdate = [&]() { manager->KillTask(victim); };
  clock->Advance(100);
  manager->RunOnce();
  EXPECT_EQ(victim->Count("exit"), 1);
  EXPECT_EQ(victim->Count("update"), 0);
  EXPECT_EQ(killer->Count("update"), 9);
}

TEST_F(TimedTaskTest, UpdateSlowerThanItsIntervalDoesNotHangTheLoop) {
  CRecordingTask* slow = AddTimed("slow", 10);
  // Each update moves the clock on by more than two intervals.
  slow->myOnUpdate = [&]() { clock->Advance(25); };
  clock->Advance(30);  // due at 1010: 1030 has two runs outstanding
  manager->RunOnce();
  // Only the two runs outstanding when the pass began are made, not the ones the slow updates keep
  // adding.
  EXPECT_EQ(slow->Count("update"), 2);
  manager->RunOnce();
  // The next pass takes up the runs that built up meanwhile.
  EXPECT_GT(slow->Count("update"), 2);
}

TEST_F(TimedTaskTest, QuitEndsScheduledTimedTasksOnceButNotInactiveOnes) {
  CRecordingTask* scheduled = AddTimed("scheduled", 10);
  CRecordingTask* failed = Make("failed", 10, false);
  failed->SetInterval(10);
  manager->AddTask(failed);
  CRecordingTask* quitter = Add("quitter", 10);
  quitter->myOnUpdate = [this]() { manager->Quit(); };
  // The scheduled timed task exits once, while the one whose Init failed never does.
  EXPECT_EQ(manager->MainLoop(), 0);
  EXPECT_EQ(scheduled->Count("exit"), 1);
  EXPECT_TRUE(scheduled->IsDead());
  EXPECT_EQ(failed->Count("init"), 1);
  EXPECT_EQ(failed->Count("exit"), 0);
  EXPECT_EQ(quitter->Count("exit"), 1);
}

// As two graphics tasks do at quit: the Exit of each kills the others.
TEST_F(TimedTaskTest, TasksWhoseExitKillsTheOtherEachExitOnceAlreadyDead) {
  // The same rule holds for plain and for timed tasks.
  for (bool timed : {false, true}) {
    CTaskManager::Delete();
    manager = CTaskManager::GetSingletonPtr();
    journal.clear();
    CRecordingTask* a = timed ? AddTimed("a", 10) : Add("a", 10);
    CRecordingTask* b = timed ? AddTimed("b", 10) : Add("b", 20);
    int aliveInExit = 0;
    a->myOnExit = [&]() {
      // Counts a task still alive in its own Exit. The count stays 0 because a task is marked dead
      // before its Exit runs, so the return kill from the other finds it dead and Exit runs only
      // once.
      aliveInExit += !a->IsDead();
      manager->KillTask(b);
    };
    b->myOnExit = [&]() {
      aliveInExit += !b->IsDead();
      manager->KillTask(a);
    };
    manager->KillTask(a);
    EXPECT_EQ(aliveInExit, 0) << (timed ? "timed" : "");
    for (CRecordingTask* task : {a, b}) {
      EXPECT_EQ(task->Count("exit"), 1) << task->GetName() << (timed ? " timed" : "");
      EXPECT_TRUE(task->IsDead());
    }
    manager->RunOnce();
    // The pass drops both dead tasks.
    EXPECT_FALSE(manager->IsRunning(a));
    EXPECT_FALSE(manager->IsRunning(b));
  }
}

TEST_F(TimedTaskTest, PausedTimedTaskStopsAndResumesOnSchedule) {
  CRecordingTask* task = AddTimed("timed", 10);
  manager->PauseTask(task);
  clock->Advance(100);
  manager->RunOnce();
  // 100 ticks of pause bring no update and a single OnPause.
  EXPECT_EQ(task->Count("update"), 0);
  EXPECT_EQ(task->Count("pause"), 1);
  manager->ResumeTask(task);
  clock->Advance(11);
  // After resuming, 11 ticks give one update; the time spent paused brings no catch-up runs.
  manager->RunOnce();
  EXPECT_EQ(task->Count("update"), 1);
}

}  // namespace
