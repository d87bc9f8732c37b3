/*
 * Runs the animation clock only between Init and Exit. Each update feeds the clock's time to the
 * animation updater before the screen layer redraws.
 */
#include "vorn/tasks/ctaskgfx.h"

#include "vorn/events/cglobaltimer.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/cscreenlayer.h"

namespace vorn {

CTaskGfx::CTaskGfx() : myAnimationClock(*GetGlobalTimer()) { myAnimationClock.Pause(); }

bool CTaskGfx::Init() {
  myAnimationClock.Reset();
  myAnimationClock.Resume();
  return true;
}

void CTaskGfx::Update() {
  CAnimationUpdater::GetSingletonPtr()->Update(myAnimationClock.GetTime());
  CScreenLayer::GetSingletonPtr()->Update();
}

void CTaskGfx::Exit() {
  myAnimationClock.Pause();
  CScreenLayer::Delete();
}

}  // namespace vorn
