#ifndef VORN_TASKS_TASK_DEBUG_CCONSOLEWINDOW_H
#define VORN_TASKS_TASK_DEBUG_CCONSOLEWINDOW_H

#include <string>
#include <vector>

#include "vorn/utils/signalslot/cslot.h"

namespace vorn {

namespace ui {
class CTextInputWidget;
class CWindowWidget;
}  // namespace ui

// The in-game console window: the log shown by a console widget above a
// text input, and the history of the lines typed into it. The window lives
// in the desktop tree, which owns it; this object deletes it on Toggle and
// hears when the tree deletes it. Typed lines are not run inside the text
// input's signal (a line may delete the very widgets that emit it): they
// wait until the owner takes them with TakeTypedLines.
class CConsoleWindow {
 public:
  CConsoleWindow();
  virtual ~CConsoleWindow();

  void Create();
  // Deletes the window when it is open, builds it otherwise.
  void Toggle();

  void OnEnter();
  void OnHistoryBack();
  void OnHistoryForward();

  // The lines typed since the last call, oldest first; for the basic
  // console with echo on.
  std::vector<std::string> TakeTypedLines();

  // The window is going (called by the window itself).
  void ForgetWindow();

  ui::CWindowWidget* GetWindow() const { return myWindow; }
  ui::CTextInputWidget* GetTextInput() const { return myTextInput; }
  const std::vector<std::string>& GetHistory() const { return myHistory; }
  int GetHistoryPosition() const { return myHistoryPosition; }
  CSlotList& GetSlotList() { return mySlotList; }

 private:
  CConsoleWindow(const CConsoleWindow&) = delete;
  CConsoleWindow& operator=(const CConsoleWindow&) = delete;

  void ShowHistoryEntry();

  CSlotList mySlotList;
  ui::CWindowWidget* myWindow;
  ui::CTextInputWidget* myTextInput;
  std::vector<std::string> myHistory;
  int myHistoryPosition;
  std::vector<std::string> myTypedLines;
};

}  // namespace vorn

#endif
