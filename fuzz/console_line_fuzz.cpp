// Runs arbitrary text as console lines (the text is cut into lines at line
// ends) on a console with a few commands and variables.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/console/cconsole.h"
#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/utils/logger/clogger.h"

namespace {

// Returns its first parameter as text, or a fixed text without parameters.
class CEchoCommand : public vorn::CConsoleCommandBinding {
 public:
  std::string Execute(vorn::CConsoleParams& params) override {
    return params.GetParamCount() > 0 ? params.GetString(0) : std::string();
  }
  std::string Execute() override { return "echo"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (vorn::GetLogger()->SetFileMinLevel(100), true);
  (void)quiet;

  static CEchoCommand echo;  // commands are not owned by the console
  vorn::CConsole console;
  console.AddCommand("echo", &echo);
  console.AddCommand("f", &echo);
  int number = 3;
  bool flag = false;
  console.AddVariable("number", &number);
  console.AddVariable("flag", &flag);

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string::size_type begin = 0;
  while (begin <= text.size()) {
    std::string::size_type end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    console.Execute(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return 0;
}
