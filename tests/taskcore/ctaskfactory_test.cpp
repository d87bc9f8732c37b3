/*
 * Tests the task factory singleton. It makes tasks from type names registered with it, names them,
 * hands them to the task manager, and keeps a name lookup used to pause, resume, stop and send
 * commands by name. CProbeTask journals its Init and its commands and counts live instances, so
 * tests can tell which tasks were initialised and whether the factory deleted them. CLineCatcher
 * listens to the logger and holds the error lines the factory writes for unknown types and names.
 * SetUp gives each test a new task manager but leaves the factory in place.
 */
#include "vorn/taskcore/ctaskfactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recordingtask.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

using vorn::CTask;
using vorn::CTaskFactory;
using vorn::CTaskManager;
using vorn::GetLogger;

namespace {

// Global because the factory builds probes through their default constructor. It is null outside a
// test, so probes made then record nothing.
std::vector<std::string>* theJournal = nullptr;

// Tests compare it with its value at their own start rather than with zero.
int theLiveProbes = 0;

class CProbeTask : public CTask {
 public:
  CProbeTask() { ++theLiveProbes; }
  ~CProbeTask() override { --theLiveProbes; }
  bool Init() override {
    if (theJournal) theJournal->push_back(GetName() + ":init");
    // Init fails for any name containing "fail", such as "failing".
    return GetName().find("fail") == std::string::npos;
  }
  using CTask::Init;
  void Update() override {}
  bool ExecuteCommand(const std::string& line) override {
    if (theJournal) theJournal->push_back(GetName() + ":" + line);
    return true;
  }
};

class CLineCatcher : public vorn::ILogListener {
 public:
  void Write(const std::string& line, int level) override {
    (void)level;
    // Empty lines are dropped and the level is ignored, so tests compare only the text, including
    // its "[ERROR] " prefix and newline.
    if (!line.empty()) lines.push_back(line);
  }
  std::vector<std::string> lines;
};

class TaskFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gives each test a new task manager. Registering "probe" again on every test leaves the first
    // registration in place, as FirstRegistrationOfATypeNameStays shows.
    CTaskManager::Delete();
    theJournal = &journal;
    factory = CTaskFactory::GetSingletonPtr();
    factory->RegisterTaskType<CProbeTask>("probe", nullptr);
    GetLogger()->AddListener(&catcher);
  }
  void TearDown() override {
    // The listener is removed before the catcher member is destroyed.
    GetLogger()->RemoveListener(&catcher);
    theJournal = nullptr;
  }

  CTaskFactory* factory = nullptr;
  std::vector<std::string> journal;
  CLineCatcher catcher;
};

TEST_F(TaskFactoryTest, StartsTaskWithNameAndPriorityAndFindsItByExactName) {
  ASSERT_TRUE(factory->StartTask("probe", "Started", 42, nullptr));
  CTask* task = factory->FindTask("Started");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetPriority(), 42);
  EXPECT_EQ(task->GetName(), "Started");
  EXPECT_TRUE(CTaskManager::GetSingletonPtr()->IsRunning(task));
  // Task names are looked up with exact case.
  EXPECT_EQ(factory->FindTask("started"), nullptr);
}

TEST_F(TaskFactoryTest, UnknownTypeLogsAndFailsAndTypeNamesAreCaseSensitive) {
  // Type names are case-sensitive too: "Probe" does not find "probe".
  EXPECT_FALSE(factory->StartTask("Probe", "x", 1, nullptr));
  EXPECT_FALSE(factory->StartTask("nosuch", "y", 1, nullptr));
  EXPECT_EQ(catcher.lines, (std::vector<std::string>{
                               "[ERROR] Trying to start a task Probe that doesn't exist.\n",
                               "[ERROR] Trying to start a task nosuch that doesn't exist.\n"}));
  EXPECT_EQ(factory->FindTask("x"), nullptr);
}

TEST_F(TaskFactoryTest, FailedInitStillCountsAsStartedAndResumeByNameSkipsInit) {
  // StartTask returns true although Init failed. The task is left paused, and resuming it by name
  // does not call Init again.
  ASSERT_TRUE(factory->StartTask("probe", "failing", 1, nullptr));
  CTask* task = factory->FindTask("failing");
  CTaskManager* manager = CTaskManager::GetSingletonPtr();
  EXPECT_TRUE(manager->IsPaused(task));
  factory->ResumeTask("failing");
  EXPECT_TRUE(manager->IsRunning(task));
  EXPECT_EQ(journal, (std::vector<std::string>{"failing:init"}));
}

TEST_F(TaskFactoryTest, SecondTaskUnderATakenNameRunsButIsUnreachable) {
  ASSERT_TRUE(factory->StartTask("probe", "twin", 1, nullptr));
  CTask* first = factory->FindTask("twin");
  // The second "twin" is started and initialised, but lookups and by-name calls all reach the
  // first one.
  ASSERT_TRUE(factory->StartTask("probe", "twin", 2, nullptr));
  EXPECT_EQ(factory->FindTask("twin"), first);
  factory->PauseTask("twin");
  CTaskManager* manager = CTaskManager::GetSingletonPtr();
  EXPECT_TRUE(manager->IsPaused(first));
  EXPECT_EQ(journal.size(), 2u);  // both were initialised
}

TEST_F(TaskFactoryTest, TasksUnderATakenNameStayOwnedAndAreDeletedWhenDead) {
  int before = theLiveProbes;
  ASSERT_TRUE(factory->StartTask("probe", "shadow", 1, nullptr));
  ASSERT_TRUE(factory->StartTask("probe", "shadow", 1, nullptr));
  ASSERT_TRUE(factory->StartTask("probe", "shadow", 1, nullptr));
  EXPECT_EQ(theLiveProbes, before + 3);
  // All three probes, two of them unreachable by name, are deleted by DeleteDeadTasks once they
  // are killed.
  CTaskManager::GetSingletonPtr()->KillAllTasks();
  factory->DeleteDeadTasks();
  EXPECT_EQ(theLiveProbes, before);
  EXPECT_EQ(factory->FindTask("shadow"), nullptr);
}

TEST_F(TaskFactoryTest, NameMessagesForMissingTasks) {
  factory->PauseTask("ghost");
  factory->ResumeTask("ghost");
  factory->StopTask("ghost");
  EXPECT_FALSE(factory->SendTaskCommand("ghost", "Do()"));
  // StopTask writes its own notice without a newline, so the notice and the error join into one
  // captured line.
  EXPECT_EQ(catcher.lines,
            (std::vector<std::string>{
                "[ERROR] Trying to pause a task ghost that doesn't exist.\n",
                "[ERROR] Trying to resume a task ghost that doesn't exist.\n",
                "CTaskFactory::StopTask() called[ERROR] Trying to stop a task ghost that doesn't "
                "exist.\n",
                "[ERROR] Sorry the namespace or task ghost doesn't exist.\n"}));
}

TEST_F(TaskFactoryTest, StopKillsAndCommandsReachTheNamedTask) {
  ASSERT_TRUE(factory->StartTask("probe", "Audio", 1, nullptr));
  EXPECT_TRUE(factory->SendTaskCommand("Audio", "PlayEffect( \"x.wav\" )"));
  // StopTask kills the task, but the factory still finds it, dead, until dead tasks are deleted.
  factory->StopTask("Audio");
  EXPECT_TRUE(factory->FindTask("Audio")->IsDead());
  EXPECT_EQ(journal, (std::vector<std::string>{"Audio:init", "Audio:PlayEffect( \"x.wav\" )"}));
}

TEST_F(TaskFactoryTest, MessagesAfterTheLoggerWasDeletedGoToANewLogger) {
  GetLogger()->RemoveListener(&catcher);
  // GetLogger then makes a new logger. The failure logged before the catcher joins it is not seen;
  // only the later pause error is.
  vorn::CLogger::Delete();
  EXPECT_FALSE(factory->StartTask("nosuch", "n", 1, nullptr));
  GetLogger()->AddListener(&catcher);
  factory->PauseTask("ghost");
  EXPECT_EQ(catcher.lines.size(), 1u);
}

TEST_F(TaskFactoryTest, RemoveTaskForgetsOnlyTheNameAndReportsTasksItDoesNotKnow) {
  ASSERT_TRUE(factory->StartTask("probe", "kept", 1, nullptr));
  CTask* task = factory->FindTask("kept");
  // Only the name is dropped; the manager keeps running the task.
  factory->RemoveTask(task);
  // Forgotten by the factory, the task is ours to delete.
  std::unique_ptr<CTask> forgotten(task);
  EXPECT_EQ(factory->FindTask("kept"), nullptr);
  EXPECT_TRUE(CTaskManager::GetSingletonPtr()->IsRunning(task));  // the task itself goes on
  EXPECT_TRUE(catcher.lines.empty());
  // Removing the same task again logs the first error line.
  factory->RemoveTask(task);
  // A task known only under the empty name counts as unknown too.
  ASSERT_TRUE(factory->StartTask("probe", "", 1, nullptr));
  // Logs the second error line and leaves the task findable under the empty name.
  factory->RemoveTask(factory->FindTask(""));
  EXPECT_NE(factory->FindTask(""), nullptr);
  EXPECT_EQ(catcher.lines,
            (std::vector<std::string>{"[ERROR] You tried to remove a task that doesn't exist.\n",
                                      "[ERROR] You tried to remove a task that doesn't exist.\n"}));
}

TEST_F(TaskFactoryTest, FirstRegistrationOfATypeNameStays) {
  struct COther : public CTask {
    void Update() override {}
  };
  // Ignored, because "probe" already names CProbeTask, which StartTask still builds.
  factory->RegisterTaskType<COther>("probe", nullptr);
  ASSERT_TRUE(factory->StartTask("probe", "which", 1, nullptr));
  EXPECT_NE(dynamic_cast<CProbeTask*>(factory->FindTask("which")), nullptr);
}

TEST_F(TaskFactoryTest, RegistrarWithANameOnlyRegistersThroughAPrototype) {
  struct CLocalTask : public CTask {
    void Update() override {}
  };
  EXPECT_FALSE(factory->HasTaskType("localtask"));
  // The registrar's constructor registers the type under the given name.
  vorn::CTaskTypeRegistrar<CLocalTask> registrar("localtask");
  EXPECT_TRUE(factory->HasTaskType("localtask"));
  EXPECT_TRUE(factory->HasTaskType("unittest"));  // registered at start-up
}

}  // namespace
