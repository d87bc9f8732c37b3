/*
 * Applies the game rules to physics events for the current kitten: scoring hits and spins, playing
 * sounds and effects, paying bonuses when the kitten ends, and counting kittens left. Each Tick
 * clears the per-step player-touch flag and, once KITTEN_PAUSE has passed since a kitten left,
 * spawns a new one through the owner. Collisions feed the last toucher and a contact history that
 * OnKittenGrilled scans for bonuses; NewKitten clears that state for each kitten. AwardBonus reads
 * the bonus table, which the constructor fills.
 */
#include "gorblin/game/cgamerules.h"

#include <string>

#include "gorblin/game/bonustable.h"
#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/cgorblintask.h"
#include "gorblin/physics/cphysicsworld.h"
#include "gorblin/game/gameeffects.h"
#include "gorblin/game/scorepopup.h"
#include "gorblin/game/scoring.h"
#include "gorblin/game/worldtransform.h"
#include "gorblin/physics/arena.h"
#include "gorblin/physics/physicsmath.h"
#include "vorn/events/cglobaltimer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/cspritetween.h"
#include "vorn/gfx/cspritetweentarget.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/random/random.h"

namespace vorn {

namespace {

// Ticks after a kitten leaves play before the next one spawns.
const types::ticks KITTEN_PAUSE = 600;
// Minimum ticks between two collision sounds.
const types::ticks SOUND_GAP = 350;
// Minimum ticks between counted spins; the shorter PLAYER_SPIN_GAP applies when the player touched
// the kitten last.
const types::ticks SPIN_GAP = 350;
const types::ticks PLAYER_SPIN_GAP = 250;
const types::ticks SPIN_SERIES_END = 750;
const float START_HIT_POINTS = arena::START_HIT_POINTS;
// The screen height of the hellfire's effect.
const int HELLFIRE_Y = 546;
// The score displays, by their top left corner.
const CVector2<int> SCORE_POINT(270, 560);
const CVector2<int> KITTENS_LEFT_POINT(562, 558);
// Where the oven's sprite moves while the door is open and when it shuts.
const CVector2<int> OVEN_OPEN_POINT(0, -100);
const CVector2<int> OVEN_SHUT_POINT(0, 0);

const char* const BURN_SOUND = "data/sfx/kitten_burn.wav";

CSprite* Load(const char* file) { return CSpriteFactory::GetSingletonPtr()->LoadSprite(file); }

std::string PlusPoints(int points) { return "+" + std::to_string(points); }

}  // namespace

CGameRules::CGameRules()
    : myOwner(nullptr),
      myTimer(*GetGlobalTimer()),
      myKittensLeft(KITTENS_LEFT_AT_START),
      myKittenInPlay(false),
      myLastLeftTime(0),
      myPlayerTouched(false),
      myLastToucher(KITTEN_BODY_INDEX),
      myDamageTotal(0),
      myLastHitPoints(START_HIT_POINTS),
      mySpinCount(0),
      myLastSpinTime(0),
      myLastSoundTime(0) {
  Reset();
  InitBonusTable();
}

CGameRules::~CGameRules() {
  // Clears the world's rules pointer only while it still points at this object, so a different
  // registered rules object is left in place.
  if (CPhysicsWorld::GetRules() == this) CPhysicsWorld::SetRules(nullptr);
}

void CGameRules::SetOwner(CGorblinTask* owner) {
  myOwner = owner;
  // Registers back with the owner so each side points at the other.
  if (myOwner) myOwner->SetRules(this);
}

void CGameRules::Reset() {
  myKittensLeft = KITTENS_LEFT_AT_START;
  // Each Reset loads these sprites anew through the sprite factory.
  myScoreSign = Load("data/gfx/score_sign.xml");
  myOven = Load("data/gfx/oven.xml");
  myKittenSigns = Load("data/gfx/kitten_signs.xml");
  myKittensLeftSign = Load("data/gfx/kittens_left.xml");
  myScoreCounter.SetPosition(SCORE_POINT);
  myScoreCounter.SetValue(0);
  myTimer.Reset();

  myKittenInPlay = false;
  myLastLeftTime = 0;
  myPlayerTouched = false;
  myPlayerTouchPosition = CVector2<float>(0.0f, 0.0f);
  myKittenPosition = CVector2<float>(0.0f, 0.0f);
  myLastToucher = KITTEN_BODY_INDEX;
  myContactHistory.clear();
  myDamageTotal = 0;
  myLastHitPoints = START_HIT_POINTS;
  mySpinCount = 0;
  myLastSpinTime = 0;
  myLastSoundTime = 0;

  myKittensLeftCounter.SetPosition(KITTENS_LEFT_POINT);
  myKittensLeftCounter.SetValue(KITTENS_LEFT_AT_START);
}

void CGameRules::Tick() {
  // The flag covers only collisions since the last Tick, so a player touch blocks damage scoring
  // just within that step.
  myPlayerTouched = false;
  if (!myKittenInPlay && Now() - myLastLeftTime > KITTEN_PAUSE) NewKitten();
}

void CGameRules::NewKitten() {
  myKittenInPlay = true;
  myLastHitPoints = START_HIT_POINTS;
  myLastToucher = KITTEN_BODY_INDEX;
  mySpinCount = 0;
  myDamageTotal = 0;
  myContactHistory.clear();
  if (myOwner) myOwner->SpawnKitten();
}

void CGameRules::OnCollision(int type, float impulse2, const CVector2<float>& position, int other,
                             float hitPoints) {
  // type is the reporting body's index; a touch between the player and any kitten, either way
  // round, is recorded.
  if ((type == PLAYER_BODY_INDEX && other >= KITTEN_BODY_INDEX) ||
      (type >= KITTEN_BODY_INDEX && other == PLAYER_BODY_INDEX)) {
    myPlayerTouched = true;
    myPlayerTouchPosition = position;
  }

  // Only the body at exactly KITTEN_BODY_INDEX feeds the last toucher and the contact history.
  if (type == KITTEN_BODY_INDEX || other == KITTEN_BODY_INDEX) {
    myLastToucher = type == KITTEN_BODY_INDEX ? other : type;
    myContactHistory.push_back(myLastToucher);
    const types::ticks now = Now();
    // Hard hits by anything but the player play one of several kitten sounds, at most one per
    // SOUND_GAP.
    if (impulse2 > 5000.0f && myLastToucher != PLAYER_BODY_INDEX &&
        now - myLastSoundTime > SOUND_GAP) {
      myLastSoundTime = now;
      const int n = Random(1, 5);
      PlaySoundEffect("data/sfx/kitten_0" + std::to_string(n) + ".wav");
    }
  }

  // Damage scores only for a kitten reporting a hit above 3000 by something other than the player,
  // with no player touch this step; the negated comparison also returns on a NaN impulse.
  if (myPlayerTouched || type < KITTEN_BODY_INDEX || other == PLAYER_BODY_INDEX ||
      !(impulse2 > 3000.0f)) {
    return;
  }
  const int points = DamagePoints(impulse2);
  AddScore(points);
  ShowScorePopup(WorldToScreen(position), PlusPoints(points) + "\n");
  myDamageTotal += points;
  // Hair loss while hit points are not negative, otherwise a big or small hit depending on the
  // points.
  const char* effect = hitPoints >= 0.0f ? "data/gfx/kitten_lose_hair.xml"
                       : points >= 100   ? "data/gfx/kitten_hit_big.xml"
                                         : "data/gfx/kitten_hit_small.xml";
  ShowEffect(effect, WorldToScreen(myKittenPosition));
}

void CGameRules::OnKittenSpin(int index, const CVector2<float>& position, float angularVelocity,
                              float hitPoints) {
  if (index < KITTEN_BODY_INDEX) return;
  // Base points come from the hit-point change since the previous spin report.
  int points = HitPointPoints(myLastHitPoints, hitPoints);
  myLastHitPoints = hitPoints;
  const bool byPlayer = myLastToucher == PLAYER_BODY_INDEX;
  const types::ticks gap = byPlayer ? PLAYER_SPIN_GAP : SPIN_GAP;
  const types::ticks now = Now();

  // A pause longer than SPIN_SERIES_END restarts the series before this spin is judged.
  if (mySpinCount > 0 && now - myLastSpinTime > SPIN_SERIES_END) {
    mySpinCount = 0;
    *GetLogger() << "kitten_spin_count: " << mySpinCount << std::endl;
  }

  if (SpinSpeed(angularVelocity) > 10 && now - myLastSpinTime > gap) {
    myLastSpinTime = now;
    points += byPlayer ? 10 : 5;
    ++mySpinCount;
    // The series multiplies the score: a player spin with base 0 that is the third in its series
    // gives (0 + 10) * 3 = 30.
    points *= mySpinCount;
    const int kind = SpinBonusKind(mySpinCount, myLastToucher);
    if (kind >= 0) {
      AwardBonus(kind, WorldToScreen(myKittenPosition), mySpinCount);
      // The expert bonus restarts the series.
      if (kind == BONUS_EXPERT_SPINNER) mySpinCount = 0;
    }
    *GetLogger() << "kitten_spin_count: " << mySpinCount << std::endl;
  }

  // Reports that earn nothing leave the score and popups untouched.
  if (points < 1) return;
  AddScore(points);
  ShowScorePopup(WorldToScreen(position), PlusPoints(points) + "\n");
  if (hitPoints > 0.0f) ShowEffect("data/gfx/kitten_lose_hair.xml", WorldToScreen(myKittenPosition));
}

void CGameRules::OnKittenGrilled(int) {
  ShowEffect("data/gfx/oven_burning.xml", CVector2<int>(0, 0));
  PlaySoundEffect(BURN_SOUND);
  myLastLeftTime = Now();
  myKittenInPlay = false;
  *GetLogger() << "kitten_damage_bonus: " << myDamageTotal << std::endl;

  // Bonus popups stack down the left of the screen.
  CVector2<int> point(50, 150);
  const CVector2<int> step(0, 25);
  // The grilled kind has 0 table points, so its value is paid: a damage total of 1200 pays 1700.
  AwardBonus(BONUS_GRILLED_KITTEN, point, myDamageTotal + 500);
  point += step;
  if (myDamageTotal > 5000) {
    AwardBonus(BONUS_BASHING, point, 0);
    point += step;
  }
  // Squared distance against the squared threshold.
  const physics::Vec flight = myPlayerTouchPosition - myKittenPosition;
  // Squared lengths avoid a square root; the vector runs from the kitten's last position to where
  // the player last touched it.
  if (physics::DotOf(flight, flight) > LONG_SHOT_DISTANCE * LONG_SHOT_DISTANCE) {
    AwardBonus(BONUS_LONG_SHOT, point, 0);
    point += step;
  }
  const ContactScan scan = ScanContacts(myContactHistory);
  *GetLogger() << "gorb_touch_count: " << scan.playerTouches << std::endl;
  if (scan.oneTouch) {
    AwardBonus(BONUS_ONE_TOUCH, point, 0);
    point += step;
  }
  if (scan.wallBounce) AwardBonus(BONUS_WALL_BOUNCE, point, 0);
  KittenDone();
}

void CGameRules::OnKittenBurned(int) {
  ShowEffect("data/gfx/hellfire.xml",
             CVector2<int>(WorldToScreen(myKittenPosition).x, HELLFIRE_Y));
  PlaySoundEffect(BURN_SOUND);
  myLastLeftTime = Now();
  myKittenInPlay = false;
  KittenDone();
}

void CGameRules::KittenDone() {
  --myKittensLeft;
  // The display stops at zero while the count itself can drop below it.
  if (myKittensLeft >= 0) myKittensLeftCounter.SetValue(myKittensLeft);
}

void CGameRules::OpenOven() {
  // Without a loaded oven sprite no tween is started.
  if (!CGfxResources::IsLoaded(myOven.Get())) return;
  CSpriteTween::Start(new CMoveTweenTarget(myOven.Get(), OVEN_OPEN_POINT.x, OVEN_OPEN_POINT.y), 1000,
                   "", false);
}

void CGameRules::CloseOven() {
  if (!CGfxResources::IsLoaded(myOven.Get())) return;
  CSpriteTween::Start(new CMoveTweenTarget(myOven.Get(), OVEN_SHUT_POINT.x, OVEN_SHUT_POINT.y), 1000,
                   "", false);
}

void CGameRules::AwardBonus(int kind, const CVector2<int>& point, int value) {
  GetLogger()->Debug() << "PlayEffect: " << kind << std::endl;
  const int tablePoints = GetBonusPoints(kind);
  // Table points override the passed value, which counts only when the table gives 0; a bashing
  // bonus pays 2000 whatever value is passed.
  const int points = tablePoints != 0 ? tablePoints : value;
  if (points > 0) {
    AddScore(points);
    ShowScorePopup(point, PlusPoints(points));
  }
  const std::string sign = GetBonusSign(kind);
  if (!sign.empty()) ShowBonusSign(sign);
}

void CGameRules::AddScore(int points) { myScoreCounter.Add(points); }

}  // namespace vorn
