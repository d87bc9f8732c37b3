// Feeds arbitrary text to the key-name table and to "bind", then plays keys
// on the bindings made.
//
// The first line is a key text: its name lookup must round trip, and it is
// bound (with the priority from the second line, when that is a number) to
// an empty console line. The bytes of the third line are key codes to press
// and release. Every line from the fourth on runs as "bind( line )" on a
// console holding only "bind"; keys are not played on those bindings, as
// their console lines may be anything.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vorn/console/cconsole.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/tasks/ckeyboardcommands.h"
#include "vorn/tasks/ctaskkeyboard.h"
#include "vorn/utils/logger/clogger.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  while (begin <= text.size()) {
    std::string::size_type end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

void CheckName(const std::string& name) {
  const int key = vorn::NameToKey(name);
  if (key < 0 || key >= vorn::KEY_CODE_COUNT) std::abort();
  if (key != 0 && vorn::KeyToName(key) != name) std::abort();
  const std::string back = vorn::KeyToName(key);
  if (back != "unknown key" && vorn::NameToKey(back) != key) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (vorn::GetLogger()->SetFileMinLevel(100), true);
  (void)quiet;

  const std::vector<std::string> lines =
      Lines(std::string(reinterpret_cast<const char*>(data), size));
  vorn::CKeyboard keyboard;
  vorn::CTaskKeyboard task(&keyboard);
  vorn::CTaskCommands commands(task, vorn::KeyboardCommands());
  vorn::CConsoleCommandBinding& bind = *commands.GetConsole()->GetCommand("bind");

  const std::string& keys = lines[0];
  CheckName(keys);
  vorn::CConsoleParams params;
  params.AddString(keys);
  params.AddString("");
  if (lines.size() > 1 && !lines[1].empty()) params.AddNumber(std::strtod(lines[1].c_str(), nullptr));
  const std::string result = bind.Execute(params);
  if (!result.empty() && result != "[ERROR] You cannot bind unless you give us something to bind to something\n")
    std::abort();

  if (lines.size() > 2) {
    vorn::CEventManager* hub = vorn::CEventManager::GetSingletonPtr();
    for (unsigned char c : lines[2]) {
      const int key = c * 2;  // reaches past the end of the key table
      if (c & 1) {
        hub->OnKeyUp(key, 0);
      } else {
        hub->OnKeyDown(key, 0);
      }
      if (c % 3 == 0) keyboard.Update();
    }
    keyboard.Update();
  }

  for (size_t i = 3; i < lines.size(); ++i) commands.Execute("bind( " + lines[i] + " )");
  return 0;
}
