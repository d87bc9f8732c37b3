#ifndef VORN_UI_CUIMOUSESTATE_H
#define VORN_UI_CUIMOUSESTATE_H

#include "vorn/utils/vector/cvector2.h"

namespace vorn {
namespace ui {

// The pointer as the "ui" task last heard it: position, previous position
// and the buttons held down. The cursor operations go to the event hub.
class CUiMouseState {
 public:
  CUiMouseState() : myButtons(0) {}
  virtual ~CUiMouseState() {}

  virtual CVector2<int> GetPosition() const { return myPosition; }
  // Previous position minus position.
  virtual CVector2<int> GetMovement() const { return myPreviousPosition - myPosition; }
  virtual int GetButtons() const { return myButtons; }
  virtual void HideCursor();
  virtual void ShowCursor();
  virtual void SetCursor(int shape);

  void SetPosition(const CVector2<int>& point) {
    myPreviousPosition = myPosition;
    myPosition = point;
  }
  void AddButtons(int bits) { myButtons |= bits; }
  void RemoveButtons(int bits) { myButtons &= ~bits; }

 private:
  int myButtons;
  CVector2<int> myPosition;
  CVector2<int> myPreviousPosition;
};

}  // namespace ui
}  // namespace vorn

#endif
