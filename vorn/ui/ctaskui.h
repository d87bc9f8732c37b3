#ifndef VORN_UI_CTASKUI_H
#define VORN_UI_CTASKUI_H

#include <memory>

#include "vorn/events/ceventmanager.h"
#include "vorn/inputdevice/ikeyboardevent.h"
#include "vorn/taskcore/ctask.h"

namespace vorn {
namespace ui {

class CUiMouseState;

// Called before each key event is built; does nothing unless replaced.
class CUiKeyHook {
 public:
  virtual ~CUiKeyHook() {}
  virtual void KeyDown(int key) { (void)key; }
  virtual void KeyUp(int key) { (void)key; }
};

// The keyboard's constant listener: while a widget holds the keyboard
// focus it stops key bindings. It takes no keys itself: those reach the
// widgets once, from the event hub.
class CUiKeyboardListener : public IKeyboardEvent {
 public:
  void Execute(int key) override { (void)key; }
  bool WantsKeyUp() override { return true; }
  bool WantsKeyDown() override { return true; }
  bool StopsPropagation() override;
};

// Task type "ui": turns the hub's key, mouse and window events into UI
// events for the desktop widget.
class CTaskUi : public CTask, public IKeyListener, public IRawMouseListener, public IWindowListener {
 public:
  // The priority at which the task listens to the keyboard.
  static const int KEYBOARD_PRIORITY = 5;

  CTaskUi();
  virtual ~CTaskUi();

  bool Init() override;
  using CTask::Init;
  void Update() override {}
  // Deletes the desktop with its tree and stops listening.
  void Exit() override;

  void OnKeyDown(int key) override;
  void OnKeyUp(int key) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseButtonDown(int buttonBit) override;
  void OnMouseButtonUp(int buttonBit) override;
  void OnResize(int w, int h) override;
  void OnActive(bool gain) override { (void)gain; }

  CUiMouseState* GetMouseState() const { return myMouseState.get(); }
  CUiKeyboardListener* GetKeyboardListener() { return &myKeyboardListener; }

 private:
  void StopListening();

  std::unique_ptr<CUiMouseState> myMouseState;
  std::unique_ptr<CUiKeyHook> myKeyHook;
  CUiKeyboardListener myKeyboardListener;
  bool myListening;
};

}  // namespace ui
}  // namespace vorn

#endif
