/*
 * Loads a background and a set of football sprites at random screen positions with random
 * velocities, then moves them by elapsed time. A velocity component reverses once a sprite passes
 * a margin beyond an edge while heading outward.
 */
#include "vorn/tasks/cgfxtestsprites.h"

#include <utility>

#include <string>

#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/gfx.h"
#include "vorn/platform/crt.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {

const std::string theFootballFile = "data/temp/football.png";
const char* const BACKGROUND_FILE = "data/gui/background.png";

}  // namespace

int RandRange(int a, int b) {
  if (b < a) return a;
  // Both ends are included: RandRange(-50, 50) takes Rand() % 101 and yields -50 to 50.
  return a + platform::Rand() % (b - a + 1);
}

CGfxTestSprites::CGfxTestSprites() : myTimerStarted(false) {}

CGfxTestSprites::~CGfxTestSprites() { Clear(); }

void CGfxTestSprites::Create() {
  CSpriteFactory* factory = CSpriteFactory::GetSingletonPtr();
  // The background is loaded only once, but each call adds another full set of footballs.
  if (myBackground == nullptr) myBackground.reset(factory->LoadSprite(BACKGROUND_FILE));
  const int w = Gfx::ScreenRect.w;
  const int h = Gfx::ScreenRect.h;
  for (int i = 0; i < SPRITE_COUNT; ++i) {
    CEntry entry;
    entry.sprite.reset(factory->LoadSprite(theFootballFile));
    entry.sprite->SetX(RandRange(0, w - SPRITE_SIZE));
    entry.sprite->SetY(RandRange(0, h - SPRITE_SIZE));
    // Positions are also kept as floats so that sub-pixel motion adds up between steps.
    entry.x = static_cast<float>(entry.sprite->GetX());
    entry.y = static_cast<float>(entry.sprite->GetY());
    // Velocities are multiples of ten from -500 to 500 pixels per second.
    entry.vx = static_cast<float>(10 * RandRange(-50, 50));
    entry.vy = static_cast<float>(10 * RandRange(-50, 50));
    myEntries.push_back(std::move(entry));
  }
  myTimerStarted = false;
}

void CGfxTestSprites::Update() {
  if (!myTimerStarted) {
    myTimer.UpdateDelta();
    myTimerStarted = true;
  }
  Step(myTimer.GetDeltaSeconds());
  myTimer.UpdateDelta();
}

// A sprite beyond the margin turns back only while it still moves outward,
// so that it does not shiver at the edge.
void CGfxTestSprites::Step(double seconds) {
  const float right = static_cast<float>(Gfx::ScreenRect.w + MARGIN);
  const float bottom = static_cast<float>(Gfx::ScreenRect.h + MARGIN);
  for (CEntry& e : myEntries) {
    e.x += static_cast<float>(seconds * e.vx);
    e.y += static_cast<float>(seconds * e.vy);
    // Example: on an 800-wide screen the limit is 850, so a sprite at x 830 moving right at 300
    // turns back.
    if (e.x + SPRITE_SIZE > right && e.vx > 0) e.vx = -e.vx;
    if (e.y + SPRITE_SIZE > bottom && e.vy > 0) e.vy = -e.vy;
    if (e.x < -MARGIN && e.vx < 0) e.vx = -e.vx;
    if (e.y < -MARGIN && e.vy < 0) e.vy = -e.vy;
    // A long pause can take a sprite beyond the int range.
    e.sprite->SetX(ClampToInt(e.x));
    e.sprite->SetY(ClampToInt(e.y));
  }
}

void CGfxTestSprites::Clear() {
  myEntries.clear();
  myBackground.reset();
}

}  // namespace vorn
