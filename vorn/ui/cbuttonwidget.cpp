/*
 * Reacts to the mouse events that OnEvent receives. Hover changes play animations, and presses and
 * releases go to OnPress and OnRelease. A click is signalled only on the release of a click button
 * after a press that no mouse_out cancelled. A drag press captures the mouse, so moves reach the
 * button anywhere and emit myDraggedSignal until a release of a drag button ends the capture. A
 * double click needs two presses of double-click buttons within DOUBLE_CLICK_MS, timed by
 * myDoubleClickTimer and myFirstClickSeen.
 */
#include "vorn/ui/cbuttonwidget.h"

#include "vorn/events/ceventmanager.h"
#include "vorn/ui/cuispritehelper.h"
#include "vorn/ui/cwidgetfactory.h"
#include "vorn/ui/uigeometry.h"
#include "vorn/ui/uistate.h"

namespace vorn {
namespace ui {

// Lets the widget factory build buttons by the name "CButtonWidget".
static CWidgetRegistrar<CButtonWidget> theButtonRegistrar("CButtonWidget");

CButtonWidget::CButtonWidget() { Init(); }

CButtonWidget::CButtonWidget(CWidget* parent, const CRect& rect, bool relative,
                             const std::string& name, const std::string& spriteFile)
    : CWidget(parent, rect, relative, name, spriteFile) {
  Init();
}

void CButtonWidget::Init() {
  SetResizeMode(RESIZE_KEEP_CENTRE);
  myClickButtons = MOUSE_BUTTON_LEFT;
  myPressed = false;
  myDoubleClickEnabled = true;
  myDoubleClickButtons = MOUSE_BUTTON_LEFT;
  myFirstClickSeen = false;
  myDragEnabled = true;
  myDragButtons = MOUSE_BUTTON_LEFT;
  myDragging = false;
}

void CButtonWidget::PlayAnimation(const std::string& name) {
  CUiSpriteHelper::GetSingletonPtr()->PlayAnimation(GetSprite(), name);
}

void CButtonWidget::OnEvent(CUiEvent* event) {
  const CUiMouseEvent* mouse = dynamic_cast<const CUiMouseEvent*>(event);
  if (mouse == nullptr) return;
  switch (mouse->GetType()) {
    case event_mouse_move:
      if (myDragging) {
        const CRect r = GetRect();
        const CVector2<int>& at = mouse->GetPosition();
        // For example, a press at (110, 60) on a button at (100, 50) stores an offset of (-10,
        // -10). A move to (130, 70) then targets (120, 60) and emits (20, 10), the move that keeps
        // the grabbed point under the pointer.
        const CVector2<int> target(AddCoords(at.x, myDragOffset.x), AddCoords(at.y, myDragOffset.y));
        myDraggedSignal.Emit(SubCoords(target.x, r.x), SubCoords(target.y, r.y));
      }
      break;
    case event_mouse_out:
      PlayAnimation("mouse_out");
      // Leaving the button cancels the press, so a later release emits no click, and it forgets a
      // pending first click.
      myPressed = false;
      myFirstClickSeen = false;
      break;
    case event_mouse_over:
      PlayAnimation("mouse_over");
      break;
    case event_mouse_button_down:
      OnPress(mouse);
      break;
    case event_mouse_button_up:
      OnRelease(mouse);
      break;
    default:
      break;
  }
}

// A signal's slots may delete the button: nothing touches it after one.
void CButtonWidget::OnPress(const CUiMouseEvent* event) {
  // One press may match several masks at once and so arm a click, a drag and a double click
  // together.
  const int buttons = event->GetButtons();
  if (buttons & myClickButtons) {
    PlayAnimation("mouse_button_down");
    myPressed = true;
  }
  if (myDragEnabled && (buttons & myDragButtons)) {
    myDragging = true;
    const CRect r = GetRect();
    const CVector2<int>& at = event->GetPosition();
    myDragOffset = CVector2<int>(SubCoords(r.x, at.x), SubCoords(r.y, at.y));
    AddMouseCapture(this);
  }
  if (!myDoubleClickEnabled) return;
  // Either way the first-click flag is cleared, so a third press starts a new pair.
  if ((buttons & myDoubleClickButtons) && myFirstClickSeen) {
    myFirstClickSeen = false;
    if (myDoubleClickTimer.GetTime() < DOUBLE_CLICK_MS) {
      // The press that completes a double click starts no drag: whatever
      // the double click does may move the button under the pointer.
      if (myDragging) {
        myDragging = false;
        RemoveMouseCapture(this);
      }
      myDoubleClickedSignal.Emit();
    }
    return;
  }
  if (buttons & myDoubleClickButtons) {
    myDoubleClickTimer.Reset();
    myDoubleClickTimer.Resume();
    myFirstClickSeen = true;
    return;
  }
  myFirstClickSeen = false;
}

void CButtonWidget::OnRelease(const CUiMouseEvent* event) {
  const int buttons = event->GetButtons();
  if (myPressed && (buttons & myClickButtons)) {
    PlayAnimation("mouse_button_up");
    myPressed = false;
    // Slots of myClickedSignal may delete the button; the watch tells whether it survived, and the
    // method returns without touching members when it did not.
    CHandlerWatch self(this);
    myClickedSignal.Emit();
    if (!self.IsAlive()) return;
  }
  // The drag ends even when no click was emitted, for example after a mouse_out.
  if (myDragEnabled && (buttons & myDragButtons)) {
    myDragging = false;
    RemoveMouseCapture(this);
  }
  myPressed = false;
}

}  // namespace ui
}  // namespace vorn
