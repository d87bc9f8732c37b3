#ifndef VORN_TASKCORE_CAPPLICATION_H
#define VORN_TASKCORE_CAPPLICATION_H

namespace vorn {

class CTaskManager;

// The start-up script, read from the current directory.
extern const char* const STARTUP_SCRIPT;

// The program: the constructor runs "autoexec.txt" through the basic
// console, Run runs the main loop, the destructor tears the engine down.
// When the script's tasks reported a start-up failure (CStartupFailure),
// Run ends the tasks at once and returns 1.
class CApplication {
 public:
  CApplication(int argc, char** argv);
  ~CApplication();

  // The program's exit status: 0, or 1 after a start-up failure.
  int Run();
  bool RunOnce();

 private:
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  CTaskManager* myTaskManager;
};

}  // namespace vorn

#endif
