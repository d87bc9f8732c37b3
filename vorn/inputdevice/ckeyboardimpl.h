#ifndef VORN_INPUTDEVICE_CKEYBOARDIMPL_H
#define VORN_INPUTDEVICE_CKEYBOARDIMPL_H

#include <cstddef>
#include <deque>
#include <list>
#include <vector>

#include "vorn/inputdevice/ikeyboardevent.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/utils/containers/map/cmaphelpersorted.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

// A bound event as the bindings table holds it: shared, ordered by priority.
class CBoundKeyEvent {
 public:
  CBoundKeyEvent() {}
  explicit CBoundKeyEvent(const CSmartPtr<IKeyboardEvent>& event) : myEvent(event) {}

  bool operator<(const CBoundKeyEvent& other) const {
    return myEvent->GetPriority() < other.myEvent->GetPriority();
  }
  bool operator==(const CBoundKeyEvent& other) const { return myEvent == other.myEvent; }

  IKeyboardEvent* Get() const { return myEvent.Get(); }

 private:
  CSmartPtr<IKeyboardEvent> myEvent;
};

// The keyboard's working part: queues the hub's keys as they arrive and, on
// Update, keeps the key states and offers each key to its bound events and
// to the constant listeners in priority order. The console lines one key
// press runs share one console budget (cconsolebudget.h).
class CKeyboardImpl : public IKeyListener {
 public:
  typedef CMapHelperSorted<int, CBoundKeyEvent> BindingMap;

  CKeyboardImpl();
  ~CKeyboardImpl() override;

  void OnKeyDown(int key) override;
  void OnKeyUp(int key) override;

  // Processes every queued key-down, then every queued key-up.
  void Update();

  // Null events and listeners are ignored.
  void BindKeyEvent(int key, const CSmartPtr<IKeyboardEvent>& event, int priority);
  void BindComboEvent(const std::vector<int>& keys, const CSmartPtr<IKeyboardEvent>& event,
                      int priority);
  // Not owned; kept in priority order, equal priorities in the order added.
  void AddConstantListener(IKeyboardEvent* listener, int priority);
  // Erases the first occurrence.
  void RemoveConstantListener(IKeyboardEvent* listener);

  // Whether the key is down; false for codes outside the table.
  bool IsKeyDown(int key) const;
  const unsigned char* GetKeyStates() const { return myKeyStates; }
  // Entries in the bindings table; a combination counts once per key.
  std::size_t GetBindingCount() const { return myBindingCount; }

 private:
  CKeyboardImpl(const CKeyboardImpl&) = delete;
  CKeyboardImpl& operator=(const CKeyboardImpl&) = delete;

  void Deliver(int key, bool down);
  // Offers the key; true when the listener stopped its delivery.
  static bool Offer(IKeyboardEvent* listener, int key, bool down);
  bool IsConstantListener(const IKeyboardEvent* listener) const;
  // False, with an error line, when the bindings cannot take that many
  // more entries.
  bool HasRoomFor(std::size_t entries);

  std::deque<int> myKeyDowns;
  std::deque<int> myKeyUps;
  unsigned char myKeyStates[KEY_CODE_COUNT];
  BindingMap myBindings;
  std::size_t myBindingCount;
  bool myLimitReported;  // the limit was reported during this update
  std::list<IKeyboardEvent*> myConstantListeners;
};

}  // namespace vorn

#endif
