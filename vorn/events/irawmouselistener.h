#ifndef VORN_EVENTS_IRAWMOUSELISTENER_H
#define VORN_EVENTS_IRAWMOUSELISTENER_H

#include "vorn/events/mousebuttons.h"

namespace vorn {

// Receives window-pixel mouse positions and button bits. The destructor
// unregisters.
class IRawMouseListener {
 public:
  virtual ~IRawMouseListener();
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnMouseButtonDown(int buttonBit) = 0;
  virtual void OnMouseButtonUp(int buttonBit) = 0;
};

}  // namespace vorn

#endif
