#ifndef VORN_EVENTS_CEVENTMANAGER_H
#define VORN_EVENTS_CEVENTMANAGER_H

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/events/cresizecallback.h"
#include "vorn/events/icursor.h"
#include "vorn/events/ikeylistener.h"
#include "vorn/events/irawmouselistener.h"
#include "vorn/events/iwindowlistener.h"

namespace vorn {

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
    entry.callback.reset(new CResizeCallback<T>(target));
    entry.serial = ++myNextSerial;
    myResizeCallbacks.push_back(std::move(entry));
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
    std::unique_ptr<IResizeCallback> callback;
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
