/*
 * Builds a text sprite sized to the text in the numbers font and centres it on the point. It then
 * starts two tweens, one moving the sprite up and one fading its alpha, and keeps the sprite alive
 * for their length through KeepSprite.
 */
#include "gorblin/game/scorepopup.h"

#include <memory>

#include "gorblin/game/cspritetimer.h"
#include "gorblin/game/numbersfont.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/cspritetween.h"
#include "vorn/gfx/cspritetweentarget.h"
#include "vorn/gfx/ctextsprite.h"

namespace vorn {

void ShowScorePopup(const CVector2<int>& point, const std::string& text) {
  std::unique_ptr<CFont> font(LoadNumbersFont(NUMBERS_FONT_FILE));
  // An empty font is freed here by the unique_ptr; otherwise ownership passes to the text sprite.
  if (IsFontEmpty(font.get())) return;
  const int w = font->GetTextWidth(text);
  const int h = font->GetLineHeight();
  CTextSprite* sprite = new CTextSprite(font.release(), w, h);
  const int x = point.x - w / 2;
  const int y = point.y - h / 2;
  sprite->MoveTo(x, y);
  sprite->SetZ(20);
  sprite->SetText(text);
  sprite->SetAlpha(0);
  sprite->SetParent(CScreenLayer::GetSingletonPtr());
  // Rises fast at first and slows down; fades in, stays and fades out.
  CSpriteTween::Start(new CMoveTweenTarget(sprite, x, y - 150), 1500, "sin(t*1.57)", false);
  CSpriteTween::Start(new CAlphaTweenTarget(sprite, 255, 2), 1400, "sin(t*3.14)*2", true);
  KeepSprite(CSmartPtr<CSprite>(sprite), 1500);
}

}  // namespace vorn
