#ifndef VORN_UI_CUIEVENTHANDLER_H
#define VORN_UI_CUIEVENTHANDLER_H

#include <memory>

namespace vorn {
namespace ui {

class CUiEvent;

// Base of everything that receives UI events. Leaving, it takes itself out
// of the mouse-capture list and gives up the keyboard focus.
class CUiEventHandler {
 public:
  CUiEventHandler() : myAlive(std::make_shared<bool>(true)) {}
  virtual ~CUiEventHandler();

  virtual void ProcessEvent(CUiEvent* event) = 0;
  virtual void OnEvent(CUiEvent* event) { (void)event; }
  virtual void OnKeyEvent(CUiEvent* event) { (void)event; }
  virtual void OnFocusEvent(CUiEvent* event) { (void)event; }

 private:
  friend class CHandlerWatch;

  CUiEventHandler(const CUiEventHandler&) = delete;
  CUiEventHandler& operator=(const CUiEventHandler&) = delete;

  std::shared_ptr<bool> myAlive;
};

// Tells whether a handler still exists after a call that may have deleted
// it (a close button deleting its window from a click handler).
class CHandlerWatch {
 public:
  explicit CHandlerWatch(const CUiEventHandler* handler)
      : myAlive(handler ? handler->myAlive : nullptr) {}

  bool IsAlive() const { return myAlive && *myAlive; }

 private:
  std::shared_ptr<bool> myAlive;
};

}  // namespace ui
}  // namespace vorn

#endif
