/*
 * Provides the keyboard task's console commands: a one-row table whose bind command attaches a
 * console line to a single key or, when the key names hold spaces, to a key combination.
 */
#include "vorn/tasks/ckeyboardcommands.h"

#include <vector>

#include "vorn/inputdevice/ckeybinding.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/tasks/ctaskkeyboard.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

const int DEFAULT_BIND_PRIORITY = 10;

std::string Bind(CTaskKeyboard& task, const CConsoleParams& params, const CCommandUsage& usage) {
  // Parameters: a key or key names, the line to run, then an optional priority that defaults to
  // 10.
  if (params.GetParamCount() < 2 || !params.IsString(1)) return usage.Misused();
  const std::string line = params.GetString(1);
  const int priority = params.IsNumber(2) ? params.GetInt(2) : DEFAULT_BIND_PRIORITY;

  if (params.IsNumber(0)) {
    const int key = params.GetInt(0);
    // Only this one number is refused; any other number goes to the keyboard as a key code.
    if (key == KEY_CODE_COUNT) return usage.Misused();
    task.GetKeyboard()->BindKeyEvent(key, CSmartPtr<IKeyboardEvent>(new CKeyBinding(line)), priority);
    return "";
  }
  if (!params.IsString(0)) return usage.Misused();

  const std::string keys = params.GetString(0);
  if (keys.empty()) return usage.Misused();
  if (keys.find(' ') == std::string::npos) {
    // A name not in the list binds code 0, as SDL names keys it cannot name.
    task.GetKeyboard()->BindKeyEvent(NameToKey(keys), CSmartPtr<IKeyboardEvent>(new CKeyBinding(line)), priority);
    return "";
  }

  std::vector<int> codes;
  // Each piece of the quoted split becomes one code, so a key string with two names binds a
  // two-key combination.
  for (const std::string& piece : SplitQuoted(" ", keys)) codes.push_back(NameToKey(piece));
  // Blanks alone name no key: there would be nothing to bind the line to.
  if (codes.empty()) return usage.Misused();
  task.GetKeyboard()->BindComboEvent(codes, CSmartPtr<IKeyboardEvent>(new CKeyComboBinding(codes, line)), priority);
  return "";
}

const CTaskCommandRow<CTaskKeyboard> theRows[] = {
    {"bind", "[ERROR] You cannot bind unless you give us something to bind to something\n", &Bind},
};

const CTaskCommandTable<CTaskKeyboard> theTable(theRows, CCommandUsage::AS_RESULT);

}  // namespace

// The table is a file-level constant, so each call returns the same one.
const CTaskCommandTable<CTaskKeyboard>& KeyboardCommands() { return theTable; }

}  // namespace vorn
