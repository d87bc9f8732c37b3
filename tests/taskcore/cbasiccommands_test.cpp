/*
 * Tests the basic console namespace of the task core: its seven commands, their usage errors, how
 * STARTTASK reads type, name, priority and init parameters, how "Name::" lines reach a task,
 * script loading with its depth limit, task libraries entered by registrars and loaded by name,
 * namespace attach and detach, and the factory teardown order. CRecordingTask, registered as two
 * task types, counts its pause, resume and exit calls and keeps its init parameters and command
 * lines, so each test can read what a console line delivered. The factory, task manager and basic
 * console are process-wide, so started tasks stay between tests and each test starts its tasks
 * under names of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "support/tempdir.h"
#include "vorn/console/cconsolecommandregistry.h"
#include "vorn/console/cconsolenamespace.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctasklibraryregistry.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/string/string.h"

namespace vorn {
namespace {

using testing::CLogCapture;
using testing::CRecordingCommand;

// A task that records what reaches it.
class CRecordingTask : public CTask {
 public:
  bool Init(CConsoleParams* params) override {
    // The expected values show that a task started with no extra parameters gets empty params
    // rather than null; "starttask( \"rectask\", \"trunc\", 2.9, 800, 600 )" yields "n:800,n:600".
    initParams = params != nullptr ? testing::DescribeParams(*params) : "<null>";
    return true;
  }
  void Update() override {}
  void Exit() override { ++exits; }
  void OnPause() override { ++pauses; }
  void OnResume() override { ++resumes; }
  // Receives the part after "Name::" from a console line and keeps it in order, so the tests can
  // check exactly which text arrived.
  bool ExecuteCommand(const std::string& line) override {
    lines.push_back(line);
    return true;
  }

  std::string initParams;
  int exits = 0;
  int pauses = 0;
  int resumes = 0;
  std::vector<std::string> lines;
};

// The same class under a second type name lets one test start a task whose default name, the type,
// does not collide with tasks of "rectask".
static CTaskTypeRegistrar<CRecordingTask> theRecordingTaskRegistrar("rectask");
static CTaskTypeRegistrar<CRecordingTask> theSecondRecordingTaskRegistrar("rectask2");

// Null when no task has the name or when it is not a CRecordingTask.
CRecordingTask* FindRecordingTask(const std::string& name) {
  return dynamic_cast<CRecordingTask*>(CTaskFactory::GetSingletonPtr()->FindTask(name));
}

CAppConsole* Basic() { return CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace(); }

TEST(BasicCommands, BasicConsoleHoldsTheSevenCommands) {
  CAppConsole* basic = Basic();
  EXPECT_EQ(basic, Basic());
  std::vector<std::string> names;
  // The expected list is uppercase and sorted, so the commands must come back under uppercase keys
  // in that order.
  for (const auto& entry : basic->GetCommands()) names.push_back(entry.first);
  EXPECT_EQ((std::vector<std::string>{"LOAD", "PAUSETASK", "QUIT", "RESUMETASK", "STARTTASK",
                                      "STOPTASK", "TASKLOAD"}),
            names);

  // A new namespace is a separate, empty CAppConsole owned by the caller, and is deleted here.
  CConsole* fresh = CConsoleNamespaceFactory::GetSingletonPtr()->CreateNamespace();
  ASSERT_NE(nullptr, fresh);
  EXPECT_NE(static_cast<CConsole*>(basic), fresh);
  EXPECT_NE(nullptr, dynamic_cast<CAppConsole*>(fresh));
  EXPECT_TRUE(fresh->GetCommands().empty());
  delete fresh;
}

TEST(BasicCommands, UsageMessagesForMissingOrWrongFirstParameter) {
  const std::vector<std::pair<std::string, std::string>> commands = {
      {"load", "Error: Load() You need to give a filename as a parameter."},
      {"taskload", "Error: TaskLoad() You need to give a task library name as a parameter."},
      {"starttask", "Error: StartTask( tasktype, taskname, priority ) requires atleast one parameter."},
      {"pausetask", "Error: PauseTask( taskname ) requires atleast one parameter."},
      {"resumetask", "Error: ResumeTask( taskname ) requires atleast one parameter."},
      {"stoptask", "Error: StopTask( taskname ) requires atleast one parameter."},
  };
  CLogCapture log;
  for (const auto& c : commands) {
    // Covers no parentheses, empty parentheses, a number where a name is wanted, and an empty
    // first parameter; the uppercase call shows that command names ignore case.
    for (const char* tail : {"", "()", "( 5 )", "( , \"x\" )"}) {
      EXPECT_EQ(c.second, Basic()->Execute(c.first + tail)) << c.first + tail;
    }
    EXPECT_EQ(c.second, Basic()->Execute(Uppercase(c.first))) << c.first;
  }
  // misuse is a result, not a log line
  EXPECT_TRUE(log.lines.empty());
}

TEST(BasicCommands, StartTaskNamesPrioritiesAndParameters) {
  struct Case {
    const char* line;
    const char* name;
    int priority;
    const char* initParams;
  };
  // A priority of 400 nines, far beyond even the double range, must still clamp to INT_MAX.
  const std::string hugePriority =
      "starttask( \"rectask\", \"overflow\", " + std::string(400, '9') + " )";
  // Defaults are name = type and priority 100; fractions truncate toward zero (2.9 to 2, -2.9 to
  // -2); out-of-range priorities clamp to INT_MIN or INT_MAX; parameters after the priority go to
  // Init; a ";" inside quotes stays in the name.
  const std::vector<Case> cases = {
      {"starttask( \"rectask\" )", "rectask", 100, ""},
      {"starttask( \"rectask\", \"byname\" )", "byname", 100, ""},
      {"starttask( \"rectask\", \"p5\", 5 )", "p5", 5, ""},
      {"starttask( \"rectask\", \"trunc\", 2.9, 800, 600 )", "trunc", 2, "n:800,n:600"},
      {"starttask( \"rectask\", \"neg\", -2.9, \"x\" )", "neg", -2, "s:x"},
      {"starttask( \"rectask\", \"huge\", 99999999999 )", "huge", INT_MAX, ""},
      {"starttask( \"rectask\", \"tiny\", -99999999999 )", "tiny", INT_MIN, ""},
      {"starttask( \"rectask\", \"semi;colon\" )", "semi;colon", 100, ""},
      {hugePriority.c_str(), "overflow", INT_MAX, ""},
  };
  for (const Case& c : cases) {
    // The result names the type, not the task name.
    EXPECT_EQ("rectask started", Basic()->Execute(c.line)) << c.line;
    CRecordingTask* task = FindRecordingTask(c.name);
    ASSERT_NE(nullptr, task) << c.line;
    EXPECT_EQ(c.name, task->GetName()) << c.line;
    EXPECT_EQ(c.priority, task->GetPriority()) << c.line;
    EXPECT_EQ(c.initParams, task->initParams) << c.line;
    EXPECT_TRUE(CTaskManager::GetSingletonPtr()->IsRunning(task)) << c.line;
  }
}

TEST(BasicCommands, StartTaskWithPriorityRightAfterTheType) {
  // a number right after the type is the priority, and the name is the type
  EXPECT_EQ("rectask2 started", Basic()->Execute("starttask( \"rectask2\", 7, \"rest\" )"));
  CRecordingTask* task = FindRecordingTask("rectask2");
  ASSERT_NE(nullptr, task);
  EXPECT_EQ(7, task->GetPriority());
  EXPECT_EQ("s:rest", task->initParams);
}

// Type names are case sensitive: "Rectask" fails like an unknown type and starts nothing.
TEST(BasicCommands, StartTaskOfUnknownTypeFails) {
  CLogCapture log;
  EXPECT_EQ("failed to start nosuchtype", Basic()->Execute("starttask( \"nosuchtype\" )"));
  EXPECT_EQ("failed to start Rectask", Basic()->Execute("starttask( \"Rectask\" )"));
  EXPECT_TRUE(log.Contains("[ERROR] Trying to start a task nosuchtype that doesn't exist."));
  EXPECT_EQ(nullptr, CTaskFactory::GetSingletonPtr()->FindTask("nosuchtype"));
}

TEST(BasicCommands, PauseResumeStopReachTheNamedTask) {
  ASSERT_EQ("rectask started", Basic()->Execute("starttask( \"rectask\", \"life\" )"));
  CRecordingTask* task = FindRecordingTask("life");
  ASSERT_NE(nullptr, task);
  CTaskManager* manager = CTaskManager::GetSingletonPtr();

  // Parameters after the task name are ignored, and pausing returns an empty result.
  EXPECT_EQ("", Basic()->Execute("pausetask( \"life\", \"ignored\" )"));
  EXPECT_EQ(1, task->pauses);
  EXPECT_TRUE(manager->IsPaused(task));
  EXPECT_EQ("", Basic()->Execute("resumetask( \"life\" )"));
  EXPECT_EQ(1, task->resumes);
  EXPECT_TRUE(manager->IsRunning(task));

  CLogCapture log;
  // Stopping calls Exit once and leaves the task dead.
  EXPECT_EQ("", Basic()->Execute("stoptask( \"life\" )"));
  EXPECT_EQ(1, task->exits);
  EXPECT_TRUE(task->IsDead());

  // the stop message has no line end and begins the next log line
  EXPECT_EQ("", Basic()->Execute("pausetask( \"LIFE\" )"));
  EXPECT_TRUE(log.Contains(
      "CTaskFactory::StopTask() called[ERROR] Trying to pause a task LIFE that doesn't exist."));
}

TEST(BasicCommands, NamespaceLinesReachTheTaskOfExactlyThatName) {
  ASSERT_EQ("rectask started", Basic()->Execute("starttask( \"rectask\", \"Game\" )"));
  CRecordingTask* task = FindRecordingTask("Game");
  ASSERT_NE(nullptr, task);

  // The task gets the text after "Game::", with no trailing ";" and with the quoted ";" kept; the
  // trailing ";" only turns the result into "\n".
  EXPECT_EQ("", Basic()->Execute("Game::Anything( 1 )"));
  EXPECT_EQ("\n", Basic()->Execute("Game::PlayEffect( \"a;b.wav\" );"));
  EXPECT_EQ((std::vector<std::string>{"Anything( 1 )", "PlayEffect( \"a;b.wav\" )"}), task->lines);

  CLogCapture log;
  // The namespace lookup is case sensitive, so "game" reaches no task and the task's line count
  // stays at 2.
  EXPECT_EQ("No namespace named space\n", Basic()->Execute("game::Anything( 1 )"));
  EXPECT_TRUE(log.Contains("[ERROR] Sorry the namespace or task game doesn't exist."));
  EXPECT_EQ(2u, task->lines.size());
}

TEST(BasicCommands, QuitEvaluatesItsParametersAndAsksTheManagerToQuit) {
  std::vector<std::string> calls;
  // The probe records its name into calls when run, which shows whether QUIT evaluated its
  // parameters.
  CRecordingCommand probe("probe", "P", &calls);
  CConsole* console = CConsoleNamespaceFactory::GetSingletonPtr()->CreateNamespace();
  console->AddCommand("probe", &probe);
  // The quit command object is taken from the basic console, so it behaves the same in another
  // console.
  console->AddCommand("quit", Basic()->GetCommand("quit"));
  EXPECT_EQ("bye bye", console->Execute("QUIT( probe, 3 )"));
  EXPECT_EQ(std::vector<std::string>{"probe"}, calls);
  // After the first call the manager stays quitting, and a bare "quit" still answers "bye bye".
  EXPECT_TRUE(CTaskManager::GetSingletonPtr()->IsQuitting());
  EXPECT_EQ("bye bye", console->Execute("quit"));
  delete console;
}

TEST(BasicCommands, EchoWritesTheLineAndANonEmptyResult) {
  std::vector<std::string> calls;
  CRecordingCommand f("f", "F", &calls), quiet("quiet", "", &calls);
  CAppConsole console;
  console.AddCommand("f", &f);
  console.AddCommand("quiet", &quiet);
  CLogCapture log;
  // With echo on, the line is logged and then a non-empty result; the "F\nF\n" of "f; f" shows up
  // as the entries "F", "F" and "". The empty result of quiet adds nothing, and echo off logs
  // neither line nor result.
  EXPECT_EQ("F", console.Execute("f", true));
  EXPECT_EQ("", console.Execute("quiet", true));
  EXPECT_EQ("F\nF\n", console.Execute("f; f", true));
  EXPECT_EQ("F", console.Execute("f", false));
  EXPECT_EQ((std::vector<std::string>{"f", "F", "quiet", "f; f", "F", "F", ""}), log.lines);
}

TEST(BasicCommands, LoadRunsAFileInTheBasicConsole) {
  // Makes a fresh folder the current directory, so the relative script names below resolve inside
  // it.
  vorn::testing::CTempDir dir;
  std::vector<std::string> calls;
  CRecordingCommand probe("loadprobe", "", &calls);
  Basic()->AddCommand("loadprobe", &probe);
  // The nested script has CR LF line ends and a space in its name; calls 1, 2, 3 in order show it
  // runs completely before main.txt continues.
  vorn::testing::WriteFile("sub dir.txt", "loadprobe( 1 )\r\nloadprobe( 2 )\r\n");
  vorn::testing::WriteFile("main.txt", "load( \"sub dir.txt\" )\nloadprobe( 3 )\n");
  EXPECT_EQ("", Basic()->Execute("load( \"main.txt\" )"));
  // A missing file gives an empty result and runs nothing.
  EXPECT_EQ("", Basic()->Execute("load( \"missing.txt\" )"));
  EXPECT_EQ((std::vector<std::string>{"loadprobe(n:1)", "loadprobe(n:2)", "loadprobe(n:3)"}), calls);

  // a script that loads itself stops with a warning
  CLogCapture log;
  calls.clear();
  // Each nesting level runs the probe once before loading again, so the call count equals
  // MAX_FILE_DEPTH when loading stops.
  vorn::testing::WriteFile("self.txt", "loadprobe\nload( \"self.txt\" )\n");
  EXPECT_EQ("", Basic()->Execute("load( \"self.txt\" )"));
  EXPECT_EQ(static_cast<size_t>(CConsole::MAX_FILE_DEPTH), calls.size());
  EXPECT_TRUE(log.Contains("self.txt"));
  // The basic console is shared, so the probe, which lives on this stack, must not stay in it.
  Basic()->RemoveCommand("loadprobe");
}

TEST(BasicCommands, TaskLoadRegistersLibrariesByExactName) {
  CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
  // Library names must match exactly: "SDL" and an unknown name do nothing and still return an
  // empty result.
  EXPECT_EQ("", Basic()->Execute("taskload( \"SDL\" )"));
  EXPECT_EQ("", Basic()->Execute("taskload( \"nosuchlib\" )"));
  EXPECT_FALSE(factory->HasTaskType("event"));
  EXPECT_FALSE(factory->HasTaskType("audio"));
  EXPECT_EQ("", Basic()->Execute("taskload( \"sdl\" )"));
  EXPECT_TRUE(factory->HasTaskType("event"));
  // Loading the same library again is accepted and still registers no "audio" type.
  EXPECT_EQ("", Basic()->Execute("taskload( \"sdl\" )"));
  EXPECT_TRUE(factory->HasTaskType("event"));
  EXPECT_FALSE(factory->HasTaskType("audio"));
  EXPECT_EQ("", Basic()->Execute("taskload( \"SDL_MIXER\" )"));
  EXPECT_FALSE(factory->HasTaskType("audio"));
  EXPECT_EQ("", Basic()->Execute("taskload( \"sdl_mixer\" )"));
  EXPECT_TRUE(factory->HasTaskType("audio"));
}

// A library of this test file, entered as the backends enter theirs.
int theTestLibraryLoads = 0;
// Counts each load and registers "libtask" only when the library is loaded, not when it is
// entered.
void RegisterTestLibrary() {
  ++theTestLibraryLoads;
  RegisterLibraryTaskType<CRecordingTask>("libtask");
}
// Adds 100, so any call of this second "testlib" function would show in the counts checked below.
void RegisterShadowingLibrary() { theTestLibraryLoads += 100; }
CTaskLibraryRegistrar theTestLibrary("testlib", &RegisterTestLibrary);
// Same name as the registrar above; the expected counts of 1 and then 2 show that only the first
// one's function runs.
CTaskLibraryRegistrar theShadowingLibrary("testlib", &RegisterShadowingLibrary);
// A null function enters nothing, so it holds no name against a real one.
CTaskLibraryRegistrar theNullLibrary("nulllib", nullptr);
int theLateLibraryLoads = 0;
void RegisterLateLibrary() { ++theLateLibraryLoads; }
// A null entry coming first must not keep the real "latelib" out.
CTaskLibraryRegistrar theNullBeforeLate("latelib", nullptr);
CTaskLibraryRegistrar theLateLibrary("latelib", &RegisterLateLibrary);

TEST(TaskLibraries, BackendsEnterTheirLibrariesAndTypesComeOnlyWithTaskLoad) {
  // Names come back sorted, and the null-function entry is absent.
  EXPECT_EQ((std::vector<std::string>{"latelib", "sdl", "sdl_mixer", "testlib"}),
            CTaskLibraryRegistry::Get().GetNames());
  EXPECT_FALSE(CTaskLibraryRegistry::Get().Has("nulllib"));
  EXPECT_FALSE(CTaskLibraryRegistry::Get().Load("nulllib"));
  EXPECT_TRUE(CTaskLibraryRegistry::Get().Has("latelib"));
  EXPECT_TRUE(CTaskLibraryRegistry::Get().Load("latelib"));
  EXPECT_EQ(1, theLateLibraryLoads);
  CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
  // Entering a library does not call its function; only a load does.
  EXPECT_EQ(0, theTestLibraryLoads);
  EXPECT_FALSE(factory->HasTaskType("libtask"));

  CLogCapture log;
  // Case, a trailing space, an empty name and a prefix all fail, and none of them logs.
  for (const char* other : {"TESTLIB", "testlib ", "", "test"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(CTaskLibraryRegistry::Get().Load(other));
    EXPECT_EQ("", Basic()->Execute(std::string("taskload( \"") + other + "\" )"));
  }
  EXPECT_EQ(0, theTestLibraryLoads);
  EXPECT_EQ("", Basic()->Execute("taskload( \"testlib\" )"));
  EXPECT_EQ(1, theTestLibraryLoads) << "the first library of a name stays";
  EXPECT_TRUE(factory->HasTaskType("libtask"));
  // A second load calls the function again.
  EXPECT_EQ("", Basic()->Execute("taskload( \"testlib\" )"));
  EXPECT_EQ(2, theTestLibraryLoads);
  EXPECT_TRUE(log.lines.empty()) << "loading a library, known or not, logs nothing";
  EXPECT_EQ("libtask started", Basic()->Execute("starttask( \"libtask\", \"fromlib\" )"));
  EXPECT_NE(nullptr, FindRecordingTask("fromlib"));
}

TEST(ConsoleNamespace, AttachAddsEveryCommandOnceAndDetachRemovesThem) {
  std::vector<std::string> calls;
  CRecordingCommand a("a", "A", &calls), b("b", "B", &calls), late("late", "L", &calls);
  // Without a name a namespace is called "unknown".
  CConsoleNamespace space("tools");
  EXPECT_EQ("tools", space.GetName());
  EXPECT_EQ("unknown", CConsoleNamespace().GetName());
  space.AddCommand("a", &a);
  space.AddCommand("b", &b);
  // A second command under an existing name is ignored.
  space.AddCommand("a", &b);  // the first one stays

  CConsole console;
  CRecordingCommand own("own", "O", &calls);
  console.AddCommand("own", &own);
  space.Attach(&console);
  space.Attach(&console);
  // Attaching twice adds each command once: own, a and b make 3.
  EXPECT_EQ(3u, console.GetCommands().size());
  EXPECT_EQ("A", console.Execute("a"));

  space.AddCommand("late", &late);  // not passed to attached consoles
  EXPECT_EQ(nullptr, console.GetCommand("late"));

  // Detach removes only the namespace's commands, leaving the console's own.
  space.Detach(&console);
  EXPECT_EQ(1u, console.GetCommands().size());
  EXPECT_EQ(&own, console.GetCommand("own"));
  space.Detach(&console);  // not attached any more: left alone
  EXPECT_EQ(1u, console.GetCommands().size());

  // the registry attaches by namespace name; unknown names do nothing
  CConsoleCommandRegistry* registry = CConsoleCommandRegistry::GetSingletonPtr();
  registry->AddCommand("testspace", "a", &a);
  // An unknown namespace name leaves the console as it was.
  registry->AttachNamespace("nosuchspace", &console);
  EXPECT_EQ(1u, console.GetCommands().size());
  registry->AttachNamespace("testspace", &console);
  // The lookup under "A" shows that command names ignore case here.
  EXPECT_EQ(&a, console.GetCommand("A"));
  registry->DetachConsole(&console);
  EXPECT_EQ(nullptr, console.GetCommand("a"));
}

// Writes a log line when it is deleted.
class CLoggingVariable : public IVariableRef {
 public:
  // Logs on deletion, so the test can see whether the logger still lived when the basic console
  // was deleted.
  ~CLoggingVariable() override { *GetLogger() << "marker variable deleted" << std::endl; }
  void FromString(const std::string&) override {}
  std::string ToString() const override { return ""; }
  std::string GetName() const override { return "marker"; }
  std::string GetTypeName() const override { return "marker"; }
  bool IsReadOnly() const override { return true; }
};

TEST(ConsoleNamespaceFactory, TeardownDeletesTheBasicConsoleBeforeTheLogger) {
  vorn::testing::CTempDir dir;
  // The basic console keeps the variable and deletes it at teardown, which writes the marker line.
  Basic()->AddVariable("marker", new CLoggingVariable);
  CLogCapture log;
  CConsoleNamespaceFactory::Delete();
  // the line reached the logger that was there before: it still lived
  EXPECT_TRUE(log.Contains("marker variable deleted"));
}

TEST(ConsoleNamespaceFactory, DeleteTakesTheLoggerAndANewFactoryStartsAfresh) {
  vorn::testing::CTempDir dir;
  ASSERT_NE(nullptr, Basic()->GetCommand("quit"));
  CLogCapture oldLoggerListener;
  // Delete removes the logger along with the factory, so a listener on the old logger hears
  // nothing afterwards.
  CConsoleNamespaceFactory::Delete();
  // the logger went with the factory: its listener hears nothing any more
  *GetLogger() << "after teardown" << std::endl;
  EXPECT_TRUE(oldLoggerListener.lines.empty());

  // Basic() after Delete builds a new factory whose basic console again holds all seven commands.
  CAppConsole* after = Basic();
  ASSERT_NE(nullptr, after);
  EXPECT_EQ(7u, after->GetCommands().size());
  EXPECT_EQ("Error: Load() You need to give a filename as a parameter.", after->Execute("load"));
}

}  // namespace
}  // namespace vorn
