/*
 * Wraps the game object in a task registered as "game": it creates the game on Init and passes
 * updates, pauses, resumes and console commands to it while it exists.
 */
#include "gorblin/game/cgametask.h"

#include "gorblin/game/cgorblintask.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/taskcore/ctaskfactory.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CGameTask> theGameTaskRegistrar("game");
}  // namespace

CGameTask::CGameTask() {}

CGameTask::~CGameTask() = default;

bool CGameTask::Init(CConsoleParams*) {
  // A second Init keeps the existing game.
  if (myGame == nullptr) myGame.reset(new CGorblinTask);
  return true;
}

bool CGameTask::Init() {
  CConsoleParams params;
  return Init(&params);
}

void CGameTask::Update() {
  if (myGame) myGame->Update();
}

// After Exit every forwarding method finds no game and does nothing.
void CGameTask::Exit() { myGame.reset(); }

void CGameTask::OnPause() {
  if (myGame) myGame->PauseTask();
}

void CGameTask::OnResume() {
  if (myGame) myGame->ResumeTask();
}

bool CGameTask::ExecuteCommand(const std::string&) {
  if (myGame) myGame->SpawnKitten();
  return true;
}

}  // namespace vorn
