/*
 * Checks the mouse task's console commands by swapping a probe into the event hub singleton that
 * records each cursor request as a string. Each line run through CTaskCommands must either reach
 * the probe or return its error line without logging. Further tests pin the exact
 * cursor-name-to-type mapping and a factory-started mouse task whose Init fails yet still takes
 * command lines. Every test puts the hub's previous controller back when it finishes.
 */
#include "vorn/tasks/ctaskmouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "vorn/console/cconsole.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/cmousecommands.h"

namespace vorn {
namespace {

// Notes the cursor requests that reach the hub's controller.
class CCursorProbe : public ICursor {
 public:
  void ShowCursor() override { calls.push_back("show"); }
  void HideCursor() override { calls.push_back("hide"); }
  // The type is recorded as a number so cases can be compared with CursorNameToType results.
  void SetCursor(int type) override { calls.push_back("set " + std::to_string(type)); }
  void GrabInput(bool on) override { calls.push_back(on ? "grab" : "release"); }
  std::vector<std::string> calls;
};

class MouseCommandsTest : public ::testing::Test {
 protected:
  // The old controller is saved before the probe is installed so TearDown can restore it; the
  // probe dies with the fixture and must not stay registered.
  void SetUp() override {
    hub = CEventManager::GetSingletonPtr();
    before = hub->GetCursorController();
    hub->SetCursorController(&probe);
  }
  void TearDown() override {
    hub->ClearCursorController();
    // With no earlier controller the hub is left cleared.
    if (before != nullptr) hub->SetCursorController(before);
  }

  CEventManager* hub;
  ICursor* before;
  CCursorProbe probe;
  CTaskMouse task;
  // Members are built in declaration order, so task exists before commands takes it by reference.
  CTaskCommands commands{task, MouseCommands()};
};

struct CommandCase {
  const char* line;
  const char* result;
  std::vector<std::string> calls;
};

TEST_F(MouseCommandsTest, CommandsRelayToTheCursorOrReturnTheirErrorLine) {
  const char* const needsName =
      "[ERROR] Needs a parameter to define to what we change our cursor( like arrow, cross, "
      "text... )";
  const char* const unknownType = "[ERROR] Could not recognize your cursor type";
  const char* const needsNumber = "[ERROR] Input need to be of number";
  // A bare CursorChangeTo gives the missing-name error but empty parentheses give the unknown-type
  // error; a miscased or unknown name sets type 0 instead of failing. The CaptureInput cases
  // expect 0.7 and -0.7 to release while -2 and 1 grab, so the number is cut toward zero before
  // being tested for nonzero.
  const std::vector<CommandCase> cases = {
      {"CursorHide", "", {"hide"}},
      {"CursorHide()", "", {"hide"}},
      {"CursorHide( 1, \"x\" )", "", {"hide"}},
      {"CursorShow", "", {"show"}},
      {"CursorShow( \"x\" )", "", {"show"}},
      {"CursorChangeTo", needsName, {}},
      {"CursorChangeTo()", unknownType, {}},
      {"CursorChangeTo( 3 )", unknownType, {}},
      {"CursorChangeTo( \"cursor_text\" )", "", {"set 3"}},
      {"CursorChangeTo( \"cursor_hand\", 9 )", "", {"set 4"}},
      {"CursorChangeTo( \"3\" )", "", {"set 0"}},
      {"CursorChangeTo( \"Cursor_Text\" )", "", {"set 0"}},
      {"CaptureInput", needsNumber, {}},
      {"CaptureInput()", needsNumber, {}},
      {"CaptureInput( \"1\" )", needsNumber, {}},
      {"CaptureInput( on )", needsNumber, {}},
      {"CaptureInput( 1 )", "", {"grab"}},
      {"CaptureInput( 0.7 )", "", {"release"}},
      {"CaptureInput( -0.7 )", "", {"release"}},
      {"CaptureInput( -2 )", "", {"grab"}},
      {"CaptureInput( 0 )", "", {"release"}},
      {"CaptureInput( 99999999999999999999 )", "", {"grab"}},
  };
  // One capture spans every case, so a single logged line from any of them fails the test.
  testing::CLogCapture log;
  for (const CommandCase& c : cases) {
    probe.calls.clear();
    EXPECT_EQ(commands.Execute(c.line), c.result) << c.line;
    EXPECT_EQ(probe.calls, c.calls) << c.line;
  }
  EXPECT_TRUE(log.lines.empty()) << "misuse logs nothing";
}

TEST(CursorNameTest, NamesMapToTheirTypesExactly) {
  const std::vector<std::string> names = {
      "cursor_none", "cursor_arrow", "cursor_cross", "cursor_text",
      "cursor_hand", "cursor_busy", "cursor_resize_horizontal", "cursor_resize_vertical",
      "cursor_resize_diagonal1", "cursor_resize_diagonal2"};
  // Each name's index in the list is its expected type, starting with cursor_none as 0.
  for (size_t type = 0; type < names.size(); ++type)
    EXPECT_EQ(CursorNameToType(names[type]), static_cast<int>(type)) << names[type];
  // Any inexact spelling, including case changes and surrounding blanks, falls back to 0, the same
  // value as cursor_none.
  for (const char* other : {"", "arrow", "cursor_Arrow", "CURSOR_TEXT", " cursor_text",
                            "cursor_text ", "cursor_resize_diagonal3", "cursor_"})
    EXPECT_EQ(CursorNameToType(other), 0) << other;
}

TEST(MouseTaskTest, InitFailsButTheCommandsAnswerUntilExit) {
  CCursorProbe probe;
  CEventManager* hub = CEventManager::GetSingletonPtr();
  ICursor* before = hub->GetCursorController();
  hub->SetCursorController(&probe);

  CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
  ASSERT_TRUE(factory->HasTaskType("mouse"));
  ASSERT_TRUE(factory->StartTask("mouse", "Mouse", 30, nullptr));
  CTask* task = factory->FindTask("Mouse");
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->Init()) << "nothing to update";
  CAppConsole* basic = CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  EXPECT_EQ(basic->Execute("Mouse::CursorChangeTo( \"cursor_busy\" )"), "");
  EXPECT_TRUE(task->ExecuteCommand("CaptureInput( 1 )"));
  // ExecuteCommand reports true even when the command answers with an error line; only "set 5" and
  // "grab" reach the probe.
  EXPECT_TRUE(task->ExecuteCommand("CaptureInput( \"x\" )"));
  task->Update();
  task->Exit();
  // The final probe check has no "hide", so after Exit a line is still accepted but nothing
  // reaches the cursor.
  EXPECT_TRUE(task->ExecuteCommand("CursorHide")) << "a task without commands still takes lines";
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"set 5", "grab"}));

  // The task is stopped and deleted before the hub's controller is touched, because the probe is
  // local to this test.
  factory->StopTask("Mouse");
  factory->DeleteDeadTasks();
  hub->ClearCursorController();
  if (before != nullptr) hub->SetCursorController(before);
}

}  // namespace
}  // namespace vorn
