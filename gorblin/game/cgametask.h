#ifndef GORBLIN_GAME_CGAMETASK_H
#define GORBLIN_GAME_CGAMETASK_H

#include <memory>

#include "vorn/taskcore/ctask.h"

namespace vorn {

class CGorblinTask;

// The task of type "game": makes the game object at Init and hands it the
// updates, pauses and console lines. Every line sent to it spawns a kitten.
class CGameTask : public CTask {
 public:
  CGameTask();
  ~CGameTask() override;

  bool Init(CConsoleParams* params) override;
  bool Init() override;
  void Update() override;
  void Exit() override;
  void OnPause() override;
  // Only while no screen is shown: the title, help and game-over screens
  // keep the game paused.
  void OnResume() override;
  bool ExecuteCommand(const std::string& line) override;
  bool PauseOnDeactivate() const override { return true; }

  CGorblinTask* GetGame() const { return myGame.get(); }

 private:
  std::unique_ptr<CGorblinTask> myGame;
};

}  // namespace vorn

#endif
