/*
 * Registers the "ui" task type and connects the event hub to the widget tree. Init subscribes the
 * task once to the hub's key, mouse and window events and adds its keyboard listener to the
 * keyboard, with myListening guarding against doing this twice; it then sizes the desktop to the
 * window. Each hub callback builds a UI event on the stack, updates the shared mouse state where
 * needed, and passes the event to the desktop singleton's ProcessEvent. Exit deletes the desktop
 * and unsubscribes, and the destructor unsubscribes as well.
 */
#include "vorn/ui/ctaskui.h"

#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/cuimousestate.h"
#include "vorn/ui/uistate.h"

namespace vorn {
namespace ui {

static CTaskTypeRegistrar<CTaskUi> theUiTaskRegistrar("ui");

bool CUiKeyboardListener::StopsPropagation() { return !HasKeyboardFocus(nullptr); }

CTaskUi::CTaskUi()
    : myMouseState(new CUiMouseState), myKeyHook(new CUiKeyHook), myListening(false) {}

CTaskUi::~CTaskUi() { StopListening(); }

bool CTaskUi::Init() {
  // Calling Init a second time must not register the same listeners again, but it still resizes
  // the desktop below.
  if (!myListening) {
    CEventManager* hub = CEventManager::GetSingletonPtr();
    hub->AddKeyListener(this);
    hub->AddMouseListener(this);
    hub->AddWindowListener(this);
    CKeyboard::GetSingletonPtr()->AddConstantListener(&myKeyboardListener, KEYBOARD_PRIORITY);
    myListening = true;
  }
  CEventManager* hub = CEventManager::GetSingletonPtr();
  // The desktop takes the window's current size on every Init, so a restarted task matches a
  // window that changed while it was stopped.
  CDesktopWidget::GetSingletonPtr()->Resize(hub->GetWindowWidth(), hub->GetWindowHeight());
  return true;
}

void CTaskUi::Exit() {
  CDesktopWidget::Delete();
  // A task started again must not hear every event twice.
  StopListening();
}

void CTaskUi::StopListening() {
  // Exit and the destructor both call this, and the flag makes the second call a no-op.
  if (!myListening) return;
  myListening = false;
  CEventManager* hub = CEventManager::GetSingletonPtr();
  hub->RemoveKeyListener(this);
  hub->RemoveMouseListener(this);
  hub->RemoveWindowListener(this);
  CKeyboard::GetSingletonPtr()->RemoveConstantListener(&myKeyboardListener);
}

void CTaskUi::OnKeyDown(int key) {
  // The hook sees the key before any widget receives the event.
  myKeyHook->KeyDown(key);
  CUiKeyEvent event(event_key_down, key, GetChar());
  CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

void CTaskUi::OnKeyUp(int key) {
  myKeyHook->KeyUp(key);
  CUiKeyEvent event(event_key_up, key, GetChar());
  CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

void CTaskUi::OnMouseMove(int x, int y) {
  // Storing the old position first lets GetMovement describe this move.
  myMouseState->SetPosition(CVector2<int>(x, y));
  CUiMouseEvent event(event_mouse_move, myMouseState->GetPosition(), myMouseState->GetButtons(),
                      myMouseState.get());
  CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

void CTaskUi::OnMouseButtonDown(int buttonBit) {
  // The event holds only the pressed bit, but AddButtons runs before routing, so handlers reading
  // the state see it included. With left (1) held, pressing bit 4 gives an event with 4 and a
  // state with 5.
  CUiMouseEvent event(event_mouse_button_down, myMouseState->GetPosition(), buttonBit,
                      myMouseState.get());
  myMouseState->AddButtons(buttonBit);
  CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

void CTaskUi::OnMouseButtonUp(int buttonBit) {
  CUiMouseEvent event(event_mouse_button_up, myMouseState->GetPosition(), buttonBit,
                      myMouseState.get());
  // The state loses the released bit before the event is routed.
  myMouseState->RemoveButtons(buttonBit);
  CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

void CTaskUi::OnResize(int w, int h) { CDesktopWidget::GetSingletonPtr()->Resize(w, h); }

}  // namespace ui
}  // namespace vorn
