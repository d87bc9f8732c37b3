#ifndef VORN_UI_UISTATE_H
#define VORN_UI_UISTATE_H

// The process-wide pointers of the widget library. None is owned; a
// widget's destructor clears those that name it.

namespace vorn {
namespace ui {

class CUiEvent;
class CUiEventHandler;
class CWidget;

// The last widget that received a routed mouse event.
CWidget* GetHoveredWidget();
void SetHoveredWidget(CWidget* widget);

// Setting the focused widget gives it the keyboard focus as well.
CWidget* GetFocusedWidget();
void SetFocusedWidget(CWidget* widget);

void SetKeyboardFocus(CWidget* widget);
// HasKeyboardFocus(nullptr) is true exactly when no widget holds it.
bool HasKeyboardFocus(const CWidget* widget);
void ClearKeyboardFocusIf(const CUiEventHandler* handler);
// To the keyboard-focus widget's OnKeyEvent, when there is one.
void SendKeyEventToFocus(CUiEvent* event);

// Handlers that receive every mouse event first, in the order they were
// added. Each is held once.
void AddMouseCapture(CUiEventHandler* handler);
bool IsMouseCaptured(const CUiEventHandler* handler);
void RemoveMouseCapture(const CUiEventHandler* handler);
// Each handler in the list gets the event once; a handler may add or
// remove handlers (itself included) or delete them on the way.
void SendToMouseCaptures(CUiEvent* event);

}  // namespace ui
}  // namespace vorn

#endif
