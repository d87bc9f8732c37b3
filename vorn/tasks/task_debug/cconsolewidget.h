#ifndef VORN_TASKS_TASK_DEBUG_CCONSOLEWIDGET_H
#define VORN_TASKS_TASK_DEBUG_CCONSOLEWIDGET_H

#include <memory>
#include <string>

#include "vorn/ui/cwidget.h"

namespace vorn {

class CFont;

// Shows the log: a CLotsaTextSprite fed by the console log listener, whose
// lines are measured and drawn with this widget's built-in font while the
// widget lives.
class CConsoleWidget : public ui::CWidget {
 public:
  CConsoleWidget();
  CConsoleWidget(ui::CWidget* parent, const std::string& name);
  ~CConsoleWidget() override;

  CFont* GetFont() const { return myFont.get(); }

 private:
  std::unique_ptr<CFont> myFont;
};

}  // namespace vorn

#endif
