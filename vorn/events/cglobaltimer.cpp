/*
 * Ties the global timer to window focus. The timer creates a focus listener and registers it with
 * the event manager as a window listener, and the listener pauses or resumes the timer on each
 * focus change.
 */
#include "vorn/events/cglobaltimer.h"

namespace vorn {

void CGlobalTimerFocusListener::OnResize(int w, int h) {
  (void)w;
  (void)h;
}

void CGlobalTimerFocusListener::OnActive(bool gain) {
  myFocus = gain;
  if (gain) {
    CGlobalTimer::GetSingletonPtr()->Resume();
  } else {
    CGlobalTimer::GetSingletonPtr()->Pause();
  }
}

CGlobalTimer::CGlobalTimer() : myFocusListener(new CGlobalTimerFocusListener) {
  CEventManager::GetSingletonPtr()->AddWindowListener(myFocusListener.get());
}

CGlobalTimer::~CGlobalTimer() {}

CGlobalTimer* GetGlobalTimer() { return CGlobalTimer::GetSingletonPtr(); }

}  // namespace vorn
