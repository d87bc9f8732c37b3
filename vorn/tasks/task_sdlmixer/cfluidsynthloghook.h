#ifndef VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOGHOOK_H
#define VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOGHOOK_H

namespace vorn {

class CFluidSynthLog;

// The logger level of a FluidSynth level: panic and error are errors,
// warnings warnings, information normal lines and debugging debug lines;
// any other level is a normal line.
int FluidSynthLogLevel(int fluidLevel);

// FluidSynth's log function for every level: posts the message to the
// CFluidSynthLog that data points to (none when data is null). Called from
// any thread.
void FluidSynthLogFunction(int fluidLevel, const char* message, void* data);

// While one of these lives, FluidSynth (which SDL_mixer plays MIDI with)
// logs into TheFluidSynthLog() instead of writing to standard error. Each
// audio task holds one from its Init to its Exit; the last to go puts
// FluidSynth's default log function back. Each flushes the store as at an
// exit when it goes. Made and destroyed on the main thread only.
class CFluidSynthLogHook {
 public:
  CFluidSynthLogHook();
  ~CFluidSynthLogHook();

  // Writes what FluidSynth has logged since the last flush.
  void Flush();

 private:
  CFluidSynthLogHook(const CFluidSynthLogHook&) = delete;
  CFluidSynthLogHook& operator=(const CFluidSynthLogHook&) = delete;
};

// The process's one store. It is never destroyed: a message FluidSynth
// posts while the program ends still finds it. The music player concludes
// it each time the game starts music, so that each piece has the whole
// budget.
CFluidSynthLog& TheFluidSynthLog();

}  // namespace vorn

#endif
