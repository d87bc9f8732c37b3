/*
 * Runs the debug task. Init builds the command table and a draggable FPS display. Each Update
 * closes the console when its window asks, executes the typed lines, refreshes the FPS text once
 * per interval and steps the input recorder or player. While that step runs, changes to the
 * recorder are held back through the busy, retired and pending fields and are applied after it
 * returns.
 */
#include "vorn/tasks/task_debug/ctaskdebug.h"

#include <vector>

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/gfx/gfx.h"
#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/cinputrecorder.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/task_debug/cconsolewindow.h"
#include "vorn/tasks/task_debug/cdebugcommands.h"
#include "vorn/tasks/task_debug/cdraggablesprite.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskDebug> theDebugTaskRegistrar("debug");
}  // namespace

CTaskDebug::CTaskDebug()
    : myFpsText(nullptr), myLastFpsTime(0), myFrames(0), myRecorderBusy(false), myRecorderRetired(false), myPendingKind(REPLACE_NONE) {}

CTaskDebug::~CTaskDebug() { DeleteAll(); }

bool CTaskDebug::Init() {
  // Init may run again on a live task, so whatever an earlier Init made is dropped first.
  DeleteAll();
  myCommands.reset(new CTaskCommands(*this, DebugCommands()));

  CFont* font = new CFont;
  CSystemFontLoader loader(font, "");
  CSprite* backdrop = new CSprite(Gfx::NewBuffer(125, 25, COLOR_KEY));
  backdrop->SetAlpha(128);
  backdrop->SetZ(-5);
  myFpsText = new CTextSprite(font, 75, 20, backdrop);
  myFpsText->SetZ(-6);
  myFpsText->SetParent(CScreenLayer::GetSingletonPtr());
  myFpsDisplay.reset(new CDraggableSprite(myFpsText));
  myLastFpsTime = myTimer.GetTime();
  myFrames = 0;
  return true;
}

void CTaskDebug::Update() {
  if (myConsoleWindow != nullptr && myConsoleWindow->GetWindow() != nullptr &&
      myConsoleWindow->GetWindow()->IsCloseRequested())
    myConsoleWindow->Toggle();
  RunTypedLines();
  // A typed line may have ended the task, and then the FPS and recording steps are skipped.
  if (IsDead()) return;

  ++myFrames;
  const types::ticks now = myTimer.GetTime();
  // Example: 60 updates within 1000 ticks show "Fps: 60", and counting restarts from the current
  // time.
  if (now - myLastFpsTime >= FPS_INTERVAL) {
    if (myFpsText != nullptr) myFpsText->SetText("Fps: " + std::to_string(myFrames));
    myFrames = 0;
    myLastFpsTime = now;
  }
  UpdateRecording();
}

// A line may do anything, even end this task: each one is checked for that.
void CTaskDebug::RunTypedLines() {
  if (myConsoleWindow == nullptr) return;
  // The lines are taken into a local copy, so executing one cannot change the list being walked.
  const std::vector<std::string> lines = myConsoleWindow->TakeTypedLines();
  CAppConsole* basic = CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  for (const std::string& line : lines) {
    if (IsDead()) return;
    basic->Execute(line, true);
  }
}

void CTaskDebug::UpdateRecording() {
  if (myRecorder == nullptr) return;
  // While the flag is set, ReplaceRecording and DeleteAll defer their changes instead of freeing
  // the object whose Update is still on the stack.
  myRecorderBusy = true;
  myRecorder->Update();
  myRecorderBusy = false;
  if (myRecorderRetired) {
    myRecorderRetired = false;
    myRecorder.reset();
  }
  if (myPendingKind != REPLACE_NONE) {
    // The request is copied and cleared before it is applied, and the busy flag is off by now, so
    // ReplaceRecording acts at once.
    const int kind = myPendingKind;
    myPendingKind = REPLACE_NONE;
    ReplaceRecording(kind, myPendingFile);
  }
}

void CTaskDebug::Exit() {
  DeleteAll();
}

bool CTaskDebug::ExecuteCommand(const std::string& line) { return ForwardTaskCommand(myCommands.get(), line); }

void CTaskDebug::ToggleConsole() {
  if (myConsoleWindow == nullptr) myConsoleWindow.reset(new CConsoleWindow);
  myConsoleWindow->Toggle();
}

void CTaskDebug::StartRecording(const std::string& fileName) {
  ReplaceRecording(REPLACE_RECORDING, fileName);
}

void CTaskDebug::StartPlayback(const std::string& fileName) {
  ReplaceRecording(REPLACE_PLAYBACK, fileName);
}

// The old one goes first, so that a player gives the clock back before a
// new one takes it.
void CTaskDebug::ReplaceRecording(int kind, const std::string& fileName) {
  if (myRecorderBusy) {
    myPendingKind = kind;
    myPendingFile = fileName;
    return;
  }
  // Example: asking for playback while recording first destroys the recorder, then opens a player
  // on the given file.
  myRecorder.reset();
  if (kind == REPLACE_RECORDING)
    myRecorder.reset(new CInputRecorder(fileName));
  else
    myRecorder.reset(new CInputPlayer(fileName));
}

void CTaskDebug::DeleteAll() {
  myConsoleWindow.reset();
  myFpsDisplay.reset();  // with the FPS text, its font and its backdrop
  myFpsText = nullptr;
  myCommands.reset();
  myPendingKind = REPLACE_NONE;
  // When DeleteAll is reached from a replayed event inside the recorder's Update, the recorder is
  // only marked. UpdateRecording frees it once that Update has returned.
  if (myRecorderBusy) {
    myRecorderRetired = true;
  } else {
    myRecorder.reset();
  }
}

}  // namespace vorn
