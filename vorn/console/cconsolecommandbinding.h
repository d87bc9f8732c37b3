#ifndef VORN_CONSOLE_CCONSOLECOMMANDBINDING_H
#define VORN_CONSOLE_CCONSOLECOMMANDBINDING_H

#include <string>

namespace vorn {

class CConsoleParams;

// Base of every console command. The console calls the form with the
// parameter list when the line had a parameter part (also "()"), and the
// form without parameters otherwise. Commands that take parameters override
// the list form and use the other one for their usage message.
class CConsoleCommandBinding {
 public:
  virtual ~CConsoleCommandBinding() {}

  virtual std::string Execute(CConsoleParams& params) {
    (void)params;
    return Execute();
  }
  virtual std::string Execute() = 0;
};

}  // namespace vorn

#endif
