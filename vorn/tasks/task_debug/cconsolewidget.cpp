/*
 * Registers widget type "CConsoleWidget" and builds it from a system font, the log listener and a
 * 400 by 180 text sprite under the screen layer. The widget points the listener at its font so log
 * lines are measured with it. The destructor detaches the font only while it is still the
 * listener's.
 */
#include "vorn/tasks/task_debug/cconsolewidget.h"

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/tasks/task_debug/clotsatextsprite.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/ui/cwidgetfactory.h"

namespace vorn {

namespace {
ui::CWidgetRegistrar<CConsoleWidget> theConsoleWidgetRegistrar("CConsoleWidget");
}  // namespace

CConsoleWidget::CConsoleWidget() {}

CConsoleWidget::CConsoleWidget(ui::CWidget* parent, const std::string& name)
    : ui::CWidget(parent, CRect(0, 0, 400, 180), false, name, ""), myFont(new CFont) {
  CSystemFontLoader loader(myFont.get(), "");
  CLogListenerForConsole* listener = CLogListenerForConsole::GetInstance();
  // After exit teardown GetInstance returns null, and the sprite then gets a null text source.
  if (listener != nullptr) listener->SetDefaultRenderer(myFont.get());
  CLotsaTextSprite* sprite = new CLotsaTextSprite(400, 180);
  sprite->SetTextSource(listener);
  sprite->SetParent(CScreenLayer::GetSingletonPtr());
  SetSprite(CSmartPtr<CSprite>(sprite));
  // Fills the parent except a 20-pixel strip at the bottom, which the window's text input row
  // uses.
  SetLayout("parent.x", "parent.y", "parent.w", "parent.h - 20");
}

// Another console widget may have taken the listener meanwhile.
CConsoleWidget::~CConsoleWidget() {
  CLogListenerForConsole* listener = CLogListenerForConsole::GetInstance();
  if (listener != nullptr && listener->GetDefaultRenderer() == myFont.get() && myFont != nullptr)
    listener->SetDefaultRenderer(nullptr);
}

}  // namespace vorn
