#ifndef VORN_TASKS_TASK_SDL_CTASKWINDOWSDL_H
#define VORN_TASKS_TASK_SDL_CTASKWINDOWSDL_H

#include <memory>
#include <string>

#include <SDL.h>

#include "vorn/taskcore/ctask.h"
#include "vorn/types.h"

namespace vorn {

class CConsoleParams;
class CTaskCommands;

// Task type "window": starts SDL video, opens the single window and sets
// its mode again on every resize announced through the event hub. Its Init
// always reports false, so it waits in the paused list; SDL is shut down
// once, by Exit or at program end. When video does not start or the first
// mode cannot be set, Init reports it to CStartupFailure; without video no
// SDL video call is made (the steps are still logged).
class CTaskWindowSDL : public CTask {
 public:
  enum : types::uint32 {
    FLAG_RESIZABLE = 0x10,
    FLAG_NOFRAME = 0x20,
    FLAG_ANYFORMAT = 0x10000000,
    FLAG_FULLSCREEN = 0x80000000u
  };

  CTaskWindowSDL();
  ~CTaskWindowSDL() override;

  bool Init(CConsoleParams* params) override;
  bool Init() override;
  void Update() override {}
  void Exit() override;
  bool ExecuteCommand(const std::string& line) override;

  void Resize(int w, int h);
  // Called by the event hub's resize dispatch.
  void OnResize(int w, int h) { Resize(w, h); }
  int GetWidth() const { return myWidth; }
  int GetHeight() const { return myHeight; }
  void SetCaption(const std::string& caption);
  void WindowSetIcon(const std::string& file);
  void ToggleFullscreen() { myFullscreen = !myFullscreen; }

  types::uint32 GetWindowFlags() const { return myWindowFlags; }
  bool IsFullscreen() const { return myFullscreen; }
  bool IsResizable() const { return myResizable; }
  bool IsFramed() const { return myFramed; }
  int GetBpp() const { return myBpp; }
  std::string GetCaption() const { return myCaption; }
  std::string GetIconFile() const { return myIconFile; }
  SDL_Surface* GetScreenSurface() const { return myScreen; }
  // Video started by this task's Init and not shut down since.
  bool IsVideoUp() const { return myVideoStarted && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

 private:
  void ReadParams(CConsoleParams* params);
  void InitVideo();
  void CreateWindow();
  void RegisterCommands();
  void SetVideoMode();

  // "SetName", "Resize", "SetIcon", "Fullscreen" (see cwindowcommands.h).
  std::unique_ptr<CTaskCommands> myCommands;
  SDL_Surface* myScreen;
  bool myVideoStarted;
  std::string myModeFailure;  // why the last mode was not set
  types::uint32 myWindowFlags;
  int myWidth;
  int myHeight;
  int myBpp;
  bool myFullscreen;
  bool myResizable;
  bool myFramed;
  std::string myCaption;
  std::string myIconFile;
  types::uint32 myPublishedFlags;
};

}  // namespace vorn

#endif
