#ifndef VORN_TASKS_TASK_DEBUG_ITEXTSOURCE_H
#define VORN_TASKS_TASK_DEBUG_ITEXTSOURCE_H

#include "vorn/utils/rect/crect.h"

namespace vorn {

class IPixel;

// A tall text that draws the part of it that falls into a view.
class ITextSource {
 public:
  virtual ~ITextSource() {}
  // In pixels.
  virtual int GetTotalHeight() = 0;
  // Draws the lines inside the view (y is the scroll offset, w the wrap
  // width) onto the target when something changed, the view moved or force
  // is set; whether it drew.
  virtual bool Draw(IPixel* target, const CRect& view, bool force) = 0;
};

}  // namespace vorn

#endif
