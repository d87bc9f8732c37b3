/*
 * A slot and its target's CSlotList hold back-pointers to each other, and a slot also points to
 * the signal that owns it. Each destructor unlinks the other side first, so neither one keeps a
 * dangling pointer. When a target dies, its connected slots are freed and the rest are marked so
 * they never call it.
 */
#include "vorn/utils/signalslot/cslot.h"

#include <algorithm>

#include "vorn/utils/signalslot/csignal.h"

namespace vorn {

CSlot::CSlot(const CSlot* prototype)
    : myTargetList(nullptr), mySignal(nullptr), mySavable(false),
      myTargetGone(false) {
  if (prototype == nullptr) return;
  // The event is cloned, so the prototype keeps its own target while the new slot can be rebound.
  if (prototype->myEvent) myEvent.reset(prototype->myEvent->Clone());
  mySavable = prototype->mySavable;
  if (prototype->myTargetList) AttachTo(prototype->myTargetList);
  if (prototype->mySignal) prototype->mySignal->Connect(this);
}

CSlot::~CSlot() {
  myEvent.reset();
  // Unlinks from the list and the signal so that neither one keeps a pointer to freed memory.
  if (myTargetList) myTargetList->Remove(this);
  // Deleted while connected: the signal must not call it again.
  if (mySignal) mySignal->Disown(this);
}

void CSlot::AttachTo(CSlotList* list) {
  if (list) list->Attach(this);
}

void CSlot::Call() {
  if (myEvent && !myTargetGone) myEvent->Call();
}

void CSlot::CallWith(const CAnyContainer& first) {
  if (myEvent && !myTargetGone) myEvent->Call(first);
}

void CSlot::CallWith(const CAnyContainer& first, const CAnyContainer& second) {
  if (myEvent && !myTargetGone) myEvent->Call(first, second);
}

// --- CSlotList -----------------------------------------------------------------

CSlotList::~CSlotList() {
  // Detach everything first, so that deleting the slots below does not
  // come back into this list.
  std::vector<CSlot*> slots;
  slots.swap(mySlots);
  std::vector<CSlot*> connected;
  for (CSlot* slot : slots) {
    if (slot->mySignal) {
      connected.push_back(slot);
      // The slot leaves its signal without being deleted; calling this again for another slot on
      // the same signal finds nothing left to drop.
      slot->mySignal->RemoveByTarget(this);
    }
  }
  for (CSlot* slot : slots) {
    slot->myTargetList = nullptr;
    // Slots that were never connected outlive this list, and this flag stops them from calling the
    // dead target.
    slot->myTargetGone = true;
  }
  // The signals no longer hold them: they are ours to free.
  std::sort(connected.begin(), connected.end());
  // Sorting and removing duplicates ensures each slot is deleted once.
  connected.erase(std::unique(connected.begin(), connected.end()), connected.end());
  for (CSlot* slot : connected) {
    // With both back-pointers cleared, ~CSlot touches neither the signal nor this list.
    slot->mySignal = nullptr;
    delete slot;
  }
}

void CSlotList::Attach(CSlot* slot) {
  if (slot == nullptr) return;
  // A second Attach of the same slot does not add it again but still makes this the slot's list.
  if (std::find(mySlots.begin(), mySlots.end(), slot) == mySlots.end()) mySlots.push_back(slot);
  slot->myTargetList = this;
}

void CSlotList::Remove(CSlot* slot) {
  mySlots.erase(std::remove(mySlots.begin(), mySlots.end(), slot), mySlots.end());
}

void CSlotList::RemoveBySignal(CSignal* signal) {
  std::vector<CSlot*> kept;
  for (CSlot* slot : mySlots) {
    if (slot->mySignal == signal) {
      // The signal that is about to delete this slot must find it detached, so that ~CSlot does
      // not call Remove on this list.
      slot->myTargetList = nullptr;
    } else {
      kept.push_back(slot);
    }
  }
  mySlots.swap(kept);
}

}  // namespace vorn
