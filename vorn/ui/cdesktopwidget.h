#ifndef VORN_UI_CDESKTOPWIDGET_H
#define VORN_UI_CDESKTOPWIDGET_H

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

// The root of the widget tree; the "ui" task sizes it to the window. Mouse
// events go to the widgets that captured the mouse first, key events to
// the keyboard focus; a left press then moves the focus.
class CDesktopWidget : public CWidget, public CStaticSingleton<CDesktopWidget> {
 public:
  CDesktopWidget() {}
  virtual ~CDesktopWidget();

  void ProcessEvent(CUiEvent* event) override;
  // Keeps the rect inside the desktop without changing its size.
  CRect ClampChildRect(const CRect& rect) const override;
};

}  // namespace ui
}  // namespace vorn

#endif
