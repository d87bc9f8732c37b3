#ifndef VORN_TASKS_TASK_DEBUG_CTASKDEBUG_H
#define VORN_TASKS_TASK_DEBUG_CTASKDEBUG_H

#include <memory>
#include <string>

#include "vorn/taskcore/ctask.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

class CConsoleWindow;
class CDraggableSprite;
class CTaskCommands;
class CTextSprite;
class IInputRecording;

// Task type "debug": the in-game console window, a draggable
// frames-per-second display, the assertion-dialog switch and mouse input
// recording and playback, with the commands "ToggleConsole", "BanAsserts",
// "RecordInput" and "PlaybackInput" (see cdebugcommands.h).
class CTaskDebug : public CTask {
 public:
  static constexpr types::ticks FPS_INTERVAL = 1000;

  CTaskDebug();
  ~CTaskDebug() override;

  bool Init() override;
  using CTask::Init;
  void Update() override;
  void Exit() override;
  bool ExecuteCommand(const std::string& line) override;

  void ToggleConsole();
  // Replace the running recorder or player.
  void StartRecording(const std::string& fileName);
  void StartPlayback(const std::string& fileName);

  CConsoleWindow* GetConsoleWindow() const { return myConsoleWindow.get(); }
  CTextSprite* GetFpsText() const { return myFpsText; }
  CDraggableSprite* GetFpsDisplay() const { return myFpsDisplay.get(); }
  IInputRecording* GetRecording() const { return myRecorder.get(); }

 private:
  enum { REPLACE_NONE, REPLACE_RECORDING, REPLACE_PLAYBACK };

  void RunTypedLines();
  void UpdateRecording();
  void ReplaceRecording(int kind, const std::string& fileName);
  void DeleteAll();

  std::unique_ptr<CTaskCommands> myCommands;
  std::unique_ptr<CConsoleWindow> myConsoleWindow;
  CTextSprite* myFpsText;  // owned by the FPS display
  std::unique_ptr<CDraggableSprite> myFpsDisplay;
  types::ticks myLastFpsTime;
  types::uint32 myFrames;
  std::unique_ptr<IInputRecording> myRecorder;
  CTimer myTimer;

  // A replayed event may start another recording or end the task while the
  // player runs: the change waits until the player's update has returned.
  bool myRecorderBusy;
  bool myRecorderRetired;
  int myPendingKind;
  std::string myPendingFile;
};

}  // namespace vorn

#endif
