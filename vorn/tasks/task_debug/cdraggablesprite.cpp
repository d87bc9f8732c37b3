#include "vorn/tasks/task_debug/cdraggablesprite.h"

#include "vorn/inputdevice/cmouse.h"

namespace vorn {

CDraggableSprite::CDraggableSprite()
    : myDragging(false), myOffsetX(0), myOffsetY(0), myEnabled(false) {}

CDraggableSprite::CDraggableSprite(CSprite* wrapped)
    : myWrapped(wrapped), myDragging(false), myOffsetX(0), myOffsetY(0), myEnabled(true) {
  CMouse::GetSingletonPtr()->AddMouseAreaListener(this);
}

CDraggableSprite::~CDraggableSprite() {
  if (myEnabled) CMouse::GetSingletonPtr()->RemoveMouseAreaListener(this);
}

int CDraggableSprite::GetZ() const { return myWrapped != nullptr ? myWrapped->GetZ() : 0; }

CRect CDraggableSprite::GetRect() const {
  return myWrapped != nullptr ? myWrapped->GetRect() : CRect(0, 0, 0, 0);
}

CRect CDraggableSprite::GetRect() { return static_cast<const CDraggableSprite*>(this)->GetRect(); }

int CDraggableSprite::GetZ() { return static_cast<const CDraggableSprite*>(this)->GetZ(); }

void CDraggableSprite::OnMouseMove(int x, int y) {
  if (myDragging && myWrapped != nullptr) myWrapped->MoveTo(x + myOffsetX, y + myOffsetY);
}

// While dragging it also listens to every move, so that a fast pointer does
// not leave it behind. A press that arrives twice (as area and as plain
// listener) starts one drag.
void CDraggableSprite::OnMouseButtonDown(int button) {
  if (!myEnabled || (button & MOUSE_BUTTON_LEFT) == 0 || myDragging) return;
  CMouse* mouse = CMouse::GetSingletonPtr();
  myDragging = true;
  const CRect at = GetRect();
  myOffsetX = at.x - mouse->GetX();
  myOffsetY = at.y - mouse->GetY();
  mouse->AddMouseListener(this);
}

void CDraggableSprite::OnMouseButtonUp(int button) {
  if (!myEnabled || (button & MOUSE_BUTTON_LEFT) == 0 || !myDragging) return;
  myDragging = false;
  CMouse::GetSingletonPtr()->RemoveMouseListener(this);
}

}  // namespace vorn
