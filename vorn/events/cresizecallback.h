#ifndef VORN_EVENTS_CRESIZECALLBACK_H
#define VORN_EVENTS_CRESIZECALLBACK_H

#include "vorn/utils/rect/crect.h"

namespace vorn {

class IResizeCallback {
 public:
  virtual ~IResizeCallback() {}
  virtual void Call(int w, int h) = 0;
};

// Forwards a resize to its target (not owned). By default the target's
// OnResize(w, h) is called; other targets specialise Call.
template <class T>
class CResizeCallback : public IResizeCallback {
 public:
  explicit CResizeCallback(T* target) : myTarget(target) {}
  void Call(int w, int h) override { myTarget->OnResize(w, h); }

 private:
  T* myTarget;
};

// A rectangle target takes the new size as its width and height.
template <>
inline void CResizeCallback<CRect>::Call(int w, int h) {
  myTarget->w = w;
  myTarget->h = h;
}

}  // namespace vorn

#endif
