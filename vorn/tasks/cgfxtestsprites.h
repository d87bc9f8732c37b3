#ifndef VORN_TASKS_CGFXTESTSPRITES_H
#define VORN_TASKS_CGFXTESTSPRITES_H

#include <memory>
#include <vector>

#include "vorn/utils/timer/ctimer.h"

namespace vorn {

class CSprite;

// a + rand() % (b - a + 1) with the platform generator; a when b < a.
int RandRange(int a, int b);

// The sprites of the graphics test: a background and footballs that fly
// around and turn back once they are a margin beyond a screen edge.
class CGfxTestSprites {
 public:
  static constexpr int SPRITE_COUNT = 50;
  static constexpr int SPRITE_SIZE = 28;
  static constexpr int MARGIN = 50;

  struct CEntry {
    std::unique_ptr<CSprite> sprite;
    float x;
    float y;
    float vx;  // pixels per second
    float vy;
  };

  CGfxTestSprites();
  ~CGfxTestSprites();

  void Create();
  // Moves every sprite by the seconds since the last call.
  void Update();
  // Moves every sprite by the given seconds.
  void Step(double seconds);
  // Deletes the footballs and the background.
  void Clear();

  CSprite* GetBackground() const { return myBackground.get(); }
  std::vector<CEntry>& GetEntries() { return myEntries; }

 private:
  CGfxTestSprites(const CGfxTestSprites&) = delete;
  CGfxTestSprites& operator=(const CGfxTestSprites&) = delete;

  std::unique_ptr<CSprite> myBackground;
  std::vector<CEntry> myEntries;
  CTimer myTimer;
  bool myTimerStarted;
};

}  // namespace vorn

#endif
