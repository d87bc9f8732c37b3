#ifndef VORN_UI_CBUTTONWIDGET_H
#define VORN_UI_CBUTTONWIDGET_H

#include <string>

#include "vorn/ui/cwidget.h"
#include "vorn/utils/signalslot/csignal.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {
namespace ui {

// A widget that plays "mouse_over", "mouse_out", "mouse_button_down" and
// "mouse_button_up" on its sprite and signals clicks, drags (the offset the
// button would have to move by, (dx, dy)) and double clicks. The masks are
// mouse button bits.
class CButtonWidget : public CWidget {
 public:
  // Presses of double-click buttons closer than this make a double click.
  static const types::ticks DOUBLE_CLICK_MS = 300;

  CButtonWidget();
  CButtonWidget(CWidget* parent, const CRect& rect, bool relative, const std::string& name,
                const std::string& spriteFile);
  virtual ~CButtonWidget() {}

  void OnEvent(CUiEvent* event) override;

  CSignal myClickedSignal;
  CSignal myDraggedSignal;
  CSignal myDoubleClickedSignal;

  void SetLabel(const std::string& label) { myLabel = label; }
  std::string GetLabel() const { return myLabel; }
  void SetClickButtons(int buttons) { myClickButtons = buttons; }
  int GetClickButtons() const { return myClickButtons; }
  void SetDoubleClickEnabled(bool enabled) { myDoubleClickEnabled = enabled; }
  bool IsDoubleClickEnabled() const { return myDoubleClickEnabled; }
  void SetDoubleClickButtons(int buttons) { myDoubleClickButtons = buttons; }
  int GetDoubleClickButtons() const { return myDoubleClickButtons; }
  void SetDragEnabled(bool enabled) { myDragEnabled = enabled; }
  bool IsDragEnabled() const { return myDragEnabled; }
  void SetDragButtons(int buttons) { myDragButtons = buttons; }
  int GetDragButtons() const { return myDragButtons; }

  bool IsPressed() const { return myPressed; }
  bool IsDragging() const { return myDragging; }
  CVector2<int> GetDragOffset() const { return myDragOffset; }

 private:
  void Init();
  void OnPress(const CUiMouseEvent* event);
  void OnRelease(const CUiMouseEvent* event);
  void PlayAnimation(const std::string& name);

  std::string myLabel;
  int myClickButtons;
  bool myPressed;
  bool myDoubleClickEnabled;
  int myDoubleClickButtons;
  CTimer myDoubleClickTimer;
  bool myFirstClickSeen;
  bool myDragEnabled;
  int myDragButtons;
  bool myDragging;
  CVector2<int> myDragOffset;
};

}  // namespace ui
}  // namespace vorn

#endif
