/*
 * Runs the between-games overlay as a small state machine. ShowTitle loads the title and starts
 * listening to the mouse. A left click on the title moves to help, and a left click on help or
 * game over calls BeginGame, which stops listening and hands control to the owning task.
 */
#include "gorblin/game/cgamescreen.h"

#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/cgorblintask.h"
#include "vorn/gfx/csprite.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {
const int LEFT_BUTTON = 1;
}  // namespace

CGameScreen::CGameScreen(CGorblinTask* owner)
    : myGorblinTask(owner), myState(STATE_NONE), myGameOverFile("data/gfx/gameover.xml") {}

// The listener base takes the screen out of the mouse device.
CGameScreen::~CGameScreen() {}

void CGameScreen::ShowTitle() {
  myPicture = CGfxResources::LoadSprite("data/gfx/title_screen.xml");
  myState = STATE_TITLE;
  CMouse::GetSingletonPtr()->AddMouseListener(this);
}

// The listener that ShowTitle added stays registered, so the next click reaches OnMouseButtonDown
// in STATE_WAITING.
void CGameScreen::ShowHelp() {
  myPicture.Release();
  myPicture = CGfxResources::LoadSprite("data/gfx/help_screen.xml");
  myState = STATE_WAITING;
  myBubbles = CGfxResources::LoadSprite("data/gfx/help_bubbles.xml");
}

void CGameScreen::ShowGameOver() {
  *GetLogger() << "Gameover" << std::endl;
  myState = STATE_WAITING;
  myPicture = CGfxResources::LoadSprite(myGameOverFile);
  CMouse::GetSingletonPtr()->AddMouseListener(this);
}

void CGameScreen::OnMouseButtonDown(int button) {
  // Other buttons do nothing, and so does any click while ignoring.
  if (button != LEFT_BUTTON || myState == STATE_IGNORING) return;
  if (myState == STATE_TITLE) {
    ShowHelp();
  } else if (myState == STATE_WAITING) {
    BeginGame();
  }
}

void CGameScreen::BeginGame() {
  CMouse::GetSingletonPtr()->RemoveMouseListener(this);
  // Deletes this screen: nothing of it may be touched after the call.
  myGorblinTask->StartGame();
}

}  // namespace vorn
