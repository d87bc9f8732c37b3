#ifndef VORN_INPUTDEVICE_CMOUSE_H
#define VORN_INPUTDEVICE_CMOUSE_H

#include <list>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/inputdevice/imouselistener.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

// Half-open hit test: r.x <= x < r.x + r.w and r.y <= y < r.y + r.h, exact
// for every int (no overflow near the limits). An empty side holds no point.
bool IsPointInside(const CRect& r, int x, int y);

// The mouse device: hears the event hub's raw mouse events from its creation
// on and hands them to plain listeners (every event) and area listeners
// (events inside their rectangle, in the order added; an exclusive one hides
// those after it). Remembers the last pointer position, the exclusive
// listener under the pointer and the one that took the last press. Listeners
// are not owned and may remove themselves, or be destroyed, in any call.
class CMouse : public CStaticSingleton<CMouse>, public IRawMouseListener {
 public:
  // Before the first move the position is off the window, so no area
  // listener takes a press.
  static constexpr int NO_POSITION = -1;

  CMouse();
  ~CMouse() override;

  // No duplicate check; a listener is meant to be added once.
  void AddMouseListener(IMouseListener* listener);
  // Erases the first occurrence.
  void RemoveMouseListener(IMouseListener* listener);
  void AddMouseAreaListener(IMouseListener* listener);
  // Erases the first occurrence from the area list and from the plain list,
  // and forgets the listener as hovered, pressed or being called.
  void RemoveMouseAreaListener(IMouseListener* listener);

  int GetX() const { return myX; }
  int GetY() const { return myY; }

  void HideCursor();
  void ShowCursor();

  void OnMouseMove(int x, int y) override;
  void OnMouseButtonDown(int button) override;
  void OnMouseButtonUp(int button) override;

  IMouseListener* GetHovered() const { return myHovered; }
  IMouseListener* GetPressed() const { return myPressed; }

 private:
  CMouse(const CMouse&) = delete;
  CMouse& operator=(const CMouse&) = delete;

  typedef std::list<IMouseListener*> ListenerList;
  typedef std::vector<IMouseListener*> Snapshot;

  static bool Contains(const ListenerList& list, const IMouseListener* listener);
  bool IsInArea(IMouseListener* listener) const;
  void CallPlainListeners(void (IMouseListener::*call)(int), int button);

  ListenerList myAreaListeners;
  ListenerList myListeners;
  IMouseListener* myPressed;
  IMouseListener* myHovered;
  IMouseListener* myCurrent;
  int myX;
  int myY;
};

}  // namespace vorn

#endif
