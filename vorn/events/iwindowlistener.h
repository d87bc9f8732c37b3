#ifndef VORN_EVENTS_IWINDOWLISTENER_H
#define VORN_EVENTS_IWINDOWLISTENER_H

namespace vorn {

// Receives window size changes and input focus changes. The destructor
// unregisters.
class IWindowListener {
 public:
  virtual ~IWindowListener();
  virtual void OnResize(int w, int h) = 0;
  virtual void OnActive(bool gain) = 0;
};

}  // namespace vorn

#endif
