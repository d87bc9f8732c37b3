#ifndef VORN_TESTS_UI_UIFIXTURE_H
#define VORN_TESTS_UI_UIFIXTURE_H

// Shared pieces of the widget suites: a widget that writes every event it
// receives into a shared journal, event helpers, and a fixture that starts
// and ends each test with an empty desktop and no focus, hover or capture.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/loglines.h"
#include "support/uireset.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/cuievent.h"
#include "vorn/ui/cwidget.h"

namespace vorn {
namespace testing {

typedef std::vector<std::string> CJournal;

inline const char* EventName(int type) {
  static const char* const names[] = {"?",  "move", "out", "over", "down",
                                      "up", "key",  "keyup", "focus", "blur"};
  return type >= 1 && type <= 9 ? names[type] : names[0];
}

// Writes "name:event" for every event, focus and key event it receives.
class CProbeWidget : public ui::CWidget {
 public:
  CProbeWidget(ui::CWidget* parent, const CRect& rect, const std::string& name, CJournal* journal)
      : ui::CWidget(parent, rect, false, name, ""), myJournal(journal) {}

  void OnEvent(ui::CUiEvent* event) override { Note(event); }
  void OnFocusEvent(ui::CUiEvent* event) override { Note(event); }
  void OnKeyEvent(ui::CUiEvent* event) override { Note(event); }

  // Takes focus and blur events.
  CProbeWidget* Focusable() {
    SetEventIgnored(ui::event_focus, false);
    SetEventIgnored(ui::event_blur, false);
    return this;
  }

 private:
  void Note(const ui::CUiEvent* event) {
    if (myJournal) myJournal->push_back(GetName() + ":" + EventName(event->GetType()));
  }
  CJournal* myJournal;
};

inline void SendMouse(ui::CWidget* to, int type, int x, int y, int buttons = 1) {
  ui::CUiMouseEvent event(type, CVector2<int>(x, y), buttons, nullptr);
  to->ProcessEvent(&event);
}

inline void Move(ui::CWidget* to, int x, int y) { SendMouse(to, ui::event_mouse_move, x, y, 0); }
inline void Press(ui::CWidget* to, int x, int y, int button = 1) {
  SendMouse(to, ui::event_mouse_button_down, x, y, button);
}
inline void Release(ui::CWidget* to, int x, int y, int button = 1) {
  SendMouse(to, ui::event_mouse_button_up, x, y, button);
}
inline void Click(ui::CWidget* to, int x, int y, int button = 1) {
  Press(to, x, y, button);
  Release(to, x, y, button);
}

inline void SendKey(ui::CWidget* to, int key, char character, int type = ui::event_key_down) {
  ui::CUiKeyEvent event(type, key, character);
  to->ProcessEvent(&event);
}

inline std::string RectText(const CRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + ")";
}

class CUiTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetUiState(); }
  void TearDown() override { ResetUiState(); }

  ui::CDesktopWidget* Desktop(int w = 800, int h = 600) {
    ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
    desktop->Resize(w, h);
    return desktop;
  }

  CJournal myJournal;
};

}  // namespace testing
}  // namespace vorn

#endif
