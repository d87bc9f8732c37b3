#include "gorblin/game/cspritetimer.h"

#include <algorithm>

#include "vorn/gfx/csprite.h"

namespace vorn {

namespace {

// The live timers, built on first use.
std::vector<CSpriteTimer*>& LiveTimers() {
  static std::vector<CSpriteTimer*>* theTimers = new std::vector<CSpriteTimer*>;
  return *theTimers;
}

}  // namespace

CSpriteTimer* CSpriteTimer::Start(const CSmartPtr<CSprite>& sprite, types::ticks duration) {
  return new CSpriteTimer(sprite, duration);
}

CSpriteTimer::CSpriteTimer(const CSmartPtr<CSprite>& sprite, types::ticks duration)
    : mySprite(sprite), myDuration(duration) {
  SetInterval(duration);
  Start();
  LiveTimers().push_back(this);
}

CSpriteTimer::~CSpriteTimer() {
  std::vector<CSpriteTimer*>& timers = LiveTimers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void CSpriteTimer::Run() {
  const types::ticks now = GetTime();
  if (now < myDuration) {
    // Wake again when the time is up, however late this run came: a wait
    // of a whole interval from a late first run would keep the sprite, and
    // every thread queued behind it, for up to twice its time.
    SetInterval(myDuration - now);
    return;
  }
  Kill();
}

void KeepSprite(const CSmartPtr<CSprite>& sprite, types::ticks ms) {
  if (!sprite.IsNull()) CSpriteTimer::Start(sprite, ms);
}

void DropKeptSprites() {
  std::vector<CSpriteTimer*> timers;
  timers.swap(LiveTimers());
  for (CSpriteTimer* timer : timers) delete timer;
}

int GetKeptSpriteCount() { return static_cast<int>(LiveTimers().size()); }

std::vector<CSprite*> GetKeptSprites() {
  std::vector<CSprite*> sprites;
  for (CSpriteTimer* timer : LiveTimers()) sprites.push_back(timer->GetSprite().Get());
  return sprites;
}

}  // namespace vorn
