#ifndef VORN_TASKS_TASK_SDL_CTASKEVENTSDL_H
#define VORN_TASKS_TASK_SDL_CTASKEVENTSDL_H

#include <SDL.h>

#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/ctask.h"
#include "vorn/tasks/task_sdl/cursorpictures.h"

namespace vorn {

// Task type "event": drains SDL's event queue into CEventManager on each
// update and serves the hub's cursor requests while it runs.
class CTaskEventSDL : public CTask, public ICursor {
 public:
  CTaskEventSDL();
  virtual ~CTaskEventSDL();

  bool Init() override;
  using CTask::Init;
  void Update() override;
  void Exit() override;

  void ShowCursor() override;
  void HideCursor() override;
  void SetCursor(int type) override;
  void GrabInput(bool on) override;

  int GetCursorType() const { return myCursorType; }

  // Turns one SDL event into its hub call.
  void HandleEvent(const SDL_Event& event);

 private:
  int myCursorType;
  SDL_Cursor* myCursor;
  SDL_Event myEvent;
  CEventManager* myEventManager;
};

}  // namespace vorn

#endif
