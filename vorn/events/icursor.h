#ifndef VORN_EVENTS_ICURSOR_H
#define VORN_EVENTS_ICURSOR_H

namespace vorn {

// Cursor pictures known to every ICursor.
enum {
  CURSOR_NONE = 0,
  CURSOR_ARROW = 1,
  CURSOR_CROSS = 2,
  CURSOR_TEXT = 3,
  CURSOR_HAND = 4,
  CURSOR_BUSY = 5,
  CURSOR_RESIZE_HORIZONTAL = 6,
  CURSOR_RESIZE_VERTICAL = 7,
  CURSOR_RESIZE_DIAGONAL1 = 8,
  CURSOR_RESIZE_DIAGONAL2 = 9
};

// Carries out cursor requests (the backend's event task while it runs).
class ICursor {
 public:
  virtual ~ICursor() {}
  virtual void ShowCursor() = 0;
  virtual void HideCursor() = 0;
  virtual void SetCursor(int type) = 0;
  virtual void GrabInput(bool on) = 0;
};

}  // namespace vorn

#endif
