#ifndef VORN_PLATFORM_MEMORYWINDOWSYSTEM_H
#define VORN_PLATFORM_MEMORYWINDOWSYSTEM_H

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vorn/platform/cmessagequeue.h"
#include "vorn/platform/windowsystem.h"

namespace vorn {
namespace platform {

// A window system without a screen: windows are records that stay readable
// after they are destroyed, and the user is played by steps that run
// whenever the message loop waits with nothing queued. When no step is
// left, the loop ends as if quit had been posted.
class CMemoryWindowSystem : public IWindowSystem {
 public:
  struct CWindow {
    WindowHandle handle = 0;
    WindowHandle parent = 0;
    std::string className;
    std::string text;
    unsigned int exStyle = 0;
    unsigned int style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int id = 0;
    FontHandle font = 0;
    bool shown = false;
    bool destroyed = false;
  };
  typedef std::function<void(CMemoryWindowSystem&)> Step;

  // The user's next action.
  void AddStep(const Step& step) { mySteps.push_back(step); }
  // Clicks the button with this id in the newest open top-level window;
  // false when there is none.
  bool Click(int id);
  // A command message with any id and notification code to that window.
  bool SendCommand(int id, int code);
  // Types into a window: its text becomes `text`.
  void Type(WindowHandle window, const std::string& text) { SetWindowText(window, text); }

  // The newest top-level window of the class (open or not), or null.
  const CWindow* FindTopLevel(const std::string& className) const;
  const CWindow* Find(WindowHandle window) const;
  std::vector<const CWindow*> Children(WindowHandle parent) const;
  int CountTopLevel(const std::string& className) const;
  int CountRegistrations(const std::string& className) const;
  const CWindowClass* FindClass(const std::string& className) const;
  // Messages GetMessage gave out when no step was left.
  int GetUnansweredWaits() const { return myUnanswered; }
  void Reset();

  bool IsAvailable() override { return true; }
  bool RegisterClass(const CWindowClass& windowClass) override;
  WindowHandle CreateWindow(unsigned int exStyle, const std::string& className, const std::string& text,
                            unsigned int style, int x, int y, int width, int height, WindowHandle parent,
                            int id) override;
  void ShowWindow(WindowHandle window) override;
  FontHandle GetDefaultGuiFont() override { return DEFAULT_FONT; }
  void SetFont(WindowHandle window, FontHandle font, bool redraw) override;
  void SetWindowText(WindowHandle window, const std::string& text) override;
  int GetWindowTextLength(WindowHandle window) override;
  std::string GetWindowText(WindowHandle window, int maxCount) override;
  bool GetMessage(CWindowMessage& message) override;
  int DispatchMessage(const CWindowMessage& message) override;
  void DestroyWindow(WindowHandle window) override;
  void PostQuitMessage() override { myQueue.PostQuit(); }
  int DefWindowProc(const CWindowMessage& message) override;

  static constexpr FontHandle DEFAULT_FONT = 7;

 private:
  CWindow* Open(WindowHandle window);
  const CWindow* NewestOpenTopLevel() const;

  std::map<WindowHandle, CWindow> myWindows;
  std::map<std::string, CWindowClass> myClasses;
  std::map<std::string, int> myRegistrations;
  CMessageQueue myQueue;
  std::deque<Step> mySteps;
  WindowHandle myNext = 1;
  int myUnanswered = 0;
};

}  // namespace platform
}  // namespace vorn

#endif
