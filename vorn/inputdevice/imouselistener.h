#ifndef VORN_INPUTDEVICE_IMOUSELISTENER_H
#define VORN_INPUTDEVICE_IMOUSELISTENER_H

#include "vorn/utils/rect/crect.h"

namespace vorn {

// Receives the mouse device's events, either all of them (a plain listener)
// or those while the pointer is inside GetRect (an area listener). Buttons
// are the hub's button bits. A destroyed listener leaves the mouse device.
class IMouseListener {
 public:
  IMouseListener() {}
  virtual ~IMouseListener();

  virtual void OnMouseMove(int x, int y) = 0;
  // The pointer has left this hovered listener; x, y is the new position.
  virtual void OnMouseLeave(int x, int y) = 0;
  virtual void OnMouseButtonDown(int button) = 0;
  virtual void OnMouseButtonUp(int button) = 0;
  // True hides the area listeners behind this one.
  virtual bool IsExclusive() = 0;
  virtual CRect GetRect() = 0;
  virtual int GetZ() = 0;

 private:
  IMouseListener(const IMouseListener&) = delete;
  IMouseListener& operator=(const IMouseListener&) = delete;
};

}  // namespace vorn

#endif
