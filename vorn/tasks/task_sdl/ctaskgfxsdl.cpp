#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"

#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CTaskGfxSDL::CTaskGfxSDL()
    : mySurface(nullptr),
      myFrameTimer(*GetSystemTimer()),
      myFrameInterval(16),
      myLastDraw(0) {
  CEventManager::GetSingletonPtr()->AddResizeListener(&Gfx::ScreenRect);
}

// Exit has normally given them back; the facade must not keep freed ones.
CTaskGfxSDL::~CTaskGfxSDL() { ReleaseDisplay(); }

bool CTaskGfxSDL::Init() {
  if (SDL_GetVideoSurface() == nullptr) {
    GetLogger()->Error() << "CTaskGfxSDL::Init() - no video surface: start the window task before \"gfx\""
                         << std::endl;
    return false;
  }
  if (myFactory != nullptr) return CTaskGfx::Init();
  myFactory.reset(new CGfxFactorySDL);
  Gfx::SetGfxFactory(myFactory.get());
  myScreen.reset(new CScreenSDL);
  SetScreen(myScreen.get());
  CEventManager::GetSingletonPtr()->AddResizeListener(this);
  OnResize(0, 0);
  return CTaskGfx::Init();
}

void CTaskGfxSDL::Update() {
  types::ticks now = myFrameTimer.GetTime();
  if (static_cast<types::ticks>(now - myLastDraw) < myFrameInterval) return;
  // A window opened again after video was shut down brings a new display
  // surface that no resize handed over (this task's callback ran first).
  if (SDL_GetVideoSurface() != mySurface) OnResize(0, 0);
  CTaskGfx::Update();
  if (myScreen != nullptr) myScreen->Flip();
  myLastDraw = myFrameTimer.GetTime();
}

void CTaskGfxSDL::OnResize(int w, int h) {
  (void)w;
  (void)h;
  mySurface = SDL_GetVideoSurface();
  if (myScreen != nullptr) myScreen->SetSurface(mySurface);
}

void CTaskGfxSDL::Exit() {
  // At quit the other tasks go first, so that they free their sprites and
  // images while the image factory still exists.
  CTaskManager* manager = CTaskManager::GetExisting();
  if (manager != nullptr && manager->IsQuitting()) manager->KillOtherTasks(this);
  CTaskGfx::Exit();
  CEventManager* events = CEventManager::GetSingletonPtr();
  events->RemoveResizeListener(this);
  events->RemoveResizeListener(&Gfx::ScreenRect);
  ReleaseDisplay();
}

void CTaskGfxSDL::ReleaseDisplay() {
  if (myFactory == nullptr) return;
  Gfx::SetGfxFactory(nullptr);
  myFactory.reset();
  SetScreen(nullptr);
  myScreen.reset();
  Gfx::DeleteGfxFactory();
}

}  // namespace vorn
