#ifndef GORBLIN_GAME_CGAMESCREEN_H
#define GORBLIN_GAME_CGAMESCREEN_H

#include <string>

#include "vorn/inputdevice/imouselistener.h"
#include "vorn/utils/signalslot/cslot.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

class CGorblinTask;
class CSprite;

// The full-screen overlay between games: the title, the help with its
// bubbles, or the game-over picture. A left click moves on.
class CGameScreen : public IMouseListener {
 public:
  enum { STATE_NONE = 0, STATE_IGNORING = 1, STATE_WAITING = 2, STATE_TITLE = 3 };

  explicit CGameScreen(CGorblinTask* owner);
  ~CGameScreen() override;

  void ShowTitle();
  void ShowHelp();
  void BeginGame();
  void ShowGameOver();

  void OnMouseMove(int, int) override {}
  void OnMouseLeave(int, int) override {}
  void OnMouseButtonDown(int button) override;
  void OnMouseButtonUp(int) override {}
  bool IsExclusive() override { return false; }
  CRect GetRect() override { return CRect(); }
  int GetZ() override { return 0; }

  int GetState() const { return myState; }
  CSprite* GetPicture() const { return myPicture.Get(); }
  CSprite* GetBubbles() const { return myBubbles.Get(); }
  // So that the screen can be a signal target.
  CSlotList& GetSlotList() { return mySlotList; }

 private:
  CGorblinTask* myGorblinTask;
  int myState;
  CSmartPtr<CSprite> myPicture;
  CSmartPtr<CSprite> myBubbles;
  std::string myGameOverFile;
  CSlotList mySlotList;
};

}  // namespace vorn

#endif
