#ifndef VORN_GFX_CANIMATIONUPDATER_H
#define VORN_GFX_CANIMATIONUPDATER_H

#include <list>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/types.h"

namespace vorn {

class CAnimatedSprite;
class CSprite;
class CSpriteEffect;

// Drives every sprite effect and every playing animated sprite on the
// graphics clock; the graphics task calls Update once per frame.
class CAnimationUpdater : public CStaticSingleton<CAnimationUpdater> {
 public:
  CAnimationUpdater();

  // Runs the effects (deleting the finished ones), then the animated
  // sprites that are due, then re-sorts those by next update time.
  void Update(types::ticks now);
  // The time handed to the last Update.
  types::ticks GetTime() const { return myTime; }

  // (Re)inserts the sprite after every sprite due no later than it.
  void Insert(CAnimatedSprite* sprite);
  void Remove(CAnimatedSprite* sprite);
  bool IsPlaying(const CAnimatedSprite* sprite) const;
  int GetPlayingCount() const { return static_cast<int>(mySprites.size()); }

  // Effects register and unregister themselves; the updater deletes an
  // effect once it has finished.
  void AddEffect(CSpriteEffect* effect);
  void RemoveEffect(CSpriteEffect* effect);
  // Unlinks and deletes every effect about the sprite.
  void RemoveEffectsOf(const CSprite* sprite);
  // The first effect about the sprite after `previous` (from the start when
  // it is null); null when `previous` is not listed or nothing follows.
  CSpriteEffect* FindEffect(const CSprite* sprite, const CSpriteEffect* previous = nullptr) const;
  int GetEffectCount() const { return static_cast<int>(myEffects.size()); }

 private:
  void UpdateEffects(types::ticks now);
  void UpdateSprites(types::ticks now);

  types::ticks myTime;
  std::vector<CAnimatedSprite*> mySprites;
  CAnimatedSprite* myUpdatingSprite;
  std::list<CSpriteEffect*> myEffects;
  CSpriteEffect* myRunningEffect;
};

}  // namespace vorn

#endif
