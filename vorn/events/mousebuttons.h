#ifndef VORN_EVENTS_MOUSEBUTTONS_H
#define VORN_EVENTS_MOUSEBUTTONS_H

namespace vorn {

// Mouse buttons travel as single bits.
enum {
  MOUSE_BUTTON_LEFT = 1,
  MOUSE_BUTTON_MIDDLE = 2,
  MOUSE_BUTTON_RIGHT = 4,
  MOUSE_BUTTON_WHEELUP = 8,
  MOUSE_BUTTON_WHEELDOWN = 16
};

}  // namespace vorn

#endif
