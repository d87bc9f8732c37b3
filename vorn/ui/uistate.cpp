#include "vorn/ui/uistate.h"

#include <algorithm>
#include <list>
#include <vector>

#include "vorn/ui/cuieventhandler.h"
#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

namespace {

CWidget* theHoveredWidget = nullptr;
CWidget* theFocusedWidget = nullptr;
// Kept as the handler, so that a dying widget can be compared with it.
CUiEventHandler* theKeyboardFocus = nullptr;

// Built on first use: handlers may capture during static start-up.
std::list<CUiEventHandler*>& MouseCaptures() {
  static std::list<CUiEventHandler*>* captures = new std::list<CUiEventHandler*>;
  return *captures;
}

}  // namespace

CUiEventHandler::~CUiEventHandler() {
  *myAlive = false;
  RemoveMouseCapture(this);
  ClearKeyboardFocusIf(this);
}

CWidget* GetHoveredWidget() { return theHoveredWidget; }
void SetHoveredWidget(CWidget* widget) { theHoveredWidget = widget; }

CWidget* GetFocusedWidget() { return theFocusedWidget; }

void SetFocusedWidget(CWidget* widget) {
  theFocusedWidget = widget;
  SetKeyboardFocus(widget);
}

void SetKeyboardFocus(CWidget* widget) { theKeyboardFocus = widget; }

bool HasKeyboardFocus(const CWidget* widget) {
  return theKeyboardFocus == static_cast<const CUiEventHandler*>(widget);
}

void ClearKeyboardFocusIf(const CUiEventHandler* handler) {
  if (handler != nullptr && theKeyboardFocus == handler) theKeyboardFocus = nullptr;
}

void SendKeyEventToFocus(CUiEvent* event) {
  if (theKeyboardFocus) theKeyboardFocus->OnKeyEvent(event);
}

void AddMouseCapture(CUiEventHandler* handler) {
  if (handler == nullptr || IsMouseCaptured(handler)) return;
  MouseCaptures().push_back(handler);
}

bool IsMouseCaptured(const CUiEventHandler* handler) {
  const std::list<CUiEventHandler*>& captures = MouseCaptures();
  return std::find(captures.begin(), captures.end(), handler) != captures.end();
}

void RemoveMouseCapture(const CUiEventHandler* handler) {
  std::list<CUiEventHandler*>& captures = MouseCaptures();
  std::list<CUiEventHandler*>::iterator it = std::find(captures.begin(), captures.end(), handler);
  if (it != captures.end()) captures.erase(it);
}

// Each round calls the first listed handler not called yet, so handlers
// removed (or deleted) by an earlier call are never reached and handlers
// added on the way are served at the end.
void SendToMouseCaptures(CUiEvent* event) {
  std::vector<CUiEventHandler*> called;
  for (;;) {
    CUiEventHandler* next = nullptr;
    for (CUiEventHandler* handler : MouseCaptures()) {
      if (std::find(called.begin(), called.end(), handler) == called.end()) {
        next = handler;
        break;
      }
    }
    if (next == nullptr) return;
    called.push_back(next);
    next->OnEvent(event);
  }
}

}  // namespace ui
}  // namespace vorn
