/*
 * A sprite that owns its animations, follows one current animation and is driven by the animation
 * updater: Play inserts it there, and Pause and the destructor take it out. Time enters through
 * AdvanceTime, which builds an animation clock that runs faster or slower than the caller's clock
 * by the time multiplier. Update hands that clock and the current frame to the animation.
 * GetNextUpdateTime turns the animation's next due time back into caller time. Serialize writes or
 * reads the animations together with the playback state.
 */
#include "vorn/gfx/canimatedsprite.h"

#include <cmath>

#include "vorn/gfx/canimation.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {
const types::ticks DEFAULT_MINIMUM_UPDATE_TIME = 250;
// ToTicks clamps at this value. It returns 0 for zero, negative or NaN input, since !(value > 0.0)
// holds for NaN; for example, ToTicks(12.9) is 12.
const double MAX_TICKS = 4294967295.0;

// Rejects zero, negatives, NaN (the comparison fails) and infinity.
bool IsUsableMultiplier(float multiplier) { return multiplier > 0.0f && !std::isinf(multiplier); }

types::ticks ToTicks(double value) {
  if (!(value > 0.0)) return 0;
  return value >= MAX_TICKS ? 4294967295u : static_cast<types::ticks>(value);
}
}  // namespace

CAnimatedSprite::CAnimatedSprite() : CAnimatedSprite(nullptr) {}

CAnimatedSprite::CAnimatedSprite(IPixel* image)
    : CSprite(image),
      myCurrentAnimation(nullptr),
      myCurrentFrame(0),
      myAnimationTime(0),
      myReferenceTime(0),
      myMinimumUpdateTime(DEFAULT_MINIMUM_UPDATE_TIME),
      myPlaying(false),
      myTimeMultiplier(1.0f) {}

CAnimatedSprite::~CAnimatedSprite() {
  // Leaving the updater here keeps it from calling a deleted sprite.
  CAnimationUpdater::GetSingletonPtr()->Remove(this);
}

// Size and rotation requests are ignored for animated sprites.
void CAnimatedSprite::Resize(int w, int h) {
  (void)w;
  (void)h;
}

void CAnimatedSprite::Rotate(float degrees) { (void)degrees; }

void CAnimatedSprite::AddAnimation(CAnimation* animation) {
  if (animation == nullptr) return;
  // The sprite takes ownership. The first animation added becomes current, but playback does not
  // start.
  myAnimations.emplace_back(animation);
  if (myCurrentAnimation == nullptr) myCurrentAnimation = animation;
}

void CAnimatedSprite::PlayAnimation(const std::string& name) {
  // Asking again for the animation that is already playing keeps its frame and time instead of
  // restarting it.
  if (myCurrentAnimation != nullptr && myPlaying && myCurrentAnimation->GetName() == name) {
    Play();
    return;
  }
  // An unknown name keeps the current animation, yet the frame and time are still reset below and
  // playback starts.
  for (const std::unique_ptr<CAnimation>& animation : myAnimations) {
    if (animation->GetName() == name) {
      myCurrentAnimation = animation.get();
      break;
    }
  }
  myCurrentFrame = 0;
  myAnimationTime = 0;
  Play();
}

void CAnimatedSprite::Play() {
  myPlaying = true;
  CAnimationUpdater::GetSingletonPtr()->Insert(this);
}

void CAnimatedSprite::Pause() {
  myPlaying = false;
  CAnimationUpdater::GetSingletonPtr()->Remove(this);
}

void CAnimatedSprite::Stop() {
  Pause();
  myCurrentFrame = 0;
  myAnimationTime = 0;
}

void CAnimatedSprite::AdvanceTime(types::ticks now) {
  // Zero marks a fresh start: the clock is set straight to now rather than advanced by an
  // interval. The reference time follows now in every branch.
  if (myAnimationTime == 0) {
    myAnimationTime = now;
  } else if (myTimeMultiplier == 1.0f) {
    myAnimationTime += now - myReferenceTime;
  } else {
    // With a multiplier of 0.5, now 1100 after a reference of 1000 adds ToTicks(50.0) = 50.
    myAnimationTime += ToTicks(static_cast<double>(now - myReferenceTime) * myTimeMultiplier);
  }
  myReferenceTime = now;
}

void CAnimatedSprite::Update() {
  if (myCurrentAnimation == nullptr || !myPlaying) return;
  // The animation returns the new frame index, which is kept for the next call.
  myCurrentFrame = myCurrentAnimation->Update(this, myCurrentFrame, myAnimationTime);
}

bool CAnimatedSprite::CanApply() const {
  return myCurrentAnimation != nullptr && myCurrentAnimation->HasFrame(myCurrentFrame) &&
         myCurrentAnimation->HasFrame(myCurrentAnimation->GetCurrentFrame());
}

types::ticks CAnimatedSprite::GetNextUpdateTime() const {
  // Without a usable frame, the sprite asks again after the minimum update time, which is 250
  // ticks unless changed.
  if (!CanApply()) return myReferenceTime + myMinimumUpdateTime;
  const types::ticks next = myCurrentAnimation->GetNextUpdateTime();
  if (myTimeMultiplier == 1.0f || myAnimationTime == 0) return next;
  // The animation runs on its own scaled clock: turn the wait back into
  // time on the updater's clock.
  const types::ticks wait = next - myAnimationTime;
  // A wait above 0x80000000 is taken as the next time already lying behind the animation clock, so
  // the update is due at once.
  if (wait == 0 || wait > 0x80000000u) return myReferenceTime;
  // With a multiplier of 2 and a wait of 101 animation ticks, the caller waits ceil(50.5) = 51
  // ticks; rounding up keeps the update from coming early.
  return myReferenceTime + ToTicks(std::ceil(wait / static_cast<double>(myTimeMultiplier)));
}

int CAnimatedSprite::GetFrameCount() const {
  return myCurrentAnimation != nullptr ? myCurrentAnimation->GetFrameCount() : 0;
}

std::string CAnimatedSprite::GetCurrentAnimationName() const {
  return myCurrentAnimation != nullptr ? myCurrentAnimation->GetName() : std::string();
}

void CAnimatedSprite::SetSlowdown(float factor) {
  // Slowdown is the inverse of the multiplier: a factor of 2 gives 0.5, so animation time runs at
  // half speed. The factor test catches NaN, zero and negatives, and the multiplier test catches a
  // factor so small that its inverse is infinite.
  const float multiplier = 1.0f / factor;
  if (!(factor > 0.0f) || !IsUsableMultiplier(multiplier)) {
    GetLogger()->Warning() << "CAnimatedSprite::SetSlowdown - needs a factor above 0, not "
                           << factor << "\n";
    return;
  }
  myTimeMultiplier = multiplier;
}

void CAnimatedSprite::Serialize(CXmlFileSys* filesys) {
  CSprite::Serialize(filesys);
  std::string current = GetCurrentAnimationName();
  // Copies of the name and multiplier let reading check them before they replace the live values.
  float multiplier = myTimeMultiplier;
  XmlBindElement(filesys, current, "CurrentAnimation", __LINE__, __FILE__);
  XmlBindElement(filesys, myCurrentFrame, "CurrentFrame", __LINE__, __FILE__);
  // Element names are part of the file format, so renaming any of them stops existing files from
  // reading back.
  XmlBindElement(filesys, myMinimumUpdateTime, "MiniumUpdateTime", __LINE__, __FILE__);
  XmlBindElement(filesys, myPlaying, "Play", __LINE__, __FILE__);
  XmlBindElement(filesys, multiplier, "TimeMultiply", __LINE__, __FILE__);
  if (filesys->IsWriting()) {
    // Writing returns here, so none of the steps below run while writing.
    for (const std::unique_ptr<CAnimation>& animation : myAnimations) filesys->Write(*animation, "Animation");
    return;
  }
  if (!filesys->IsReading()) return;
  if (IsUsableMultiplier(multiplier)) {
    myTimeMultiplier = multiplier;
  } else {
    GetLogger()->Warning() << "CAnimatedSprite::Serialize - TimeMultiply must be above 0, not "
                           << multiplier << "\n";
  }
  CXmlNode* node = filesys->GetNode();
  for (int i = 0; node != nullptr && i < node->GetChildCount(); ++i) {
    CXmlNode* child = node->GetChild(i);
    if (child->GetName() != "Animation") continue;
    // Animations read from the file are appended after those already present.
    myAnimations.emplace_back(new CAnimation);
    XmlDeserialize(child, *myAnimations.back());
  }
  // Clearing the current animation makes PlayAnimation search the list. That call also resets the
  // frame and time read above to 0 and starts playback, whatever the Play element held. A name
  // that matches no animation leaves no current animation.
  myCurrentAnimation = nullptr;
  if (!current.empty()) PlayAnimation(current);
}

}  // namespace vorn
