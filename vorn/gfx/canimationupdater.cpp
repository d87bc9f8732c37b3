/*
 * Schedules sprite effects and playing animated sprites. Each Update runs every effect, then the
 * sprites whose time has come, and keeps mySprites ordered by next update time so the due ones sit
 * at the front. myUpdatingSprite and myRunningEffect mark the item being run. If it is removed
 * during its own run, the marker is cleared, and the loop sees this and ends the pass. The updater
 * deletes finished effects and those removed by RemoveEffectsOf; it never deletes sprites.
 */
#include "vorn/gfx/canimationupdater.h"

#include <algorithm>

#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/cspriteeffect.h"

namespace vorn {

CAnimationUpdater::CAnimationUpdater()
    : myTime(0), myUpdatingSprite(nullptr), myRunningEffect(nullptr) {}

void CAnimationUpdater::Update(types::ticks now) {
  myTime = now;
  UpdateEffects(now);
  UpdateSprites(now);
  // The sprites just advanced now have later times. A stable sort keeps sprites with equal times
  // in their current order.
  std::stable_sort(mySprites.begin(), mySprites.end(),
                   [](const CAnimatedSprite* a, const CAnimatedSprite* b) {
                     return a->GetNextUpdateTime() < b->GetNextUpdateTime();
                   });
}

void CAnimationUpdater::UpdateEffects(types::ticks now) {
  // Effects added meanwhile are appended and run in this pass too; an
  // effect removed while it runs ends the pass.
  std::list<CSpriteEffect*>::iterator i = myEffects.begin();
  while (i != myEffects.end()) {
    CSpriteEffect* effect = *i;
    myRunningEffect = effect;
    effect->Update(now);
    // RemoveEffect or RemoveEffectsOf cleared the marker, so `i` may no longer be valid.
    if (myRunningEffect != effect) return;
    myRunningEffect = nullptr;
    if (effect->IsFinished()) {
      i = myEffects.erase(i);
      delete effect;
    } else {
      ++i;
    }
  }
}

void CAnimationUpdater::UpdateSprites(types::ticks now) {
  // Each sprite is visited at most once per frame, so frames of length 0
  // advance one step per frame instead of spinning.
  const size_t count = mySprites.size();
  // Bounded by both the starting size and the current size, since a sprite's own calls may insert
  // or remove entries during the pass.
  for (size_t i = 0; i < count && i < mySprites.size(); ++i) {
    CAnimatedSprite* sprite = mySprites[i];
    // The vector is sorted by next update time, so the first sprite not yet due ends the scan.
    if (sprite->GetNextUpdateTime() > now) break;
    myUpdatingSprite = sprite;
    sprite->AdvanceTime(now);
    sprite->Update();
    // Remove on this sprite during its update cleared the marker; the entries have shifted, so the
    // pass stops.
    if (myUpdatingSprite != sprite) break;
    myUpdatingSprite = nullptr;
  }
  myUpdatingSprite = nullptr;
}

void CAnimationUpdater::Insert(CAnimatedSprite* sprite) {
  if (sprite == nullptr) return;
  // Drops any earlier entry so that a sprite is listed only once.
  mySprites.erase(std::remove(mySprites.begin(), mySprites.end(), sprite), mySprites.end());
  const types::ticks next = sprite->GetNextUpdateTime();
  // Finds the first sprite due strictly later. With times 10, 20, 20, 30 and next 20, the sprite
  // goes in before 30.
  std::vector<CAnimatedSprite*>::iterator at =
      std::find_if(mySprites.begin(), mySprites.end(),
                   [next](const CAnimatedSprite* s) { return s->GetNextUpdateTime() > next; });
  mySprites.insert(at, sprite);
}

void CAnimationUpdater::Remove(CAnimatedSprite* sprite) {
  mySprites.erase(std::remove(mySprites.begin(), mySprites.end(), sprite), mySprites.end());
  if (myUpdatingSprite == sprite) myUpdatingSprite = nullptr;
}

bool CAnimationUpdater::IsPlaying(const CAnimatedSprite* sprite) const {
  return std::find(mySprites.begin(), mySprites.end(), sprite) != mySprites.end();
}

void CAnimationUpdater::AddEffect(CSpriteEffect* effect) {
  if (effect != nullptr) myEffects.push_back(effect);
}

void CAnimationUpdater::RemoveEffect(CSpriteEffect* effect) {
  myEffects.remove(effect);
  if (myRunningEffect == effect) myRunningEffect = nullptr;
}

void CAnimationUpdater::RemoveEffectsOf(const CSprite* sprite) {
  std::vector<CSpriteEffect*> doomed;
  for (std::list<CSpriteEffect*>::iterator i = myEffects.begin(); i != myEffects.end();) {
    if ((*i)->IsAbout(sprite)) {
      doomed.push_back(*i);
      // Clearing the marker makes UpdateEffects stop when this is called from inside a running
      // effect.
      if (myRunningEffect == *i) myRunningEffect = nullptr;
      i = myEffects.erase(i);
    } else {
      ++i;
    }
  }
  // Deleted only after the whole scan, so the iteration never touches a deleted effect.
  for (CSpriteEffect* effect : doomed) delete effect;
}

CSpriteEffect* CAnimationUpdater::FindEffect(const CSprite* sprite,
                                             const CSpriteEffect* previous) const {
  std::list<CSpriteEffect*>::const_iterator i = myEffects.begin();
  if (previous != nullptr) {
    i = std::find(myEffects.begin(), myEffects.end(), previous);
    if (i == myEffects.end()) return nullptr;
    // Resumes after `previous`. Passing back the last result walks every effect about the sprite.
    ++i;
  }
  for (; i != myEffects.end(); ++i)
    if ((*i)->IsAbout(sprite)) return *i;
  return nullptr;
}

}  // namespace vorn
