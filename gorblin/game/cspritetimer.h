#ifndef GORBLIN_GAME_CSPRITETIMER_H
#define GORBLIN_GAME_CSPRITETIMER_H

#include <vector>

#include "vorn/taskcore/cfakethread.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

class CSprite;

// Keeps a sprite alive for a number of milliseconds, then kills itself; the
// fake-thread scheduler deletes it and with it its hold on the sprite.
class CSpriteTimer : public CFakeThread {
 public:
  // Starts a timer that owns itself: the fake-thread scheduler deletes it
  // when its time is up, DropKeptSprites when the game ends first.
  static CSpriteTimer* Start(const CSmartPtr<CSprite>& sprite, types::ticks duration);
  using CFakeThread::Start;
  ~CSpriteTimer() override;

  void Run() override;

  const CSmartPtr<CSprite>& GetSprite() const { return mySprite; }

 private:
  CSpriteTimer(const CSmartPtr<CSprite>& sprite, types::ticks duration);

  CSmartPtr<CSprite> mySprite;
  types::ticks myDuration;
};

// Keeps the sprite on screen for ms milliseconds through a self-owning timer.
void KeepSprite(const CSmartPtr<CSprite>& sprite, types::ticks ms);

// Deletes every sprite timer still waiting, and so releases their sprites:
// the game calls it when it ends, so that nothing it showed outlives it.
void DropKeptSprites();
int GetKeptSpriteCount();
// The sprites kept now, oldest first.
std::vector<CSprite*> GetKeptSprites();

}  // namespace vorn

#endif
