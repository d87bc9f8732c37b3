#include "gorblin/game/gameeffects.h"

#include <memory>

#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/cspritetimer.h"
#include "gorblin/physics/arena.h"
#include "vorn/console/playeffectline.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/cspritetween.h"
#include "vorn/gfx/cspritetweentarget.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

namespace {

const types::ticks EFFECT_TIME = 2100;
// Where a bonus sign comes to rest (its centre's height) and how soon after
// the last one a sign stacks below it instead.
const int BONUS_SIGN_Y = 125;
const types::ticks SIGN_STACK_TIME = 1000;

// The last bonus sign, for stacking the next one below it.
struct LastSign {
  bool shown = false;
  types::ticks startTime = 0;
  int endY = 0;
  int height = 0;
};
LastSign theLastSign;

// A sprite straight from the factory, or null (and nothing left on the
// screen) when it shows nothing.
CSprite* LoadOrNull(const std::string& file) {
  std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
  return CGfxResources::IsLoaded(sprite.get()) ? sprite.release() : nullptr;
}

}  // namespace

void ShowEffect(const std::string& spriteFile, const CVector2<int>& point) {
  CSprite* sprite = LoadOrNull(spriteFile);
  if (sprite == nullptr) return;
  if (point.x != 0 && point.y != 0) {
    CRect rect = sprite->GetRect();
    sprite->MoveTo(point.x - rect.w / 2, point.y - rect.h / 2);
  }
  KeepSprite(CSmartPtr<CSprite>(sprite), EFFECT_TIME);
}

void ShowBonusSign(const std::string& spriteFile) {
  CSprite* sprite = LoadOrNull(spriteFile);
  if (sprite == nullptr) {
    GetLogger()->Warning() << "Couldn't load sprite: " << spriteFile << std::endl;
    return;
  }
  const CRect rect = sprite->GetRect();
  const int x = arena::SCREEN_CENTRE_X - rect.w / 2;
  sprite->MoveTo(x, -rect.h);
  int endY = BONUS_SIGN_Y - rect.h / 2;
  const types::ticks now = GetTicks();
  if (theLastSign.shown && now - theLastSign.startTime < SIGN_STACK_TIME) {
    endY = theLastSign.endY + theLastSign.height;
  }
  theLastSign.shown = true;
  theLastSign.startTime = now;
  theLastSign.endY = endY;
  theLastSign.height = rect.h;
  // Slides down, rests, and slides back up out of view.
  CSpriteTween::Start(new CMoveTweenTarget(sprite, x, endY), 2000, "sin(t*3.14)*2", true);
  KeepSprite(CSmartPtr<CSprite>(sprite), EFFECT_TIME);
}

void PlaySoundEffect(const std::string& soundFile) {
  const std::string line = MakePlayEffectLine(soundFile);
  if (!line.empty()) CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute(line, false);
}

}  // namespace vorn
