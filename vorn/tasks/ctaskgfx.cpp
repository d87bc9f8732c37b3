#include "vorn/tasks/ctaskgfx.h"

#include "vorn/gfx/cscreenlayer.h"
#include "vorn/utils/timer/cglobaltimer.h"

namespace vorn {

CTaskGfx::CTaskGfx() : myAnimationClock(*GetGlobalTimer()) { myAnimationClock.Pause(); }

bool CTaskGfx::Init() {
  myAnimationClock.Reset();
  myAnimationClock.Resume();
  return true;
}

void CTaskGfx::Update() {
  types::ticks now = myAnimationClock.GetTime();
  (void)now;  // effects and animations are advanced to `now` here
  CScreenLayer::GetSingletonPtr()->Update();
}

void CTaskGfx::Exit() {
  myAnimationClock.Pause();
  CScreenLayer::Delete();
}

}  // namespace vorn
