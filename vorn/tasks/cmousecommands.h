#ifndef VORN_TASKS_CMOUSECOMMANDS_H
#define VORN_TASKS_CMOUSECOMMANDS_H

#include <string>

#include "vorn/console/cconsolecommandbinding.h"

namespace vorn {

// The cursor type of a cursor name ("cursor_arrow" ...), compared exactly;
// 0 for any other text.
int CursorNameToType(const std::string& name);

// "CursorHide": hides the cursor, with or without parameters.
class CCursorHideCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "CursorShow": shows the cursor, with or without parameters.
class CCursorShowCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "CursorChangeTo( name )": changes the cursor picture.
class CCursorChangeToCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "CaptureInput( number )": grabs input when the number truncates to
// anything but 0, releases it otherwise.
class CCaptureInputCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

}  // namespace vorn

#endif
