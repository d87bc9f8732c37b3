#ifndef VORN_TASKS_TASK_SDL_CEVENTMANAGER_H
#define VORN_TASKS_TASK_SDL_CEVENTMANAGER_H

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

// Mouse buttons travel as single bits.
enum {
  MOUSE_BUTTON_LEFT = 1,
  MOUSE_BUTTON_MIDDLE = 2,
  MOUSE_BUTTON_RIGHT = 4,
  MOUSE_BUTTON_WHEELUP = 8,
  MOUSE_BUTTON_WHEELDOWN = 16
};

// Cursor pictures known to every ICursor.
enum {
  CURSOR_NONE = 0,
  CURSOR_ARROW = 1,
  CURSOR_CROSS = 2,
  CURSOR_TEXT = 3,
  CURSOR_HAND = 4,
  CURSOR_BUSY = 5,
  CURSOR_RESIZE_HORIZONTAL = 6,
  CURSOR_RESIZE_VERTICAL = 7,
  CURSOR_RESIZE_DIAGONAL1 = 8,
  CURSOR_RESIZE_DIAGONAL2 = 9
};

// Receives keys (SDL 1.2 key symbols). The character of the event being
// delivered is readable through GetChar during the call. Registering is an
// explicit call; the destructor unregisters.
class IKeyListener {
 public:
  IKeyListener() : myChar(0) {}
  virtual ~IKeyListener();
  virtual void OnKeyDown(int key) = 0;
  virtual void OnKeyUp(int key) = 0;
  virtual void SetChar(char ch) { myChar = ch; }
  virtual char GetChar() { return myChar; }

 private:
  char myChar;
};

// Receives window-pixel mouse positions and button bits.
class IRawMouseListener {
 public:
  virtual ~IRawMouseListener();
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnMouseButtonDown(int buttonBit) = 0;
  virtual void OnMouseButtonUp(int buttonBit) = 0;
};

// Receives window size changes and input focus changes.
class IWindowListener {
 public:
  virtual ~IWindowListener();
  virtual void OnResize(int w, int h) = 0;
  virtual void OnActive(bool gain) = 0;
};

// Carries out cursor requests (the SDL event task while it runs).
class ICursor {
 public:
  virtual ~ICursor() {}
  virtual void ShowCursor() = 0;
  virtual void HideCursor() = 0;
  virtual void SetCursor(int type) = 0;
  virtual void GrabInput(bool on) = 0;
};

class IResizeCallback {
 public:
  virtual ~IResizeCallback() {}
  virtual void Call(int w, int h) = 0;
};

// Forwards a resize to its target (not owned). By default the target's
// OnResize(w, h) is called; other targets specialise Call.
template <class T>
class CResizeCallback : public IResizeCallback {
 public:
  explicit CResizeCallback(T* target) : myTarget(target) {}
  void Call(int w, int h) override { myTarget->OnResize(w, h); }

 private:
  T* myTarget;
};

// A rectangle target takes the new size as its width and height.
template <>
inline void CResizeCallback<CRect>::Call(int w, int h) {
  myTarget->w = w;
  myTarget->h = h;
}

// The hub of input and window events: producers call the dispatch
// operations, listeners registered here receive them. Listeners are held
// once each and called in address order; resize callbacks in registration
// order. Removing listeners or callbacks during a dispatch is safe.
class CEventManager : public CStaticSingleton<CEventManager> {
 public:
  CEventManager();
  virtual ~CEventManager();

  void AddKeyListener(IKeyListener* listener);
  void RemoveKeyListener(IKeyListener* listener);
  void AddMouseListener(IRawMouseListener* listener);
  void RemoveMouseListener(IRawMouseListener* listener);
  // Also enters the listener as a resize callback (once per call).
  void AddWindowListener(IWindowListener* listener);
  void RemoveWindowListener(IWindowListener* listener);

  template <class T>
  void AddResizeListener(T* target) {
    Entry entry;
    entry.key = KeyOf(target);
    entry.callback = new CResizeCallback<T>(target);
    entry.serial = ++myNextSerial;
    myResizeCallbacks.push_back(entry);
  }
  // Removes every callback registered for the target.
  template <class T>
  void RemoveResizeListener(T* target) {
    RemoveResizeKey(KeyOf(target));
  }

  void SetCursorController(ICursor* cursor);
  void ClearCursorController();
  ICursor* GetCursorController() const { return myCursor; }
  void ShowCursor();
  void HideCursor();
  void SetCursor(int type);
  void GrabInput(bool on);

  void OnKeyDown(int key, char ch);
  void OnKeyUp(int key, char ch);
  void OnMouseMove(int x, int y);
  void OnMouseButtonDown(int buttonBit);
  void OnMouseButtonUp(int buttonBit);
  void OnActive(bool gain);
  void OnResize(int w, int h);

  int GetWindowWidth() const { return myWindowWidth; }
  int GetWindowHeight() const { return myWindowHeight; }

 private:
  CEventManager(const CEventManager&) = delete;
  CEventManager& operator=(const CEventManager&) = delete;

  struct Entry {
    std::string key;
    IResizeCallback* callback;
    unsigned long serial;
  };

  template <class T>
  static std::string KeyOf(T* target) {
    std::ostringstream s;
    s << static_cast<const void*>(target);
    return s.str();
  }
  void RemoveResizeKey(const std::string& key);

  std::vector<Entry> myResizeCallbacks;
  int myWindowWidth;
  int myWindowHeight;
  std::set<IWindowListener*> myWindowListeners;
  std::set<IKeyListener*> myKeyListeners;
  std::set<IRawMouseListener*> myMouseListeners;
  ICursor* myCursor;
  unsigned long myNextSerial;
};

}  // namespace vorn

#endif
