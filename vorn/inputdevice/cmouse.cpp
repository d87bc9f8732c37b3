/*
 * Hands the event hub's raw mouse events to every plain listener, then to the area listeners whose
 * rectangle holds the pointer, in the order added, until an exclusive one ends the walk. A move
 * stores the position and the exclusive listener under it. A button event tests areas against that
 * stored position, and a press remembers the exclusive listener that took it, so the release still
 * reaches it elsewhere.
 */
#include "vorn/inputdevice/cmouse.h"

#include <algorithm>
#include <cstdint>

namespace vorn {

bool IsPointInside(const CRect& r, int x, int y) {
  // In 64 bits r.x + r.w cannot overflow.
  const int64_t px = x;
  const int64_t py = y;
  // Example: r.x = INT_MAX - 5 and r.w = 10 sum to INT_MAX + 5 in 64 bits, so x = INT_MAX is
  // inside; a width of zero or less holds no x.
  return r.x <= px && px < static_cast<int64_t>(r.x) + r.w && r.y <= py &&
         py < static_cast<int64_t>(r.y) + r.h;
}

// Starts at NO_POSITION and registers with the hub; the destructor unregisters.
CMouse::CMouse()
    : myPressed(nullptr),
      myHovered(nullptr),
      myCurrent(nullptr),
      myX(NO_POSITION),
      myY(NO_POSITION) {
  CEventManager::GetSingletonPtr()->AddMouseListener(this);
}

CMouse::~CMouse() { CEventManager::GetSingletonPtr()->RemoveMouseListener(this); }

bool CMouse::Contains(const ListenerList& list, const IMouseListener* listener) {
  return std::find(list.begin(), list.end(), listener) != list.end();
}

// Uses the position of the last move, since button events carry none.
bool CMouse::IsInArea(IMouseListener* listener) const {
  return IsPointInside(listener->GetRect(), myX, myY);
}

void CMouse::AddMouseListener(IMouseListener* listener) { myListeners.push_back(listener); }

void CMouse::RemoveMouseListener(IMouseListener* listener) {
  ListenerList::iterator i = std::find(myListeners.begin(), myListeners.end(), listener);
  if (i != myListeners.end()) myListeners.erase(i);
}

void CMouse::AddMouseAreaListener(IMouseListener* listener) { myAreaListeners.push_back(listener); }

void CMouse::RemoveMouseAreaListener(IMouseListener* listener) {
  ListenerList::iterator i = std::find(myAreaListeners.begin(), myAreaListeners.end(), listener);
  if (i != myAreaListeners.end()) myAreaListeners.erase(i);
  // Also dropped from the plain list and the remembered pointers, so no later walk or release
  // calls it.
  RemoveMouseListener(listener);
  if (myPressed == listener) myPressed = nullptr;
  if (myHovered == listener) myHovered = nullptr;
  if (myCurrent == listener) myCurrent = nullptr;
}

void CMouse::HideCursor() { CEventManager::GetSingletonPtr()->HideCursor(); }

void CMouse::ShowCursor() { CEventManager::GetSingletonPtr()->ShowCursor(); }

// Every walk goes over a copy of its list, so listeners may add or remove
// listeners while they are called; one removed before its turn is skipped.

void CMouse::OnMouseMove(int x, int y) {
  const Snapshot plain(myListeners.begin(), myListeners.end());
  for (IMouseListener* listener : plain) {
    if (!Contains(myListeners, listener)) continue;
    listener->OnMouseMove(x, y);
    // A plain listener that removed itself ends the whole move: area listeners, hover and position
    // stay as they were.
    if (!Contains(myListeners, listener)) return;
  }

  IMouseListener* found = nullptr;
  const Snapshot areas(myAreaListeners.begin(), myAreaListeners.end());
  for (IMouseListener* listener : areas) {
    if (!Contains(myAreaListeners, listener)) continue;
    if (!IsPointInside(listener->GetRect(), x, y)) continue;
    listener->OnMouseMove(x, y);
    if (!Contains(myAreaListeners, listener)) return;
    // Non-exclusive listeners hear the move but never become hovered; the first exclusive one
    // inside wins.
    if (listener->IsExclusive()) {
      found = listener;
      break;
    }
  }

  // The state is settled before the leave call, which may change it again.
  IMouseListener* left = myHovered != found ? myHovered : nullptr;
  // Example: with A hovered and the pointer moving onto exclusive B, myHovered becomes B, then A
  // hears OnMouseLeave.
  myHovered = found;
  myX = x;
  myY = y;
  if (left != nullptr) left->OnMouseLeave(x, y);
}

void CMouse::CallPlainListeners(void (IMouseListener::*call)(int), int button) {
  const Snapshot plain(myListeners.begin(), myListeners.end());
  for (IMouseListener* listener : plain) {
    if (!Contains(myListeners, listener)) continue;
    // Names the listener being called, so RemoveMouseAreaListener can clear it mid-call.
    myCurrent = listener;
    (listener->*call)(button);
    // A listener that left ends the plain walk; the area walk still runs.
    if (!Contains(myListeners, listener)) break;
  }
  myCurrent = nullptr;
}

void CMouse::OnMouseButtonDown(int button) {
  CallPlainListeners(&IMouseListener::OnMouseButtonDown, button);

  const Snapshot areas(myAreaListeners.begin(), myAreaListeners.end());
  for (IMouseListener* listener : areas) {
    if (!Contains(myAreaListeners, listener) || !IsInArea(listener)) continue;
    myCurrent = listener;
    // Read before the call, which may change what the listener reports.
    const bool exclusive = listener->IsExclusive();
    listener->OnMouseButtonDown(button);
    // A listener that left ends the whole press.
    if (!Contains(myAreaListeners, listener)) {
      myCurrent = nullptr;
      return;
    }
    if (exclusive) {
      // Only an exclusive listener becomes the pressed one; a press none takes keeps the previous
      // myPressed.
      myPressed = listener;
      break;
    }
  }
  myCurrent = nullptr;
}

void CMouse::OnMouseButtonUp(int button) {
  CallPlainListeners(&IMouseListener::OnMouseButtonUp, button);

  // Whether the pressed listener heard the release in the area walk; only if not is it called, and
  // cleared, below.
  bool pressedCalled = false;
  const Snapshot areas(myAreaListeners.begin(), myAreaListeners.end());
  for (IMouseListener* listener : areas) {
    if (!Contains(myAreaListeners, listener) || !IsInArea(listener)) continue;
    if (listener == myPressed) pressedCalled = true;
    listener->OnMouseButtonUp(button);
    if (!Contains(myAreaListeners, listener)) return;
    if (listener->IsExclusive()) break;
  }

  // The listener pressed elsewhere hears the release last and is forgotten.
  if (!pressedCalled && myPressed != nullptr) {
    IMouseListener* pressed = myPressed;
    // Cleared before the call, so a press the call itself causes is kept.
    myPressed = nullptr;
    pressed->OnMouseButtonUp(button);
  }
}

}  // namespace vorn
