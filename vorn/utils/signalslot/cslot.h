#ifndef VORN_UTILS_SIGNALSLOT_CSLOT_H
#define VORN_UTILS_SIGNALSLOT_CSLOT_H

#include <memory>
#include <vector>

#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/signalslot/cgenericevent.h"
#include "vorn/utils/signalslot/cssclassinfo.h"

namespace vorn {

class CSignal;
class CSlotList;

// One connection end: calls a member function of a target object (or a
// free function). A slot target offers its CSlotList through
//   CSlotList& GetSlotList();
// and a slot made for a target is attached to that list. Once connected, a
// slot belongs to its signal.
class CSlot {
 public:
  template <class T, class C, class R>
  CSlot(T* target, R (C::*function)()) {
    Init(new CGenericEvent0<T, R>(target, function), target);
  }
  template <class T, class C, class R, class A1>
  CSlot(T* target, R (C::*function)(A1)) {
    Init(new CGenericEvent1<T, R, A1>(target, function), target);
  }
  template <class T, class C, class R, class A1, class A2>
  CSlot(T* target, R (C::*function)(A1, A2)) {
    Init(new CGenericEvent2<T, R, A1, A2>(target, function), target);
  }
  // A free function of two arguments; never saved.
  template <class R, class A1, class A2>
  explicit CSlot(R (*function)(A1, A2))
      : myEvent(new CSGenericEvent2<R, A1, A2>(function)), myTargetList(nullptr), mySignal(nullptr),
        mySavable(false), myTargetGone(false) {}
  // A copy of a prototype: a clone of its event, unattached and unconnected
  // unless the prototype was.
  explicit CSlot(const CSlot* prototype);

  ~CSlot();

  // Does nothing once the target has died.
  void Call();
  template <class A1>
  void Call(const A1& first) {
    CallWith(CAnyContainer(first));
  }
  template <class A1, class A2>
  void Call(const A1& first, const A2& second) {
    CallWith(CAnyContainer(first), CAnyContainer(second));
  }
  void CallWith(const CAnyContainer& first);
  void CallWith(const CAnyContainer& first, const CAnyContainer& second);

  IGenericEvent* GetEvent() const { return myEvent.get(); }
  // The slot list of the target the slot is bound to; null when unbound.
  CSlotList* GetTargetList() const { return myTargetList; }
  CSignal* GetSignal() const { return mySignal; }
  bool IsSavable() const { return mySavable; }

 private:
  friend class CSignal;
  friend class CSlotList;

  CSlot(const CSlot&) = delete;
  CSlot& operator=(const CSlot&) = delete;

  template <class T>
  void Init(IGenericEvent* event, T* target) {
    myEvent.reset(event);
    myTargetList = nullptr;
    mySignal = nullptr;
    mySavable = CSSClassInfo<T>::GetSingletonPtr()->mySavable;
    myTargetGone = false;
    if (target) AttachTo(&target->GetSlotList());
  }
  void AttachTo(CSlotList* list);

  std::unique_ptr<IGenericEvent> myEvent;
  CSlotList* myTargetList;
  CSignal* mySignal;
  bool mySavable;
  bool myTargetGone;
};

// The slots bound to one target object (not owned). When the target dies,
// its connected slots are taken off their signals and deleted; slots that
// were never connected stay with whoever holds them but will not call the
// dead target.
class CSlotList {
 public:
  CSlotList() {}
  // A copy of a target starts without slots.
  CSlotList(const CSlotList&) {}
  CSlotList& operator=(const CSlotList&) { return *this; }
  ~CSlotList();

  // Appends the slot (once) and makes this its target list.
  void Attach(CSlot* slot);
  // Every entry equal to slot.
  void Remove(CSlot* slot);
  // Every slot connected to signal.
  void RemoveBySignal(CSignal* signal);

  int GetSlotCount() const { return static_cast<int>(mySlots.size()); }

 private:
  std::vector<CSlot*> mySlots;
};

}  // namespace vorn

#endif
