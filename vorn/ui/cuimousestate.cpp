/*
 * Forwards the cursor operations to the event hub singleton; the mouse state itself stores nothing
 * about the cursor.
 */
#include "vorn/ui/cuimousestate.h"

#include "vorn/events/ceventmanager.h"

namespace vorn {
namespace ui {

void CUiMouseState::HideCursor() { CEventManager::GetSingletonPtr()->HideCursor(); }
void CUiMouseState::ShowCursor() { CEventManager::GetSingletonPtr()->ShowCursor(); }
void CUiMouseState::SetCursor(int shape) { CEventManager::GetSingletonPtr()->SetCursor(shape); }

}  // namespace ui
}  // namespace vorn
