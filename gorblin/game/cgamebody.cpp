/*
 * Ties one physics body to its on-screen sprite and to the game rules. OnBodyUpdate fetches the
 * body's sprite by index once, records each new position, reports a kitten's position to the
 * rules, and rotates and centres the sprite. OnSpin swaps a kitten's picture when its spin look or
 * damage state changes, reusing the stored rotation and position. OnCollision and OnDamage hand
 * the body's index, last position, spin and hit points to the rules, and do nothing when the rules
 * pointer is null.
 */
#include "gorblin/game/cgamebody.h"

#include "gorblin/game/cgamerules.h"
#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/scoring.h"
#include "gorblin/game/worldtransform.h"
#include "gorblin/physics/arena.h"
#include "vorn/gfx/csprite.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {
const float DEGREES_PER_RADIAN = 57.29578f;
// Where a sprite that would be off the screen waits.
const int PARKED_X = arena::SCREEN_WIDTH - 2;
const int PARKED_Y = arena::SCREEN_HEIGHT - 2;
}  // namespace

CGameBody::CGameBody(CGameRules* rules)
    : myRules(rules),
      mySpriteLookedUp(false),
      myIndex(-1),
      myLastPosition(0.0f, 0.0f),
      myAngularVelocity(0.0f),
      myRotation(0.0f),
      mySpinLook(LOOK_CALM),
      myDamageState(STATE_FRESH) {}

CGameBody::~CGameBody() {}

bool CGameBody::IsKitten() const { return myIndex >= KITTEN_BODY_INDEX; }

const char* CGameBody::KittenPicture(int damageState, int spinLook) {
  static const char* const pictures[3][3] = {
      {"data/gfx/kitten_01.xml", "data/gfx/kitten_01_spinning_easy.xml",
       "data/gfx/kitten_01_spinning_hard.xml"},
      {"data/gfx/kitten_02.xml", "data/gfx/kitten_02_spinning_easy.xml",
       "data/gfx/kitten_02_spinning_hard.xml"},
      {"data/gfx/kitten_03.xml", "data/gfx/kitten_03_spinning_easy.xml",
       "data/gfx/kitten_03_spinning_hard.xml"},
  };
  // Both inputs are clamped, so any pair yields a picture; damage states start at 1, hence the
  // minus one. State 0 with look 5 clamps to 1 and 2 and gives the first row's hard-spinning
  // picture.
  if (damageState < STATE_FRESH) damageState = STATE_FRESH;
  if (damageState > STATE_WRECKED) damageState = STATE_WRECKED;
  if (spinLook < LOOK_CALM) spinLook = LOOK_CALM;
  if (spinLook > LOOK_SPINNING_HARD) spinLook = LOOK_SPINNING_HARD;
  return pictures[damageState - 1][spinLook];
}

void CGameBody::OnBodyUpdate(float x, float y, float orientation, float, float, int, int) {
  if (mySprite.IsNull() && !mySpriteLookedUp) {
    mySpriteLookedUp = true;
    mySprite = CGfxResources::GetSingletonPtr()->GetSprite(myIndex);
  }
  CVector2<float> position(x, y);
  // An unchanged position skips everything below, so the rules, the rotation and the sprite are
  // updated only on steps where the body moved.
  if (position == myLastPosition) return;
  myLastPosition = position;
  if (IsKitten() && myRules) myRules->SetKittenPosition(myLastPosition);
  if (mySprite.IsNull()) return;
  if (IsKitten()) {
    // Orientation in radians is converted to degrees and reversed: 0.5 gives 360 - 28.65 = 331.35.
    myRotation = 360.0f - orientation * DEGREES_PER_RADIAN;
    mySprite->Rotate(myRotation);
  }
  PlaceSprite();
}

void CGameBody::PlaceSprite() {
  CVector2<float> screen = WorldToScreenExact(myLastPosition);
  CRect rect = mySprite->GetRect();
  // Centres the sprite on the body's screen point: at x 400 a 64-wide sprite gets left 368.
  int left = ClampToInt(screen.x - rect.w / 2.0);
  int top = ClampToInt(screen.y - rect.h / 2.0);
  // 64-bit sums: a body far away must not wrap round onto the screen.
  if (static_cast<long long>(left) + rect.w < 0 || left > arena::SCREEN_WIDTH ||
      top > arena::SCREEN_HEIGHT || static_cast<long long>(top) + rect.h < 0) {
    // A sprite lying wholly outside the screen is parked near the bottom right corner instead.
    left = PARKED_X;
    top = PARKED_Y;
  }
  mySprite->MoveTo(left, top);
}

void CGameBody::OnSpin(float angularVelocity) {
  myAngularVelocity = angularVelocity;
  if (!IsKitten()) return;
  const int look = SpinLook(angularVelocity);
  const int state = NextDamageState(myDamageState, myHitPoints);
  // The angular velocity above is kept for every body because OnDamage reads it; a kitten's
  // picture is reloaded only when its look or damage state changed, and only if a sprite was
  // already shown.
  if (look == mySpinLook && state == myDamageState) return;
  mySpinLook = look;
  myDamageState = state;
  if (mySprite.IsNull()) return;
  mySprite = CGfxResources::LoadSprite(KittenPicture(myDamageState, mySpinLook));
  if (mySprite.IsNull()) return;
  // The new sprite starts without rotation or position, so the stored rotation and last position
  // are applied again.
  mySprite->Rotate(myRotation);
  PlaceSprite();
}

void CGameBody::OnCollision(float impulse2, CPhysicsObject* other) {
  if (myRules == nullptr) return;
  // A null other body is reported as index 0.
  const int otherIndex = other ? other->GetBodyIndex() : 0;
  myRules->OnCollision(myIndex, impulse2, myLastPosition, otherIndex, myHitPoints);
}

void CGameBody::OnDamage() {
  if (myRules == nullptr) return;
  if (myHitPoints + myAngularVelocity >= 0.0f || SpinSpeed(myAngularVelocity) > 10) {
    myRules->OnKittenSpin(myIndex, myLastPosition, myAngularVelocity, myHitPoints);
  }
}

}  // namespace vorn
