#ifndef VORN_TASKS_CTASKGFX_H
#define VORN_TASKS_CTASKGFX_H

#include "vorn/taskcore/ctask.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

// The platform-neutral half of the drawing task: it owns the animation
// clock (on the application timer, so it stops without input focus), drives
// timed effects and animations, and lets the screen layer redraw.
class CTaskGfx : public CTask {
 public:
  CTaskGfx();
  ~CTaskGfx() override {}

  bool Init() override;
  using CTask::Init;
  void Update() override;
  // Pauses the clock and deletes the screen layer.
  void Exit() override;

  // Milliseconds since Init, not counting time without focus.
  types::ticks GetAnimationTime() const { return myAnimationClock.GetTime(); }

 private:
  CTimer myAnimationClock;
};

}  // namespace vorn

#endif
