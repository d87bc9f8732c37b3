#include "vorn/tasks/ctaskkeyboard.h"

#include <vector>

#include "vorn/console/cconsole.h"
#include "vorn/console/cconsolenamespacefactory.h"
#include "vorn/inputdevice/ckeybinding.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/tasks/ctaskfactory.h"
#include "vorn/utils/numeric/numeric.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskKeyboard> theKeyboardTaskRegistrar("keyboard");

const int DEFAULT_BIND_PRIORITY = 10;
}  // namespace

// --- bind ------------------------------------------------------------------------

const char* const CBindCommand::USAGE =
    "[ERROR] You cannot bind unless you give us something to bind to something\n";

CKeyboard* CBindCommand::Keyboard() const {
  return myKeyboard != nullptr ? myKeyboard : CKeyboard::GetSingletonPtr();
}

std::string CBindCommand::Execute(CConsoleParams& params) {
  if (params.GetParamCount() < 2 || !params.IsType(1, CConsoleParam::TYPE_STRING)) return USAGE;
  const std::string line = params.GetString(1);
  const int priority = params.IsType(2, CConsoleParam::TYPE_NUMBER)
                           ? ClampToInt(params.GetNumber(2))
                           : DEFAULT_BIND_PRIORITY;

  if (params.IsType(0, CConsoleParam::TYPE_NUMBER)) {
    const int key = ClampToInt(params.GetNumber(0));
    if (key == KEY_CODE_COUNT) return USAGE;
    Keyboard()->BindKeyEvent(key, CSmartPtr<IKeyboardEvent>(new CKeyBinding(line)), priority);
    return "";
  }
  if (!params.IsType(0, CConsoleParam::TYPE_STRING)) return USAGE;

  const std::string keys = params.GetString(0);
  if (keys.empty()) return USAGE;
  if (keys.find(' ') == std::string::npos) {
    // A name not in the list binds code 0, as SDL names keys it cannot name.
    Keyboard()->BindKeyEvent(NameToKey(keys), CSmartPtr<IKeyboardEvent>(new CKeyBinding(line)),
                             priority);
    return "";
  }

  std::vector<int> codes;
  for (const std::string& piece : SplitQuoted(" ", keys)) codes.push_back(NameToKey(piece));
  // Blanks alone name no key: there would be nothing to bind the line to.
  if (codes.empty()) return USAGE;
  Keyboard()->BindComboEvent(codes, CSmartPtr<IKeyboardEvent>(new CKeyComboBinding(codes, line)),
                             priority);
  return "";
}

std::string CBindCommand::Execute() { return USAGE; }

// --- the task ------------------------------------------------------------------------

CTaskKeyboard::CTaskKeyboard() : myConsole(nullptr), myBind(nullptr) {}

CTaskKeyboard::~CTaskKeyboard() {
  delete myConsole;
  myConsole = nullptr;
  delete myBind;
  myBind = nullptr;
}

bool CTaskKeyboard::Init() {
  if (myConsole == nullptr) {
    myConsole = CConsoleNamespaceFactory::GetSingletonPtr()->CreateNamespace();
    myBind = new CBindCommand;
    myConsole->AddCommand("bind", myBind);
  }
  return true;
}

void CTaskKeyboard::Update() { CKeyboard::GetSingletonPtr()->Update(); }

void CTaskKeyboard::Exit() {}

bool CTaskKeyboard::ExecuteCommand(const std::string& line) {
  if (myConsole != nullptr) myConsole->Execute(line, false);
  return true;
}

}  // namespace vorn
