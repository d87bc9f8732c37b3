#ifndef VORN_TASKS_TASK_SDL_CTASKGFXSDL_H
#define VORN_TASKS_TASK_SDL_CTASKGFXSDL_H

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
  ~CTaskGfxSDL() override {}

  // False, with an error line, when there is no video surface yet.
  bool Init() override;
  using CTaskGfx::Init;
  void Update() override;
  void Exit() override;

  // Adopts SDL's current video surface; the arguments are not used.
  void OnResize(int w, int h);

  CScreenSDL* GetScreenImage() const { return myScreen; }
  types::ticks GetFrameInterval() const { return myFrameInterval; }

 private:
  SDL_Surface* mySurface;
  CGfxFactorySDL* myFactory;
  CScreenSDL* myScreen;
  CTimer myFrameTimer;
  types::ticks myFrameInterval;
  types::ticks myLastDraw;
};

}  // namespace vorn

#endif
