#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXERCOMMANDS_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXERCOMMANDS_H

#include "vorn/taskcore/ctaskcommands.h"

namespace vorn {

class CTaskSDLMixer;

// The audio task's commands, in a plain console of their own: "PlayMusic",
// "PlayMusicFadeIn", "StopMusic", "StopMusicFadeOut", "PlayEffect" and
// "PreloadEffect". Every command returns the empty text and reports misuse
// as a warning line. File names are only ever handed to the loader, never
// run.
const CTaskCommandTable<CTaskSDLMixer>& SDLMixerCommands();

// The audio task's console with those commands.
class CSDLMixerCommands : public CTaskCommands {
 public:
  explicit CSDLMixerCommands(CTaskSDLMixer* task);
};

}  // namespace vorn

#endif
