/*
 * Steps through an animation's frames for a sprite. Update applies the requested frame and picks
 * the next one once the frame reports itself done or its length has passed. The animation keeps
 * its own current frame, frame start time and last update time, so GetNextUpdateTime depends on
 * the last Update call. Serialize writes the name, loop flag and frames, and reads frames back
 * through ReadFrameElement.
 */
#include "vorn/gfx/canimation.h"

#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/ianimationframe.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

CAnimation::CAnimation() : CAnimation(std::string()) {}

CAnimation::CAnimation(const std::string& name, bool loop)
    : myName(name), myCurrentFrame(0), myFrameStartTime(0), myLastUpdateTime(0), myLoop(loop) {}

CAnimation::~CAnimation() = default;

void CAnimation::AddFrame(IAnimationFrame* frame) {
  if (frame != nullptr) myFrames.emplace_back(frame);
}

int CAnimation::Update(CSprite* sprite, int frame, types::ticks time) {
  if (!HasFrame(frame)) return frame;
  // A frame chosen by the caller, such as a restart at 0, restarts that frame's clock at `time`.
  if (frame != myCurrentFrame) {
    myFrameStartTime = time;
    myCurrentFrame = frame;
  }
  // The frame is given the time since the last update, not since the frame started.
  const bool done = myFrames[frame]->Apply(sprite, time - myLastUpdateTime);
  // Example: length 100, frame started at 1000, time 1050: 50 < 100, so the frame stays.
  if (!done && time - myFrameStartTime < myFrames[myCurrentFrame]->GetLength()) {
    myLastUpdateTime = time;
    return myCurrentFrame;
  }
  if (myCurrentFrame + 1 < GetFrameCount()) {
    ++myCurrentFrame;
  } else if (myLoop) {
    myCurrentFrame = 0;
  } else if (sprite->GetType() == CAnimatedSprite::TYPE) {
    static_cast<CAnimatedSprite*>(sprite)->Pause();
  }
  // Both clocks restart, so the next frame's length counts from now.
  myFrameStartTime = myLastUpdateTime = time;
  return myCurrentFrame;
}

types::ticks CAnimation::GetNextUpdateTime() const {
  return myLastUpdateTime + myFrames[myCurrentFrame]->GetUpdateDelay();
}

void CAnimation::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    filesys->AddAttribute("name", CAnyContainer(myName));
    filesys->AddAttribute("loop", CAnyContainer(myLoop));
    for (const std::unique_ptr<IAnimationFrame>& frame : myFrames) filesys->Write(*frame, "Frame");
  } else if (filesys->IsReading()) {
    CXmlNode* node = filesys->GetNode();
    XmlReadAttribute(node, "name", myName);
    XmlReadAttribute(node, "loop", myLoop);
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CXmlNode* child = node->GetChild(i);
      if (child->GetName() == "Frame") AddFrame(ReadFrameElement(child));
    }
  }
}

}  // namespace vorn
