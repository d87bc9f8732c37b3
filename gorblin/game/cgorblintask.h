#ifndef GORBLIN_GAME_CGORBLINTASK_H
#define GORBLIN_GAME_CGORBLINTASK_H

#include <memory>

#include "gorblin/game/cgamebodyfactory.h"
#include "gorblin/game/cgamepictures.h"
#include "gorblin/game/cgamerules.h"
#include "gorblin/physics/cphysicstask.h"
#include "vorn/types.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

class CGameScreen;
class CSprite;

// The one game object: the world, the rules, the bodies' factory, the
// background and the screen shown between games. It paces the physics in
// fixed steps on real time, with a catch-up limit, and ticks the rules
// every 100 ms.
class CGorblinTask : public CPhysicsTask {
 public:
  static const types::ticks PHYSICS_STEP = 5;
  static const types::ticks RULES_PERIOD = 100;
  static const int MAX_STEPS_PER_UPDATE = 4;

  CGorblinTask();
  ~CGorblinTask() override;

  void Update();
  // Both idempotent: timers stop and the cursor shows, or the reverse.
  void Pause();
  void Resume();
  // From a screen's click. While the game task is paused the new game is
  // laid out and drawn whole, and waits, paused, for the task to resume.
  void StartGame();
  void GameOver();
  // The game task's own pause and resume (focus loss, "pausetask"): the
  // game stays paused as long as the task, and resumes with it only while
  // no screen is shown.
  void PauseTask();
  void ResumeTask();
  bool IsTaskPaused() const { return myTaskPaused; }

  bool IsShowingScreen() const { return myScreen != nullptr; }
  CGameScreen* GetScreen() const { return myScreen.get(); }
  CGameRules& GetRules() { return myRules; }
  CSprite* GetBackground() const { return myBackground.Get(); }
  bool IsPaused() const { return myPhysicsTimer.IsPaused(); }
  // How many physics steps the last Update ran.
  int GetLastStepCount() const { return myLastStepCount; }
  CTimer& GetPhysicsTimer() { return myPhysicsTimer; }
  CTimer& GetRulesTimer() { return myRulesTimer; }

 private:
  void SteerToMouse();
  // Kittens still in the arena (console ones, or left over) would be laid
  // out off the arena by the world's reset and grilled at the first step.
  void RemoveKittens();
  // Every body's sprite where the world has the body, without a step.
  void PoseBodies();

  // First in, last out: the pictures stay decoded for everything below.
  CGamePictures myPictures;
  CTimer myPhysicsTimer;
  types::ticks myPhysicsStep;
  CTimer myRulesTimer;
  types::ticks myRulesPeriod;
  CGameRules myRules;
  CGameBodyFactory myBodyFactory;
  CSmartPtr<CSprite> myBackground;
  std::unique_ptr<CGameScreen> myScreen;
  int myLastStepCount;
  bool myTaskPaused;
};

}  // namespace vorn

#endif
