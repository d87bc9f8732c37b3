/*
 * Registers task type "keyboard". It updates its keyboard each pass and runs console lines through
 * a command object built from the keyboard command table.
 */
#include "vorn/tasks/ctaskkeyboard.h"

#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/ckeyboardcommands.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskKeyboard> theKeyboardTaskRegistrar("keyboard");
}  // namespace

CTaskKeyboard::CTaskKeyboard(CKeyboard* keyboard) : myKeyboard(keyboard) {}

CTaskKeyboard::~CTaskKeyboard() {}

bool CTaskKeyboard::Init() {
  // Built only once, so a repeated Init keeps the same command object.
  if (!myCommands) myCommands.reset(new CTaskCommands(*this, KeyboardCommands()));
  return true;
}

CKeyboard* CTaskKeyboard::GetKeyboard() const {
  // Resolved on every call, so a null keyboard follows whichever keyboard singleton exists at that
  // moment.
  return myKeyboard != nullptr ? myKeyboard : CKeyboard::GetSingletonPtr();
}

void CTaskKeyboard::Update() { GetKeyboard()->Update(); }

void CTaskKeyboard::Exit() {}

bool CTaskKeyboard::ExecuteCommand(const std::string& line) {
  return ForwardTaskCommand(myCommands.get(), line);
}

}  // namespace vorn
