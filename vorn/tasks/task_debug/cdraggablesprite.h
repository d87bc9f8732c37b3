#ifndef VORN_TASKS_TASK_DEBUG_CDRAGGABLESPRITE_H
#define VORN_TASKS_TASK_DEBUG_CDRAGGABLESPRITE_H

#include <memory>

#include "vorn/gfx/csprite.h"
#include "vorn/inputdevice/imouselistener.h"

namespace vorn {

// Lets the left mouse button drag another sprite (owned). It is not drawn
// itself; it answers the mouse device for the wrapped sprite's rectangle
// and Z.
class CDraggableSprite : public CSprite, public IMouseListener {
 public:
  // Disabled: takes no presses and is not known to the mouse device.
  CDraggableSprite();
  explicit CDraggableSprite(CSprite* wrapped);
  ~CDraggableSprite() override;

  int GetZ() const override;
  CRect GetRect() const override;

  void OnMouseMove(int x, int y) override;
  void OnMouseLeave(int x, int y) override {
    (void)x;
    (void)y;
  }
  void OnMouseButtonDown(int button) override;
  void OnMouseButtonUp(int button) override;
  bool IsExclusive() override { return true; }
  CRect GetRect() override;
  int GetZ() override;

  CSprite* GetWrapped() const { return myWrapped.get(); }
  bool IsDragging() const { return myDragging; }
  bool IsEnabled() const { return myEnabled; }

 private:
  std::unique_ptr<CSprite> myWrapped;
  bool myDragging;
  int myOffsetX;
  int myOffsetY;
  bool myEnabled;
};

}  // namespace vorn

#endif
