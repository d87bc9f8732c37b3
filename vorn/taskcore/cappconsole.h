#ifndef VORN_TASKCORE_CAPPCONSOLE_H
#define VORN_TASKCORE_CAPPCONSOLE_H

#include <string>

#include "vorn/console/cconsole.h"

namespace vorn {

// The application's console: can echo executed lines and their results to
// the log, and sends "Name::line" to the task started under the name Name.
class CAppConsole : public CConsole {
 public:
  std::string Execute(const std::string& line, bool echo = false) override;
  // "" when a task of that name took the line, else "No namespace named space\n".
  std::string ExecuteInNamespace(const std::string& nameSpace, const std::string& line) override;
};

}  // namespace vorn

#endif
