#ifndef VORN_PLATFORM_WINDOWSYSTEM_H
#define VORN_PLATFORM_WINDOWSYSTEM_H

// A small native user-interface layer for plain dialogs: a top-level window
// of a registered class holding static texts, edit boxes and buttons at
// absolute positions, and a message loop. Button clicks arrive as command
// messages to the top-level window's procedure. GetWindowSystem gives the
// desktop implementation; tests install an in-memory one.

#include <climits>
#include <string>

namespace vorn {
namespace platform {

typedef int WindowHandle;  // 0: no window
typedef int FontHandle;

// Class styles.
const unsigned int CLASS_NOCLOSE = 0x1;  // no close box; closing is ignored
const unsigned int CLASS_HREDRAW = 0x2;
const unsigned int CLASS_VREDRAW = 0x4;

// Window styles. The low byte is left to the caller's own bits.
const unsigned int STYLE_CAPTION = 0x100;
const unsigned int STYLE_SYSMENU = 0x200;
const unsigned int STYLE_CHILD = 0x400;
const unsigned int STYLE_VISIBLE = 0x800;
const unsigned int STYLE_MULTILINE = 0x1000;   // edit: several lines
const unsigned int STYLE_WANTRETURN = 0x2000;  // edit: Enter makes a line
const unsigned int STYLE_AUTOVSCROLL = 0x4000;
const unsigned int STYLE_AUTOHSCROLL = 0x8000;

// Extended styles.
const unsigned int EXSTYLE_TRANSPARENT = 0x1;
const unsigned int EXSTYLE_STATICEDGE = 0x2;
const unsigned int EXSTYLE_CLIENTEDGE = 0x4;

// Lets the system place a top-level window.
const int DEFAULT_POSITION = INT_MIN;

// Cursor and background of a class.
const int CURSOR_ARROW = 1;
const int BACKGROUND_WINDOW = 5;

enum MessageType {
  MESSAGE_CREATE = 1,
  MESSAGE_SIZE,
  MESSAGE_COMMAND,  // id: the control's id; code 0 for a click
  MESSAGE_CLOSE,
  MESSAGE_OTHER
};

struct CWindowMessage {
  WindowHandle window = 0;
  int type = MESSAGE_OTHER;
  int id = 0;
  int code = 0;
};

class IWindowSystem;
typedef int (*WindowProcedure)(IWindowSystem& system, const CWindowMessage& message);

struct CWindowClass {
  std::string name;
  unsigned int styles = 0;
  WindowProcedure procedure = nullptr;
  int cursor = 0;
  int background = 0;
};

class IWindowSystem {
 public:
  virtual ~IWindowSystem() {}

  // False when no window can be shown (no display).
  virtual bool IsAvailable() = 0;
  // Registering a class again replaces it.
  virtual bool RegisterClass(const CWindowClass& windowClass) = 0;
  // A top-level window of a registered class (parent 0), or a control of
  // the classes "static", "edit" or "button" inside parent; 0 on failure.
  virtual WindowHandle CreateWindow(unsigned int exStyle, const std::string& className,
                                    const std::string& text, unsigned int style, int x, int y,
                                    int width, int height, WindowHandle parent, int id) = 0;
  virtual void ShowWindow(WindowHandle window) = 0;
  virtual FontHandle GetDefaultGuiFont() = 0;
  virtual void SetFont(WindowHandle window, FontHandle font, bool redraw) = 0;
  virtual void SetWindowText(WindowHandle window, const std::string& text) = 0;
  virtual int GetWindowTextLength(WindowHandle window) = 0;
  // At most maxCount characters.
  virtual std::string GetWindowText(WindowHandle window, int maxCount) = 0;
  // Waits for the next message; false for the quit message (or when no
  // message can come any more).
  virtual bool GetMessage(CWindowMessage& message) = 0;
  virtual void TranslateMessage(const CWindowMessage&) {}
  // Calls the procedure of the message's window class.
  virtual int DispatchMessage(const CWindowMessage& message) = 0;
  // Destroys the window and its controls.
  virtual void DestroyWindow(WindowHandle window) = 0;
  virtual void PostQuitMessage() = 0;
  virtual int DefWindowProc(const CWindowMessage& message) = 0;
};

// The window system dialogs use: the one installed, else the desktop one.
IWindowSystem* GetWindowSystem();
// Installs a window system (not owned); null goes back to the desktop one.
void SetWindowSystem(IWindowSystem* system);

}  // namespace platform
}  // namespace vorn

#endif
