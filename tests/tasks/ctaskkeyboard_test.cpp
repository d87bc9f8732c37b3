#include "vorn/tasks/ctaskkeyboard.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/inputdevice/ckeybinding.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/inputdevice/ckeyboardimpl.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/ckeyboardcommands.h"
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"

namespace vorn {
namespace {

using testing::CRecordingCommand;

const char* const theBindUsage = "[ERROR] You cannot bind unless you give us something to bind to something\n";

// Bound lines call "rec( n )" in the basic console; "bind" goes into a
// keyboard of the test's own, which hears the shared event hub, through the
// commands of a keyboard task that drives it.
class BindTest : public ::testing::Test {
 protected:
  BindTest() : rec("rec", "", &calls) {}

  void SetUp() override {
    basic()->AddCommand("rec", &rec);
    Fresh();
  }
  void TearDown() override {
    basic()->RemoveCommand("rec");
    commands.reset();
    task.reset();
    keyboard.reset();
  }

  static CAppConsole* basic() {
    return CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  }
  void Fresh() {
    commands.reset();
    task.reset();
    keyboard.reset(new CKeyboard);
    task.reset(new CTaskKeyboard(keyboard.get()));
    commands.reset(new CTaskCommands(*task, KeyboardCommands()));
    console = commands->GetConsole();
    bind = console->GetCommand("bind");
    calls.clear();
  }
  void Press(int key) {
    CEventManager::GetSingletonPtr()->OnKeyDown(key, 0);
    keyboard->Update();
  }
  void Release(int key) {
    CEventManager::GetSingletonPtr()->OnKeyUp(key, 0);
    keyboard->Update();
  }
  // Presses and releases every key code of the table, one at a time.
  void TapEveryKey() {
    for (int key = 0; key < KEY_CODE_COUNT; ++key) {
      Press(key);
      Release(key);
    }
  }

  std::vector<std::string> calls;
  CRecordingCommand rec;
  std::unique_ptr<CKeyboard> keyboard;
  std::unique_ptr<CTaskKeyboard> task;
  std::unique_ptr<CTaskCommands> commands;
  CConsole* console = nullptr;
  CConsoleCommandBinding* bind = nullptr;
};

TEST_F(BindTest, MisuseReturnsTheUsageTextAndBindsNothing) {
  const std::string usage = theBindUsage;
  const std::vector<std::string> lines = {
      "bind",
      "bind()",
      "bind( \"escape\" )",
      "bind( 27 )",
      "bind( \"escape\", 5 )",
      "bind( 27, 5 )",
      "bind( \"\", \"rec( 1 )\" )",
      "bind( 323, \"rec( 1 )\" )",
      "bind( 323.5, \"rec( 1 )\" )",
      "bind( \"   \", \"rec( 1 )\" )",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    Fresh();
    EXPECT_EQ(console->Execute(line), usage);
    TapEveryKey();
    EXPECT_TRUE(calls.empty());
  }
  // Misuse logs nothing.
  testing::CLogCapture log;
  console->Execute("bind( 323, \"rec( 1 )\" )");
  EXPECT_TRUE(log.lines.empty());
}

struct BindCase {
  const char* line;
  std::vector<int> held;  // pressed first, in order, and kept down
  int key;                // then pressed and released
  std::vector<std::string> calls;
};

TEST_F(BindTest, KeyNamesCodesAndCombinationsRunTheirLineOnKeyDown) {
  const int ctrl = NameToKey("left_ctrl");
  const int s = NameToKey("s");
  const std::vector<BindCase> cases = {
      {"bind( \"escape\", \"rec( 1 )\" )", {}, 27, {"rec(n:1)"}},
      {"bind( 27, \"rec( 1 )\" )", {}, 27, {"rec(n:1)"}},
      {"bind( 27.9, \"rec( 1 )\" )", {}, 27, {"rec(n:1)"}},
      {"bind( \"f15\", \"rec( 1 )\" )", {}, 296, {"rec(n:1)"}},
      {"bind( \"[+]\", \"rec( 1 )\" )", {}, 270, {"rec(n:1)"}},
      {"bind( \"world_95\", \"rec( 1 ); rec( 2 )\" )", {}, 255, {"rec(n:1)", "rec(n:2)"}},
      // a misspelt name binds code 0
      {"bind( \"Escape\", \"rec( 1 )\" )", {}, 0, {"rec(n:1)"}},
      {"bind( \"Escape\", \"rec( 1 )\" )", {}, 27, {}},
      {"bind( -0.9, \"rec( 1 )\" )", {}, 0, {"rec(n:1)"}},
      // codes outside the table bind, and their keys still deliver
      {"bind( -5, \"rec( 1 )\" )", {}, -5, {"rec(n:1)"}},
      {"bind( 99999999999999999999, \"rec( 1 )\" )", {}, INT_MAX, {"rec(n:1)"}},
      // combinations: the line runs once every key is down
      {"bind( \"left_ctrl s\", \"rec( 1 )\" )", {}, s, {}},
      {"bind( \"left_ctrl s\", \"rec( 1 )\" )", {ctrl}, s, {"rec(n:1)"}},
      {"bind( \"left_ctrl s\", \"rec( 1 )\" )", {s}, ctrl, {"rec(n:1)"}},
      {"bind( \"  left_ctrl   s  \", \"rec( 1 )\" )", {ctrl}, s, {"rec(n:1)"}},
      {"bind( \"left_ctrl left_alt x\", \"rec( 1 )\" )", {ctrl, 'x'}, 308, {"rec(n:1)"}},
      {"bind( \"left_ctrl left_alt x\", \"rec( 1 )\" )", {ctrl}, 308, {}},
      // a misspelt name in a combination adds code 0: it never runs
      {"bind( \"left_ctrl Escape\", \"rec( 1 )\" )", {ctrl}, 27, {}},
  };
  testing::CLogCapture log;
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.line);
    Fresh();
    EXPECT_EQ(console->Execute(c.line), "");
    for (int key : c.held) Press(key);
    calls.clear();
    Press(c.key);
    Release(c.key);
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_TRUE(log.lines.empty()) << "binding, misspelt names included, logs nothing";
}

TEST_F(BindTest, PrioritiesOrderTheLinesOfAKey) {
  EXPECT_EQ(console->Execute("bind( \"a\", \"rec( 20 )\", 20 )"), "");
  EXPECT_EQ(console->Execute("bind( \"a\", \"rec( 10 )\" )"), "");
  EXPECT_EQ(console->Execute("bind( 97, \"rec( 5 )\", 5.9 )"), "");
  // a priority that is no number keeps the default, and equal priorities
  // run the later binding first
  EXPECT_EQ(console->Execute("bind( \"a\", \"rec( 11 )\", \"1\" )"), "");
  EXPECT_EQ(console->Execute("bind( \"a\", \"rec( -3 )\", -3.9 )"), "");
  Press('a');
  EXPECT_EQ(calls, (std::vector<std::string>{"rec(n:-3)", "rec(n:5)", "rec(n:11)", "rec(n:10)",
                                              "rec(n:20)"}));
  // Binding a key twice keeps both.
  calls.clear();
  console->Execute("bind( \"b\", \"rec( 1 )\" )");
  console->Execute("bind( \"b\", \"rec( 1 )\" )");
  Press('b');
  EXPECT_EQ(calls, (std::vector<std::string>{"rec(n:1)", "rec(n:1)"}));
}

// Runs a fixed line in a console when called.
class CLineCommand : public CConsoleCommandBinding {
 public:
  CLineCommand(CConsole* console, const std::string& line) : myConsole(console), myLine(line) {}
  std::string Execute() override { return myConsole->Execute(myLine); }

 private:
  CConsole* myConsole;
  std::string myLine;
};

TEST_F(BindTest, ALineMayBindDuringItsOwnDelivery) {
  CLineCommand more(console, "bind( \"c\", \"rec( 2 )\", 1 ); bind( \"d\", \"rec( 3 )\" )");
  basic()->AddCommand("more", &more);
  EXPECT_EQ(console->Execute("bind( \"c\", \"rec( 1 ); more\" )"), "");
  Press('c');
  Press('d');
  Press('c');
  basic()->RemoveCommand("more");
  // The binding made ahead of the running one waits for the next press.
  EXPECT_EQ(calls, (std::vector<std::string>{"rec(n:1)", "rec(n:3)", "rec(n:2)", "rec(n:1)"}));
}

TEST_F(BindTest, ALineThatBindsItsOwnKeyAgainStopsAtTheBindingLimit) {
  // Every press runs each binding of f5 once, and each one binds f5 again:
  // without limits the bindings double on every press.
  CLineCommand again(console, "bind( \"f5\", \"again\" )");
  basic()->AddCommand("again", &again);
  EXPECT_EQ(console->Execute("bind( \"f5\", \"again\" )"), "");
  const int f5 = NameToKey("f5");
  testing::CLogCapture log;
  for (int press = 0; press < 16; ++press) {
    Press(f5);
    Release(f5);
  }
  basic()->RemoveCommand("again");
  EXPECT_EQ(keyboard->GetImpl()->GetBindingCount(), CKeyboard::MAX_KEY_BINDINGS);
  const std::string refused =
      "CKeyboard - the limit of 10000 key bindings is reached, no more keys are bound";
  ASSERT_TRUE(log.Contains(refused));
  // Presses 1 to 13 double the bindings to 8192; the press budget lets
  // press 14 run 4999 of them, which reach the limit; presses 14 to 16 each
  // say so once.
  int errors = 0;
  for (size_t i = 0; i < log.lines.size(); ++i) {
    if (log.lines[i] != refused) continue;
    EXPECT_EQ(log.levels[i], CLogger::LEVEL_ERROR);
    ++errors;
  }
  EXPECT_EQ(errors, 3);

  // A binding typed afterwards is refused with the same line.
  log.Clear();
  EXPECT_EQ(console->Execute("bind( \"x\", \"rec( 1 )\" )"), "");
  EXPECT_EQ(log.lines, std::vector<std::string>{refused});
  Press('x');
  EXPECT_TRUE(calls.empty());
}

TEST_F(BindTest, TheLinesOfOneKeyPressShareOneConsoleBudget) {
  // Four bindings of 3000 statements each: more than one line may run.
  std::string line = "rec";
  for (int i = 1; i < 3000; ++i) line += ";rec";
  for (int i = 0; i < 4; ++i) {
    keyboard->BindKeyEvent('b', CSmartPtr<IKeyboardEvent>(new CKeyBinding(line)), 10);
  }
  const std::vector<std::string> warning = {
      "CConsole::Execute - a line ran more than 10000 commands, the rest are not executed"};
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press + 1));
    testing::CLogCapture log;
    calls.clear();
    Press('b');
    // the press, three whole lines and what is left for the fourth
    EXPECT_EQ(calls.size(), 9995u);
    EXPECT_EQ(log.lines, warning);
  }
}

TEST_F(BindTest, ParameterListsTheConsoleCannotWrite) {
  struct Case {
    const char* what;
    std::function<void(CConsoleParams&)> fill;
    bool bound;  // else the usage text
    std::vector<int> held;
    int key;
    bool runs;
  };
  const std::vector<Case> cases = {
      {"an empty key parameter",
       [](CConsoleParams& p) { p.AddEmpty(); p.AddString("rec( 1 )"); }, false, {}, 0, false},
      {"an empty line parameter",
       [](CConsoleParams& p) { p.AddString("a"); p.AddEmpty(); }, false, {}, 0, false},
      {"a huge negative code",
       [](CConsoleParams& p) { p.AddNumber(-1e300); p.AddString("rec( 1 )"); }, true, {}, INT_MIN, true},
      {"not a number",
       [](CConsoleParams& p) { p.AddNumber(std::nan("")); p.AddString("rec( 1 )"); }, true, {}, 0, true},
      {"quoted blanks stay inside one piece, which names no key",
       [](CConsoleParams& p) { p.AddString("\"left_ctrl s\" x"); p.AddString("rec( 1 )"); },
       true, {306, 's'}, 'x', false},
      {"a quoted piece beside a real name keeps the real name",
       [](CConsoleParams& p) { p.AddString("x \"\""); p.AddString("rec( 1 )"); },
       true, {}, 'x', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CConsoleParams params;
    c.fill(params);
    EXPECT_EQ(bind->Execute(params), c.bound ? "" : theBindUsage);
    for (int key : c.held) Press(key);
    Press(c.key);
    EXPECT_EQ(calls, c.runs ? std::vector<std::string>{"rec(n:1)"} : std::vector<std::string>{});
  }
  // The quoted piece: a name that is no key adds code 0, so pressing it
  // with the other keys completes the combination.
  Fresh();
  CConsoleParams params;
  params.AddString("\"\" x");
  params.AddString("rec( 1 )");
  EXPECT_EQ(bind->Execute(params), "");
  Press(0);
  Press('x');
  EXPECT_EQ(calls, (std::vector<std::string>{"rec(n:1)"}));
}

TEST(KeyboardTaskTest, StartedByTypeItBindsAndDeliversSdlKeys) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  std::vector<std::string> calls;
  CRecordingCommand rec("rec", "", &calls);
  CAppConsole* basic = CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  basic->AddCommand("rec", &rec);

  CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
  ASSERT_TRUE(factory->StartTask("keyboard", "Keyboard", 20, nullptr));
  CTask* task = factory->FindTask("Keyboard");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(basic->Execute("Keyboard::bind( \"f12\", \"rec( 12 )\" )"), "");
  EXPECT_TRUE(task->ExecuteCommand("bind( \"nosuch\" )"));

  CTaskEventSDL events;
  SDL_Event e;
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F12;
  e.key.keysym.unicode = 0;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  events.Update();
  EXPECT_TRUE(calls.empty()) << "keys wait for the keyboard task";
  task->Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"rec(n:12)"}));
  EXPECT_FALSE(CKeyboard::GetSingletonPtr()->IsKeyDown(SDLK_F12));

  factory->StopTask("Keyboard");
  factory->DeleteDeadTasks();
  basic->RemoveCommand("rec");
  SDL_Quit();
}

}  // namespace
}  // namespace vorn
