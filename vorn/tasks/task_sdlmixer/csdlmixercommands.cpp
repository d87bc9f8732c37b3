#include "vorn/tasks/task_sdlmixer/csdlmixercommands.h"

#include "vorn/console/cconsoleparams.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {

enum Action { PLAY_MUSIC, PLAY_MUSIC_FADE_IN, STOP_MUSIC, STOP_MUSIC_FADE_OUT, PLAY_EFFECT, PRELOAD_EFFECT };

struct CCommandEntry {
  const char* name;
  Action action;
};

const CCommandEntry theCommands[] = {
    {"PlayMusic", PLAY_MUSIC},
    {"PlayMusicFadeIn", PLAY_MUSIC_FADE_IN},
    {"StopMusic", STOP_MUSIC},
    {"StopMusicFadeOut", STOP_MUSIC_FADE_OUT},
    {"PlayEffect", PLAY_EFFECT},
    {"PreloadEffect", PRELOAD_EFFECT},
};

const int DEFAULT_FADE_IN_MS = 1000;

class CMixerCommand : public CConsoleCommandBinding {
 public:
  CMixerCommand(CTaskSDLMixer* task, const CCommandEntry& entry)
      : myTask(task), myName(entry.name), myAction(entry.action) {}

  // Called without a parameter part.
  std::string Execute() override {
    if (myAction == STOP_MUSIC) {
      myTask->StopMusic();
    } else {
      Warn(" -command requires atleast one parameter");
    }
    return "";
  }

  std::string Execute(CConsoleParams& params) override {
    switch (myAction) {
      case PLAY_MUSIC:
        if (HasName(params)) myTask->PlayMusic(params.GetString(0));
        break;
      case PLAY_MUSIC_FADE_IN:
        if (HasName(params)) {
          int ms = DEFAULT_FADE_IN_MS;
          if (params.IsType(1, CConsoleParam::TYPE_NUMBER)) {
            ms = ClampToInt(params.GetNumber(1));
          } else {
            Warn(" -command the 2nd parameter is of wrong type, should be a number");
          }
          myTask->PlayMusicFadeIn(params.GetString(0), ms);
        }
        break;
      case STOP_MUSIC:
        if (params.GetParamCount() > 0) Warn(" -command, no parameters needed");
        myTask->StopMusic();
        break;
      case STOP_MUSIC_FADE_OUT:
        if (params.IsType(0, CConsoleParam::TYPE_NUMBER)) {
          myTask->StopMusicFadeOut(ClampToInt(params.GetNumber(0)));
        } else {
          Warn(" -command the 1st parameter is of wrong type, should be number");
        }
        break;
      case PLAY_EFFECT:
        if (HasName(params)) myTask->PlayEffect(params.GetString(0));
        break;
      case PRELOAD_EFFECT:
        if (HasName(params)) myTask->PreloadEffect(params.GetString(0));
        break;
    }
    return "";
  }

 private:
  bool HasName(const CConsoleParams& params) const {
    if (params.IsType(0, CConsoleParam::TYPE_STRING)) return true;
    Warn(" -command the 1st parameter is of wrong type, should be string");
    return false;
  }

  void Warn(const char* text) const { GetLogger()->Warning() << myName << text << std::endl; }

  CTaskSDLMixer* myTask;
  std::string myName;
  Action myAction;
};

}  // namespace

CSDLMixerCommands::CSDLMixerCommands(CTaskSDLMixer* task) : myTask(task) {
  for (const CCommandEntry& entry : theCommands) {
    myCommandObjects.emplace_back(new CMixerCommand(myTask, entry));
    myConsole.AddCommand(entry.name, myCommandObjects.back().get());
  }
}

CSDLMixerCommands::~CSDLMixerCommands() {
  for (const CCommandEntry& entry : theCommands) myConsole.RemoveCommand(entry.name);
}

void CSDLMixerCommands::Execute(const std::string& line) { myConsole.Execute(line, false); }

}  // namespace vorn
