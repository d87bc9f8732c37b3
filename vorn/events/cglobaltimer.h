#ifndef VORN_EVENTS_CGLOBALTIMER_H
#define VORN_EVENTS_CGLOBALTIMER_H

#include <memory>

#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

// Pauses the global timer while the window lacks input focus.
class CGlobalTimerFocusListener : public IWindowListener {
 public:
  CGlobalTimerFocusListener() : myFocus(true) {}
  void OnResize(int w, int h) override;
  void OnActive(bool gain) override;

 private:
  bool myFocus;
};

// The application timer: a timer on the system timer that stops while the
// window is out of focus, and with it every timer based on it.
class CGlobalTimer : public CSingleton<CGlobalTimer>, public CTimer {
 public:
  CGlobalTimer();
  virtual ~CGlobalTimer();

 private:
  std::unique_ptr<CGlobalTimerFocusListener> myFocusListener;
};

CGlobalTimer* GetGlobalTimer();

}  // namespace vorn

#endif
