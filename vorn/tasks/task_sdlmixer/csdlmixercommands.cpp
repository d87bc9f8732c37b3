/*
 * Binds each console command of the audio task to a handler that checks its parameters' types and
 * then calls the matching CTaskSDLMixer method. The row table pairs each name with its handler and
 * with a usage text asking for at least one parameter (none for StopMusic). The table reports
 * misuse as a warning line in a plain console. SDLMixerCommands hands out that single table, and
 * CSDLMixerCommands builds the task's console on it. Each handler returns the empty text, and a
 * parameter of the wrong type only logs a warning prefixed by the command's name.
 */
#include "vorn/tasks/task_sdlmixer/csdlmixercommands.h"

#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

const int DEFAULT_FADE_IN_MS = 1000;

// The text is appended straight to the command name, so each text begins with a space.
void Warn(const CCommandUsage& usage, const char* text) {
  GetLogger()->Warning() << usage.GetName() << text << std::endl;
}

// The file name of a command that needs one, or a warning.
bool HasName(const CConsoleParams& params, const CCommandUsage& usage) {
  if (params.IsString(0)) return true;
  Warn(usage, " -command the 1st parameter is of wrong type, should be string");
  return false;
}

std::string PlayMusic(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (HasName(params, usage)) task.PlayMusic(params.GetString(0));
  return "";
}

std::string PlayMusicFadeIn(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (!HasName(params, usage)) return "";
  // When the second parameter is not a number, the fade keeps the 1000 ms default and the music
  // still starts after a warning.
  int ms = DEFAULT_FADE_IN_MS;
  if (params.IsNumber(1)) {
    ms = params.GetInt(1);
  } else {
    Warn(usage, " -command the 2nd parameter is of wrong type, should be a number");
  }
  task.PlayMusicFadeIn(params.GetString(0), ms);
  return "";
}

// Stops with or without a parameter part, but warns of parameters.
std::string StopMusic(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (params.GetParamCount() > 0) Warn(usage, " -command, no parameters needed");
  task.StopMusic();
  return "";
}

std::string StopMusicFadeOut(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  // Without a numeric first parameter nothing is stopped, and the music plays on.
  if (params.IsNumber(0)) {
    task.StopMusicFadeOut(params.GetInt(0));
  } else {
    Warn(usage, " -command the 1st parameter is of wrong type, should be number");
  }
  return "";
}

std::string PlayEffect(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (HasName(params, usage)) task.PlayEffect(params.GetString(0));
  return "";
}

std::string PreloadEffect(CTaskSDLMixer& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (HasName(params, usage)) task.PreloadEffect(params.GetString(0));
  return "";
}

const CTaskCommandRow<CTaskSDLMixer> theRows[] = {
    {"PlayMusic", "PlayMusic -command requires atleast one parameter", &PlayMusic},
    {"PlayMusicFadeIn", "PlayMusicFadeIn -command requires atleast one parameter", &PlayMusicFadeIn},
    {"StopMusic", nullptr, &StopMusic},
    {"StopMusicFadeOut", "StopMusicFadeOut -command requires atleast one parameter", &StopMusicFadeOut},
    {"PlayEffect", "PlayEffect -command requires atleast one parameter", &PlayEffect},
    {"PreloadEffect", "PreloadEffect -command requires atleast one parameter", &PreloadEffect},
};

const CTaskCommandTable<CTaskSDLMixer> theTable(theRows, CCommandUsage::AS_WARNING_LINE, PLAIN_CONSOLE);

}  // namespace

const CTaskCommandTable<CTaskSDLMixer>& SDLMixerCommands() { return theTable; }

CSDLMixerCommands::CSDLMixerCommands(CTaskSDLMixer* task) : CTaskCommands(*task, SDLMixerCommands()) {}

}  // namespace vorn
