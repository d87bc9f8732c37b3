#ifndef VORN_GFX_CANIMATION_H
#define VORN_GFX_CANIMATION_H

#include <memory>
#include <string>
#include <vector>

#include "vorn/types.h"

namespace vorn {

class CSprite;
class CXmlFileSys;
class IAnimationFrame;

// A named sequence of frames, looping or not. Owns its frames.
class CAnimation {
 public:
  CAnimation();
  explicit CAnimation(const std::string& name, bool loop = true);
  ~CAnimation();
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  // Applies frame `frame` at animation time `time` and returns the frame
  // index to show from now on. Passing the last frame of an animation that
  // does not loop pauses an animated sprite. An index outside the frames
  // comes back unchanged and applies nothing.
  int Update(CSprite* sprite, int frame, types::ticks time);
  // When the current frame next needs an update; only meaningful when
  // HasFrame(GetCurrentFrame()).
  types::ticks GetNextUpdateTime() const;

  std::string GetName() const { return myName; }
  void SetName(const std::string& name) { myName = name; }
  bool IsLooping() const { return myLoop; }
  void SetLoop(bool loop) { myLoop = loop; }
  int GetFrameCount() const { return static_cast<int>(myFrames.size()); }
  bool HasFrame(int index) const { return index >= 0 && index < GetFrameCount(); }
  int GetCurrentFrame() const { return myCurrentFrame; }
  // Takes the frame.
  void AddFrame(IAnimationFrame* frame);
  const IAnimationFrame* GetFrame(int index) const { return myFrames[index].get(); }

  void Serialize(CXmlFileSys* filesys);

 private:
  std::string myName;
  std::vector<std::unique_ptr<IAnimationFrame>> myFrames;
  int myCurrentFrame;
  types::ticks myFrameStartTime;
  types::ticks myLastUpdateTime;
  bool myLoop;
};

}  // namespace vorn

#endif
