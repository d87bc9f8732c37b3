#include "gorblin/game/cgorblintask.h"

#include "gorblin/game/cgamescreen.h"
#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/cspritetimer.h"
#include "gorblin/game/worldtransform.h"
#include "gorblin/physics/arena.h"
#include "vorn/gfx/csprite.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {
// The simulation runs three times faster than real time.
const types::ticks SIMULATED_STEP = 15;
}  // namespace

CGorblinTask::CGorblinTask()
    : myPhysicsTimer(*GetSystemTimer()),
      myPhysicsStep(PHYSICS_STEP),
      myRulesTimer(*GetSystemTimer()),
      myRulesPeriod(RULES_PERIOD),
      myLastStepCount(0),
      myTaskPaused(false) {
  XmlLoad(*CGfxResources::GetSingletonPtr(), "data/gfx/gfx_resources.xml", "GfxFactory");
  SetObjectFactory(&myBodyFactory);
  myBodyFactory.SetRules(&myRules);
  myRules.SetOwner(this);
  SetWorldTransform(ArenaOffset(), ArenaScale());
  myScreen.reset(new CGameScreen(this));
  myScreen->ShowTitle();
  myPhysicsTimer.Reset();
  myRulesTimer.Reset();
  Pause();
}

CGorblinTask::~CGorblinTask() {
  myScreen.reset();
  // Popups, signs and effects still on show go with the game.
  DropKeptSprites();
  // The bodies' sprites go now, while the rules they point to still exist.
  if (GetWorld()) GetWorld()->RemoveAllBodies();
  SetObjectFactory(nullptr);
  SetRules(nullptr);
}

void CGorblinTask::SteerToMouse() {
  CMouse* mouse = CMouse::GetSingletonPtr();
  int x = mouse->GetX();
  int y = mouse->GetY();
  // Until the pointer has moved its position is unknown: aim at the centre.
  if (x == CMouse::NO_POSITION && y == CMouse::NO_POSITION) {
    x = arena::SCREEN_CENTRE_X;
    y = arena::SCREEN_CENTRE_Y;
  }
  SetMouse(x, y);
}

void CGorblinTask::Update() {
  int steps = 0;
  while (myPhysicsTimer.GetTime() > myPhysicsStep && steps < MAX_STEPS_PER_UPDATE) {
    myPhysicsTimer -= myPhysicsStep;
    SteerToMouse();
    Step(SIMULATED_STEP);
    ++steps;
  }
  // A larger backlog is dropped instead of being caught up.
  if (steps == MAX_STEPS_PER_UPDATE) myPhysicsTimer.Reset();
  myLastStepCount = steps;

  if (myRulesTimer.GetTime() > myRulesPeriod) {
    myRulesTimer -= myRulesPeriod;
    myRules.Tick();
    if (myRules.IsGameOver()) GameOver();
  }
}

void CGorblinTask::Pause() {
  myPhysicsTimer.Pause();
  myRulesTimer.Pause();
  CMouse::GetSingletonPtr()->ShowCursor();
}

void CGorblinTask::Resume() {
  CMouse::GetSingletonPtr()->HideCursor();
  myPhysicsTimer.Resume();
  myRulesTimer.Resume();
}

void CGorblinTask::PauseTask() {
  myTaskPaused = true;
  Pause();
}

void CGorblinTask::ResumeTask() {
  myTaskPaused = false;
  if (!IsShowingScreen()) Resume();
}

void CGorblinTask::StartGame() {
  // A paused task is not updated: its game would run on without a step.
  if (!myTaskPaused) Resume();
  myRules.Reset();
  myBackground.Release();
  myBackground = CGfxResources::LoadSprite("data/gfx/background.xml");
  RemoveKittens();
  Reset();
  // The level and the player are drawn at once, not at the first step.
  PoseBodies();
  myPhysicsTimer.Reset();
  myRulesTimer.Reset();
  myScreen.reset();
}

void CGorblinTask::RemoveKittens() {
  CPhysicsWorld* world = GetWorld();
  if (world == nullptr) return;
  while (world->GetBodyCount() > CPhysicsWorld::LEVEL_BODIES) world->RemoveBody(world->GetBodyCount() - 1);
}

void CGorblinTask::PoseBodies() {
  CPhysicsWorld* world = GetWorld();
  if (world == nullptr) return;
  for (int i = 0; i < world->GetBodyCount(); ++i) world->PoseListener(i);
}

void CGorblinTask::GameOver() {
  Pause();
  // The game's time ends here: a rules tick still owed to a late main loop
  // would end the game again on the game-over screen.
  myPhysicsTimer.Reset();
  myRulesTimer.Reset();
  // The old screen goes before the new one is made.
  myScreen.reset();
  myScreen.reset(new CGameScreen(this));
  myScreen->ShowGameOver();
}

}  // namespace vorn
