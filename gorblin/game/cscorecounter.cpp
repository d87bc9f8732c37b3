/*
 * Shows a rolling number. SetValue sets the shown and target values together, while Add moves only
 * the target. Run is a fake thread started in the constructor at a 30 ms interval; it steps the
 * shown value towards the target with RollShownValue and redraws the text.
 */
#include "gorblin/game/cscorecounter.h"

#include <climits>
#include <string>

#include "gorblin/game/numbersfont.h"
#include "gorblin/game/scoring.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/ctextsprite.h"

namespace vorn {

CScoreCounter::CScoreCounter() : myShown(0), myTarget(0) {
  mySprite = new CTextSprite(LoadNumbersFont(NUMBERS_FONT_FILE), 200, 50);
  mySprite->MoveTo(10, 10);
  mySprite->SetZ(40);
  mySprite->SetParent(CScreenLayer::GetSingletonPtr());
  SetValue(0);
  SetInterval(30);
  Start();
}

CScoreCounter::~CScoreCounter() {}

void CScoreCounter::SetPosition(const CVector2<int>& point) {
  if (mySprite) mySprite->MoveTo(point.x, point.y);
}

void CScoreCounter::SetValue(int n) {
  myShown = myTarget = n;
  ShowText();
}

void CScoreCounter::Add(int n) {
  // Saturates instead of wrapping round.
  long long target = static_cast<long long>(myTarget) + n;
  // Example: a target of INT_MAX - 5 plus 10 gives INT_MAX, not a negative number.
  if (target > INT_MAX) target = INT_MAX;
  if (target < INT_MIN) target = INT_MIN;
  myTarget = static_cast<int>(target);
}

void CScoreCounter::Run() {
  if (myShown == myTarget) return;
  myShown = RollShownValue(myShown, myTarget);
  ShowText();
}

void CScoreCounter::ShowText() {
  if (mySprite) mySprite->SetText(std::to_string(myShown));
}

}  // namespace vorn
