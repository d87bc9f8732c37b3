#ifndef VORN_UI_CUIEVENT_H
#define VORN_UI_CUIEVENT_H

#include "vorn/utils/vector/cvector2.h"

namespace vorn {
namespace ui {

class CUiMouseState;

// UI event types.
enum ui_event_type {
  event_mouse_move = 1,
  event_mouse_out = 2,
  event_mouse_over = 3,
  event_mouse_button_down = 4,
  event_mouse_button_up = 5,
  event_key_down = 6,
  event_key_up = 7,
  event_focus = 8,
  event_blur = 9
};

// Events are made on the stack by their senders and passed by pointer.
class CUiEvent {
 public:
  explicit CUiEvent(int type) : myType(type) {}
  virtual ~CUiEvent() {}

  int GetType() const { return myType; }

 private:
  int myType;
};

// Key down and key up: the SDL key symbol and the translated character (0
// when there is none).
class CUiKeyEvent : public CUiEvent {
 public:
  CUiKeyEvent(int type, int key, char character)
      : CUiEvent(type), myKey(key), myCharacter(character) {}

  int GetKey() const { return myKey; }
  char GetCharacter() const { return myCharacter; }

 private:
  int myKey;
  char myCharacter;
};

// Mouse events. For presses and releases the buttons are the one button
// bit; for moves the bits held down. The mouse state is not owned and may
// be null.
class CUiMouseEvent : public CUiEvent {
 public:
  CUiMouseEvent(int type, const CVector2<int>& position, int buttons, CUiMouseState* state)
      : CUiEvent(type), myPosition(position), myButtons(buttons), myMouseState(state) {}
  // A copy of another event under a new type; without a source, position
  // (0, 0), no buttons and no state.
  CUiMouseEvent(const CUiMouseEvent* source, int type)
      : CUiEvent(type),
        myPosition(source ? source->myPosition : CVector2<int>(0, 0)),
        myButtons(source ? source->myButtons : 0),
        myMouseState(source ? source->myMouseState : nullptr) {}

  const CVector2<int>& GetPosition() const { return myPosition; }
  int GetButtons() const { return myButtons; }
  CUiMouseState* GetMouseState() const { return myMouseState; }

 private:
  CVector2<int> myPosition;
  int myButtons;
  CUiMouseState* myMouseState;
};

// Focus and blur. Routing marks a focus event handled once a widget took
// it (or already held the focus).
class CUiFocusEvent : public CUiEvent {
 public:
  CUiFocusEvent(int type, const CVector2<int>& point)
      : CUiEvent(type), myHandled(false), myPoint(point) {}

  bool IsHandled() const { return myHandled; }
  void SetHandled(bool handled) { myHandled = handled; }
  const CVector2<int>& GetPoint() const { return myPoint; }

 private:
  bool myHandled;
  CVector2<int> myPoint;
};

}  // namespace ui
}  // namespace vorn

#endif
