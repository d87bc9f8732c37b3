#ifndef GORBLIN_GAME_CGAMERULES_H
#define GORBLIN_GAME_CGAMERULES_H

#include <string>
#include <vector>

#include "gorblin/game/cscorecounter.h"
#include "gorblin/physics/iphysicsrules.h"
#include "vorn/types.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/timer/ctimer.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CGorblinTask;
class CSprite;

// The game itself: spawns the kittens one after another, scores hits, spins
// and the end of every kitten, shows popups, signs and effects, plays the
// kitten sounds and counts the kittens left.
class CGameRules : public IPhysicsRules {
 public:
  // The kittens-left counter's start: the kittens still to come after the
  // first, so a game has one more. It is over when the counter falls below 0.
  static const int KITTENS_LEFT_AT_START = 10;
  // A kitten grilled farther than this from where the player last touched it
  // (world units) earns the long-shot bonus.
  static constexpr float LONG_SHOT_DISTANCE = 50.0f;

  CGameRules();
  ~CGameRules() override;

  // Also makes these rules the world's receiver of kitten exits.
  void SetOwner(CGorblinTask* owner);
  void Reset();
  // Every 100 ms of game time.
  void Tick();
  bool IsGameOver() const { return myKittensLeft < 0; }

  // Once for each body of every impulse.
  void OnCollision(int type, float impulse2, const CVector2<float>& position, int other,
                   float hitPoints);
  void OnKittenSpin(int index, const CVector2<float>& position, float angularVelocity,
                    float hitPoints);
  void SetKittenPosition(const CVector2<float>& position) { myKittenPosition = position; }

  void OpenOven() override;
  void CloseOven() override;
  void OnKittenGrilled(int index) override;
  void OnKittenBurned(int index) override;

  void NewKitten();
  void KittenDone();
  void AwardBonus(int kind, const CVector2<int>& point, int value);
  void AddScore(int points);

  int GetKittensLeft() const { return myKittensLeft; }
  bool IsKittenInPlay() const { return myKittenInPlay; }
  int GetLastToucher() const { return myLastToucher; }
  int GetDamageTotal() const { return myDamageTotal; }
  int GetSpinCount() const { return mySpinCount; }
  bool HasPlayerTouched() const { return myPlayerTouched; }
  const std::vector<int>& GetContactHistory() const { return myContactHistory; }
  const CScoreCounter& GetScoreCounter() const { return myScoreCounter; }
  const CScoreCounter& GetKittensLeftCounter() const { return myKittensLeftCounter; }
  CSprite* GetOven() const { return myOven.Get(); }
  // The rules timer: game time since Reset, standing still without focus.
  types::ticks Now() const { return myTimer.GetTime(); }

 private:
  CGorblinTask* myOwner;
  CScoreCounter myScoreCounter;
  CSmartPtr<CSprite> myScoreSign;
  CSmartPtr<CSprite> myKittensLeftSign;
  CScoreCounter myKittensLeftCounter;
  CSmartPtr<CSprite> myKittenSigns;
  CSmartPtr<CSprite> myOven;
  CTimer myTimer;

  int myKittensLeft;
  bool myKittenInPlay;
  types::ticks myLastLeftTime;
  bool myPlayerTouched;
  CVector2<float> myPlayerTouchPosition;
  CVector2<float> myKittenPosition;
  int myLastToucher;
  std::vector<int> myContactHistory;
  int myDamageTotal;
  float myLastHitPoints;
  int mySpinCount;
  types::ticks myLastSpinTime;
  types::ticks myLastSoundTime;
};

}  // namespace vorn

#endif
