#ifndef VORN_GFX_IANIMATIONFRAME_H
#define VORN_GFX_IANIMATIONFRAME_H

#include <string>

#include "vorn/types.h"

namespace vorn {

class CSprite;
class CXmlFileSys;

// One step of an animation: shows a rectangle of the sprite's image or plays
// a sound. A frame may wrap another frame, which it owns.
class IAnimationFrame {
 public:
  enum { TYPE_RECT = 0, TYPE_SOUND = 1 };

  virtual ~IAnimationFrame() {}
  virtual int GetType() const = 0;
  // Shows the frame on the sprite; elapsed is the time since the
  // animation's previous update. True when the frame is done.
  virtual bool Apply(CSprite* sprite, types::ticks elapsed) = 0;
  // Milliseconds until the animation needs its next update.
  virtual types::ticks GetUpdateDelay() const = 0;
  // Milliseconds the frame lasts.
  virtual types::ticks GetLength() const = 0;
  virtual void Serialize(CXmlFileSys* filesys) = 0;
};

// "frame_rect", "frame_sound", or "" for other numbers.
std::string GetFrameTypeName(int type);
// 1 for "frame_sound", 0 for any other text.
int GetFrameTypeNumber(const std::string& name);

class CXmlNode;

// A new frame from the factory for the element's "type" attribute, which
// then reads the element; null when the element has no "type".
IAnimationFrame* ReadFrameElement(CXmlNode* element);
// Adds the "type" attribute of the frame to the element being written.
void WriteFrameType(CXmlFileSys* filesys, const IAnimationFrame& frame);

}  // namespace vorn

#endif
