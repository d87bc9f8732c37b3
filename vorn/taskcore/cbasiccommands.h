#ifndef VORN_TASKCORE_CBASICCOMMANDS_H
#define VORN_TASKCORE_CBASICCOMMANDS_H

#include <string>

#include "vorn/console/cconsolecommandbinding.h"

namespace vorn {

// The commands of the namespace "basic". Each returns its usage message when
// its first parameter is missing or of the wrong type.

class CQuitCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CLoadCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CTaskLoadCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CStartTaskCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CPauseTaskCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CResumeTaskCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

class CStopTaskCommand : public CConsoleCommandBinding {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// Enters the seven basic commands into the namespace "basic"; runs once.
void RegisterBasicCommands();

// Registers the task types of a task library of the task library registry
// ("sdl", "sdl_mixer"), compared exactly; other names register nothing.
void LoadTaskLibrary(const std::string& name);

}  // namespace vorn

#endif
