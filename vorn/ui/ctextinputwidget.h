#ifndef VORN_UI_CTEXTINPUTWIDGET_H
#define VORN_UI_CTEXTINPUTWIDGET_H

#include <string>

#include "vorn/ui/cwidget.h"
#include "vorn/utils/signalslot/csignal.h"

namespace vorn {
namespace ui {

// A one-line text edited by key presses while it holds the focus, shown by
// its text sprite. Backspace, return (also keypad enter), tab, up and down
// emit their signals instead of being typed; backspace is connected to
// EraseLastChar.
class CTextInputWidget : public CWidget {
 public:
  CTextInputWidget();
  CTextInputWidget(CWidget* parent, const CRect& rect, bool relative, const std::string& name,
                   const std::string& spriteFile);
  virtual ~CTextInputWidget() {}

  void OnKeyEvent(CUiEvent* event) override;
  void OnFocusEvent(CUiEvent* event) override { (void)event; }

  virtual void SetText(const std::string& text);
  virtual std::string GetText() const { return myText; }
  virtual void EraseLastChar();

  CSignal myBackspaceSignal;
  CSignal myEnterSignal;
  CSignal myTabSignal;
  CSignal myUpSignal;
  CSignal myDownSignal;

 private:
  void Init();

  std::string myText;
};

}  // namespace ui
}  // namespace vorn

#endif
