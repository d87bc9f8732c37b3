// How CWidget hands mouse and focus events down its tree.

#include "vorn/ui/cwidget.h"

#include "vorn/inputdevice/cmouse.h"
#include "vorn/ui/uistate.h"

namespace vorn {
namespace ui {

void CWidget::ProcessEvent(CUiEvent* event) {
  if (event == nullptr) return;
  switch (event->GetType()) {
    case event_mouse_move:
    case event_mouse_button_down:
    case event_mouse_button_up:
      if (CUiMouseEvent* mouse = dynamic_cast<CUiMouseEvent*>(event)) RouteMouseEvent(mouse);
      break;
    case event_focus:
      if (CUiFocusEvent* focus = dynamic_cast<CUiFocusEvent*>(event)) RouteFocusEvent(focus);
      break;
    default:
      break;
  }
}

bool CWidget::TakesMouseEventAt(const CVector2<int>& point, int type) const {
  if (!IsPointInside(myRect, point.x, point.y)) return false;
  if (!IsEventIgnored(type)) return true;
  for (const CWidget* child : myChildren) {
    if (child->TakesMouseEventAt(point, type)) return true;
  }
  return false;
}

// The event goes to the deepest widget under the point that does not
// ignore its type, front children first. A child that ignores the type is
// passed through to its own children before the next sibling is tried.
void CWidget::RouteMouseEvent(CUiMouseEvent* event) {
  const CVector2<int>& point = event->GetPosition();
  const int type = event->GetType();
  if (!IsPointInside(myRect, point.x, point.y)) return;
  for (CWidget* child : myChildren) {
    if (child->TakesMouseEventAt(point, type)) {
      child->ProcessEvent(event);
      return;
    }
  }
  if (IsEventIgnored(type)) return;

  CHandlerWatch self(this);
  CWidget* previous = GetHoveredWidget();
  if (previous != this) {
    if (previous && !previous->IsEventIgnored(event_mouse_out)) {
      CUiMouseEvent out(event, event_mouse_out);
      previous->OnEvent(&out);
      if (!self.IsAlive()) return;
    }
    if (!IsEventIgnored(event_mouse_over)) {
      CUiMouseEvent over(event, event_mouse_over);
      OnEvent(&over);
      if (!self.IsAlive()) return;
    }
  }
  SetHoveredWidget(this);
  OnEvent(event);
}

// The deepest widget under the point that accepts focus takes it: front
// children and their subtrees are searched before this widget.
void CWidget::RouteFocusEvent(CUiFocusEvent* event) {
  const CVector2<int>& point = event->GetPoint();
  CHandlerWatch self(this);
  CWidget* candidate = FindChildAt(point, nullptr);
  while (candidate && candidate != this) {
    CHandlerWatch searched(candidate);
    candidate->ProcessEvent(event);
    if (event->IsHandled() || !self.IsAlive() || !searched.IsAlive()) return;
    candidate = FindChildAt(point, candidate);
  }
  if (candidate == nullptr) return;
  if (this == GetFocusedWidget()) {
    event->SetHandled(true);
    return;
  }
  if (IsEventIgnored(event_focus)) return;
  event->SetHandled(true);
  CWidget* old = GetFocusedWidget();
  if (old && !old->IsEventIgnored(event_blur)) {
    CUiFocusEvent blur(event_blur, CVector2<int>(0, 0));
    old->OnFocusEvent(&blur);
    if (!self.IsAlive()) return;
  }
  OnFocusEvent(event);
  if (self.IsAlive()) SetFocusedWidget(this);
}

}  // namespace ui
}  // namespace vorn
