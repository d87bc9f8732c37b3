#ifndef VORN_TESTS_DEBUG_DEBUGFIXTURE_H
#define VORN_TESTS_DEBUG_DEBUGFIXTURE_H

// A running "ui" and "debug" task pair driven through the input event hub,
// and helpers to type into the console window and to read the log.

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "support/loglines.h"
#include "support/uireset.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/task_debug/cconsolewindow.h"
#include "vorn/tasks/task_debug/ctaskdebug.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/uistate.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace testing {

// SDL 1.2 key symbols of the editing keys.
enum { KEY_RETURN = 13, KEY_UP = 273, KEY_DOWN = 274 };

// "probe( ... )" in the basic console: counts its calls, answers "probed".
class CProbeCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override {
    (void)params;
    return Execute();
  }
  std::string Execute() override {
    ++calls;
    return "probed";
  }
  int calls = 0;
};

class CDebugTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUiState();
    Hub()->OnResize(800, 600);
    CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
    ASSERT_TRUE(factory->StartTask("ui", "ui", 30, nullptr));
    ASSERT_TRUE(factory->StartTask("debug", "debug", 40, nullptr));
    myTask = dynamic_cast<CTaskDebug*>(factory->FindTask("debug"));
    ASSERT_NE(nullptr, myTask);
    Basic()->AddCommand("probe", &myProbe);
    // Ends a line left open in the logger (the task factory leaves some).
    GetLogger()->Write("\n");
  }
  void TearDown() override {
    Basic()->RemoveCommand("probe");
    CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
    for (const char* name : {"debug", "ui"}) {
      CTask* task = factory->FindTask(name);
      if (task != nullptr && !task->IsDead()) factory->StopTask(name);
    }
    factory->DeleteDeadTasks();
    ResetUiState();
  }

  static CEventManager* Hub() { return CEventManager::GetSingletonPtr(); }
  static CAppConsole* Basic() { return CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace(); }

  CConsoleWindow* Window() const { return myTask->GetConsoleWindow(); }
  ui::CTextInputWidget* Input() const { return Window() ? Window()->GetTextInput() : nullptr; }

  // Opens the console and gives its input line the focus with a click.
  void OpenConsole() {
    myTask->ToggleConsole();
    ASSERT_NE(nullptr, Input());
    Click(Input()->GetRect());
    ASSERT_EQ(Input(), ui::GetFocusedWidget());
  }

  static void Click(const CRect& r) {
    Hub()->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
    Hub()->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
    Hub()->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  }

  static void Key(int key, char character = 0) {
    Hub()->OnKeyDown(key, character);
    Hub()->OnKeyUp(key, character);
  }

  // Letters by their lower-case key symbol, other characters by their code.
  static void Type(const std::string& text) {
    for (char c : text) {
      const unsigned char u = static_cast<unsigned char>(c);
      Key(std::isupper(u) ? std::tolower(u) : u, c);
    }
  }

  static void TypeLine(const std::string& text) {
    Type(text);
    Key(KEY_RETURN, '\r');
  }

  CTaskDebug* myTask = nullptr;
  CProbeCommand myProbe;
};

}  // namespace testing
}  // namespace vorn

#endif
