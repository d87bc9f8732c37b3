#ifndef GORBLIN_GAME_CSCORECOUNTER_H
#define GORBLIN_GAME_CSCORECOUNTER_H

#include "vorn/taskcore/cfakethread.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CSprite;

// A number drawn with the game's numbers font that rolls its shown value
// towards the target every 30 ms, so that scores count up visibly.
class CScoreCounter : public CFakeThread {
 public:
  CScoreCounter();
  ~CScoreCounter() override;

  void SetPosition(const CVector2<int>& point);
  // Shows n at once.
  void SetValue(int n);
  // The display rolls towards the new target.
  void Add(int n);
  void Run() override;

  int GetShown() const { return myShown; }
  int GetTarget() const { return myTarget; }
  CSprite* GetSprite() const { return mySprite.Get(); }

 private:
  void ShowText();

  CSmartPtr<CSprite> mySprite;
  int myShown;
  int myTarget;
};

}  // namespace vorn

#endif
