/*
 * Serves as the singleton root of the widget tree. ProcessEvent first hands mouse events to the
 * mouse captures and key events to the focused widget, then runs the base dispatch. After a
 * left-button press it sends a focus event through the tree; if no widget handles it, the current
 * focus is blurred and cleared. ClampChildRect moves a rectangle so that it starts inside the
 * desktop's rectangle.
 */
#include "vorn/ui/cdesktopwidget.h"

#include "vorn/events/ceventmanager.h"
#include "vorn/ui/cwidgetfactory.h"
#include "vorn/ui/uistate.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {
namespace ui {

namespace {

class CDesktopCreator : public CWidgetCreator {
 public:
  // Building "CDesktopWidget" by name hands back the singleton instead of a new widget.
  CWidget* Create() override { return CDesktopWidget::GetSingletonPtr(); }
};

CWidgetRegistrar<CDesktopWidget> theDesktopRegistrar("CDesktopWidget", new CDesktopCreator);

}  // namespace

CDesktopWidget::~CDesktopWidget() {
  // Deleted directly rather than through Delete: forget the instance.
  if (theInstance == this) theInstance = nullptr;
}

void CDesktopWidget::ProcessEvent(CUiEvent* event) {
  if (event == nullptr) return;
  const int type = event->GetType();
  if (type == event_mouse_move || type == event_mouse_button_down ||
      type == event_mouse_button_up) {
    SendToMouseCaptures(event);
  } else if (type == event_key_down || type == event_key_up) {
    SendKeyEventToFocus(event);
  }
  CWidget::ProcessEvent(event);

  if (type != event_mouse_button_down) return;
  const CUiMouseEvent* press = dynamic_cast<const CUiMouseEvent*>(event);
  if (press == nullptr || (press->GetButtons() & MOUSE_BUTTON_LEFT) == 0) return;
  CUiFocusEvent focus(event_focus, press->GetPosition());
  // The focus event is not a mouse type, so this recursive call only runs the base dispatch and
  // returns at the type check.
  ProcessEvent(&focus);
  CWidget* focused = GetFocusedWidget();
  if (focus.IsHandled() || focused == nullptr) return;
  // The blur is sent only to a widget that listens for it, but the focus is cleared either way.
  if (!focused->IsEventIgnored(event_blur)) {
    CUiFocusEvent blur(event_blur, CVector2<int>(0, 0));
    focused->OnFocusEvent(&blur);
  }
  SetFocusedWidget(nullptr);
}

CRect CDesktopWidget::ClampChildRect(const CRect& rect) const {
  const CRect desk = GetRect();
  CRect r = rect;
  if (r.x < desk.x) r.x = desk.x;
  if (r.y < desk.y) r.y = desk.y;
  // These sums are taken in long long so that x + w cannot overflow int. For example, on an
  // 800-wide desk at 0, a rect at 750 of width 100 moves to 700. A rect wider than the desk ends
  // up left of desk.x.
  const long long right = static_cast<long long>(desk.x) + desk.w;
  const long long bottom = static_cast<long long>(desk.y) + desk.h;
  if (static_cast<long long>(r.x) + r.w > right) r.x = ClampToInt(static_cast<double>(right - r.w));
  if (static_cast<long long>(r.y) + r.h > bottom) {
    r.y = ClampToInt(static_cast<double>(bottom - r.h));
  }
  return r;
}

}  // namespace ui
}  // namespace vorn
