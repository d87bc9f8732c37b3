/*
 * Declares the FLTK window system, which keeps one record per handle in a map and hands out
 * handles upward from myNext. The two static callbacks are given to FLTK, reach the instance
 * through a process-wide pointer, and queue messages through Post.
 */
#ifndef VORN_PLATFORM_FLTKWINDOWSYSTEM_H
#define VORN_PLATFORM_FLTKWINDOWSYSTEM_H

#include <map>
#include <string>

#include "vorn/platform/cmessagequeue.h"
#include "vorn/platform/windowsystem.h"

class Fl_Widget;

namespace vorn {
namespace platform {

// The desktop window system: real X11 windows through FLTK. Unavailable
// (and never touching FLTK) when no display can be opened.
class CFltkWindowSystem : public IWindowSystem {
 public:
  CFltkWindowSystem();
  ~CFltkWindowSystem() override;

  bool IsAvailable() override;
  bool RegisterClass(const CWindowClass& windowClass) override;
  WindowHandle CreateWindow(unsigned int exStyle, const std::string& className, const std::string& text,
                            unsigned int style, int x, int y, int width, int height, WindowHandle parent,
                            int id) override;
  void ShowWindow(WindowHandle window) override;
  FontHandle GetDefaultGuiFont() override { return 1; }
  void SetFont(WindowHandle window, FontHandle font, bool redraw) override;
  void SetWindowText(WindowHandle window, const std::string& text) override;
  int GetWindowTextLength(WindowHandle window) override;
  std::string GetWindowText(WindowHandle window, int maxCount) override;
  bool GetMessage(CWindowMessage& message) override;
  int DispatchMessage(const CWindowMessage& message) override;
  void DestroyWindow(WindowHandle window) override;
  void PostQuitMessage() override { myQueue.PostQuit(); }
  int DefWindowProc(const CWindowMessage& message) override;

 private:
  // One window or control; its widget is deleted when it, or its top-level window, is destroyed.
  struct CEntry {
    Fl_Widget* widget = nullptr;
    // 0 for a top-level window.
    WindowHandle parent = 0;
    std::string className;
    int id = 0;
    // Set for edit boxes, whose text lives in the input's value instead of its label.
    bool input = false;
    // Copied from the class's CLASS_NOCLOSE at creation; OnClose then posts nothing.
    bool noClose = false;
  };

  static void OnButton(Fl_Widget* widget, void* data);
  static void OnClose(Fl_Widget* widget, void* data);
  void Post(WindowHandle window, int type, int id);
  CEntry* Entry(WindowHandle window);

  std::map<WindowHandle, CEntry> myWindows;
  std::map<std::string, CWindowClass> myClasses;
  CMessageQueue myQueue;
  WindowHandle myNext = 1;
  // 1 when a display was opened, 0 when not.
  int myAvailable = -1;  // unknown until asked
};

}  // namespace platform
}  // namespace vorn

#endif
