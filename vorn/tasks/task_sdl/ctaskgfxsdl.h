#ifndef VORN_TASKS_TASK_SDL_CTASKGFXSDL_H
#define VORN_TASKS_TASK_SDL_CTASKGFXSDL_H

#include <memory>

#include <SDL.h>

#include "vorn/tasks/ctaskgfx.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

class CGfxFactorySDL;
class CScreenSDL;

// Task type "gfx": installs the SDL image factory and the display image,
// and draws at most one frame per 16 ms: effects, animations, the screen
// layer's redraw, then the flip. Needs the window task's video mode.
class CTaskGfxSDL : public CTaskGfx {
 public:
  CTaskGfxSDL();
  ~CTaskGfxSDL() override;

  // False, with an error line, when there is no video surface yet.
  bool Init() override;
  using CTaskGfx::Init;
  void Update() override;
  void Exit() override;

  // Adopts SDL's current video surface; the arguments are not used.
  void OnResize(int w, int h);

  CScreenSDL* GetScreenImage() const { return myScreen.get(); }
  types::ticks GetFrameInterval() const { return myFrameInterval; }

 private:
  // Takes the image factory and the display image out of the facade and
  // frees them (nothing when Init did not make them).
  void ReleaseDisplay();

  SDL_Surface* mySurface;
  std::unique_ptr<CGfxFactorySDL> myFactory;
  std::unique_ptr<CScreenSDL> myScreen;
  CTimer myFrameTimer;
  types::ticks myFrameInterval;
  types::ticks myLastDraw;
};

}  // namespace vorn

#endif
