#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXERCOMMANDS_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXERCOMMANDS_H

#include <memory>
#include <string>
#include <vector>

#include "vorn/console/cconsole.h"

namespace vorn {

class CTaskSDLMixer;

// The audio task's console: "PlayMusic", "PlayMusicFadeIn", "StopMusic",
// "StopMusicFadeOut", "PlayEffect" and "PreloadEffect". Every command
// returns the empty text and reports misuse as a warning line. File names
// are only ever handed to the loader, never run.
class CSDLMixerCommands {
 public:
  explicit CSDLMixerCommands(CTaskSDLMixer* task);
  ~CSDLMixerCommands();

  // Runs the line without echo and drops the result.
  void Execute(const std::string& line);
  CConsole* GetConsole() { return &myConsole; }

 private:
  CSDLMixerCommands(const CSDLMixerCommands&) = delete;
  CSDLMixerCommands& operator=(const CSDLMixerCommands&) = delete;

  CTaskSDLMixer* myTask;
  CConsole myConsole;
  std::vector<std::unique_ptr<CConsoleCommandBinding>> myCommandObjects;
};

}  // namespace vorn

#endif
