#ifndef VORN_TESTS_SUPPORT_UIRESET_H
#define VORN_TESTS_SUPPORT_UIRESET_H

// The widget library's process-wide state back to its start: no desktop,
// and no hovered or focused widget.

#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/uistate.h"

namespace vorn {
namespace testing {

inline void ResetUiState() {
  ui::CDesktopWidget::Delete();
  ui::SetHoveredWidget(nullptr);
  ui::SetFocusedWidget(nullptr);
}

}  // namespace testing
}  // namespace vorn

#endif
