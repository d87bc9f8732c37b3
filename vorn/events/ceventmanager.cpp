/*
 * Implements the event hub: listener sets for keys, mouse and window events, a serial-numbered
 * list of resize callbacks, and an optional cursor controller that cursor requests are forwarded
 * to. The listener interfaces remove themselves in their destructors, so a destroyed listener is
 * not called afterwards. Window listeners are entered both in the window set and as resize
 * callbacks; OnResize reaches them through the callbacks, and OnActive reaches them through the
 * set.
 */
#include "vorn/events/ceventmanager.h"

namespace vorn {

// GetSingletonPtr creates the hub if it does not exist, so destroying a listener after
// CEventManager::Delete creates a new, empty hub.
IKeyListener::~IKeyListener() { CEventManager::GetSingletonPtr()->RemoveKeyListener(this); }

IRawMouseListener::~IRawMouseListener() {
  CEventManager::GetSingletonPtr()->RemoveMouseListener(this);
}

IWindowListener::~IWindowListener() {
  CEventManager::GetSingletonPtr()->RemoveWindowListener(this);
}

CEventManager::CEventManager()
    : myWindowWidth(0), myWindowHeight(0), myCursor(nullptr), myNextSerial(0) {}

CEventManager::~CEventManager() {}

void CEventManager::AddKeyListener(IKeyListener* listener) { myKeyListeners.insert(listener); }

void CEventManager::RemoveKeyListener(IKeyListener* listener) { myKeyListeners.erase(listener); }

void CEventManager::AddMouseListener(IRawMouseListener* listener) {
  myMouseListeners.insert(listener);
}

void CEventManager::RemoveMouseListener(IRawMouseListener* listener) {
  myMouseListeners.erase(listener);
}

void CEventManager::AddWindowListener(IWindowListener* listener) {
  // Adding the same listener twice makes two resize callbacks, so it gets each resize twice.
  // Removal goes by key, so one RemoveWindowListener drops both.
  AddResizeListener(listener);
  myWindowListeners.insert(listener);
}

void CEventManager::RemoveWindowListener(IWindowListener* listener) {
  RemoveResizeListener(listener);
  myWindowListeners.erase(listener);
}

void CEventManager::RemoveResizeKey(const std::string& key) {
  // The index only advances when nothing was erased, because an erase moves the next entry into
  // slot i.
  for (size_t i = 0; i < myResizeCallbacks.size();) {
    if (myResizeCallbacks[i].key == key) {
      myResizeCallbacks.erase(myResizeCallbacks.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

// Not owned: clear or replace it before the controller is destroyed, or later cursor requests
// reach a dead object.
void CEventManager::SetCursorController(ICursor* cursor) { myCursor = cursor; }

void CEventManager::ClearCursorController() { myCursor = nullptr; }

// Without a controller, this and the other cursor requests are dropped silently.
void CEventManager::ShowCursor() {
  if (myCursor) myCursor->ShowCursor();
}

void CEventManager::HideCursor() {
  if (myCursor) myCursor->HideCursor();
}

void CEventManager::SetCursor(int type) {
  if (myCursor) myCursor->SetCursor(type);
}

void CEventManager::GrabInput(bool on) {
  if (myCursor) myCursor->GrabInput(on);
}

namespace {

// Calls the action on every listener of the set, in set order. It walks a
// copy and skips listeners that were removed meanwhile, so listeners may
// unregister (themselves or others) from inside a call.
template <class L, class Action>
void Dispatch(const std::set<L*>& set, Action action) {
  const std::vector<L*> listeners(set.begin(), set.end());
  for (size_t i = 0; i < listeners.size(); ++i) {
    if (set.count(listeners[i]) != 0) action(listeners[i]);
  }
}

}  // namespace

void CEventManager::OnKeyDown(int key, char ch) {
  Dispatch(myKeyListeners, [=](IKeyListener* listener) {
    // SetChar must come before OnKeyDown so that GetChar inside the call returns this event's
    // character.
    listener->SetChar(ch);
    listener->OnKeyDown(key);
  });
}

void CEventManager::OnKeyUp(int key, char ch) {
  Dispatch(myKeyListeners, [=](IKeyListener* listener) {
    listener->SetChar(ch);
    listener->OnKeyUp(key);
  });
}

void CEventManager::OnMouseMove(int x, int y) {
  Dispatch(myMouseListeners, [=](IRawMouseListener* listener) { listener->OnMouseMove(x, y); });
}

void CEventManager::OnMouseButtonDown(int buttonBit) {
  Dispatch(myMouseListeners,
           [=](IRawMouseListener* listener) { listener->OnMouseButtonDown(buttonBit); });
}

void CEventManager::OnMouseButtonUp(int buttonBit) {
  Dispatch(myMouseListeners,
           [=](IRawMouseListener* listener) { listener->OnMouseButtonUp(buttonBit); });
}

void CEventManager::OnActive(bool gain) {
  Dispatch(myWindowListeners, [=](IWindowListener* listener) { listener->OnActive(gain); });
}

// Callbacks are identified by serial number, so one that was removed (and
// deleted) during the dispatch is never called.
void CEventManager::OnResize(int w, int h) {
  // The size is stored before any callback runs, so a callback that reads GetWindowWidth sees the
  // new value; this also happens when there are no callbacks.
  myWindowWidth = w;
  myWindowHeight = h;
  if (myResizeCallbacks.empty()) return;
  std::vector<unsigned long> serials;
  // Serials are taken first, because callbacks may add or remove entries and so change the vector.
  // A callback added during this dispatch gets a serial not in the snapshot and waits for the next
  // resize.
  for (size_t i = 0; i < myResizeCallbacks.size(); ++i) serials.push_back(myResizeCallbacks[i].serial);
  for (size_t s = 0; s < serials.size(); ++s) {
    IResizeCallback* callback = nullptr;
    // Linear search for each serial, so n callbacks cost up to n squared comparisons. A serial
    // that is no longer found means its callback was removed, and it is skipped.
    for (size_t i = 0; i < myResizeCallbacks.size(); ++i) {
      if (myResizeCallbacks[i].serial == serials[s]) {
        callback = myResizeCallbacks[i].callback.get();
        break;
      }
    }
    if (callback) callback->Call(w, h);
  }
}

}  // namespace vorn
