/*
 * A signal owns the slots connected to it and calls them in connection order. The destructor,
 * RemoveByTarget and Disown keep each slot's mySignal and myTargetList in step with the CSlotList
 * of its target. An emission guard lets a slot delete the signal while it is running, and the loop
 * then stops without touching freed members. Serialize maps connections to names through
 * DescribeSlot and rebuilds them through FindSlot.
 */
#include "vorn/utils/signalslot/csignal.h"

#include <algorithm>

#include "vorn/utils/signalslot/cssobject.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

CSignal::~CSignal() {
  // This is set first so that any emission under way, at any nesting depth, learns the signal is
  // gone.
  if (myDestroyedFlag) *myDestroyedFlag = true;
  std::vector<CSlot*> slots;
  // The list is emptied before any slot is deleted. With mySignal cleared and the target list
  // detached by RemoveBySignal, each slot's destructor reaches back into neither the signal nor
  // the list.
  slots.swap(mySlots);
  for (CSlot* slot : slots) {
    if (slot->myTargetList) slot->myTargetList->RemoveBySignal(this);
    slot->mySignal = nullptr;
    delete slot;
  }
}

void CSignal::Connect(CSlot* slot) {
  // Connecting a slot that is already here does nothing, so a slot never appears twice in the
  // list.
  if (slot == nullptr || slot->mySignal == this) return;
  if (slot->mySignal) slot->mySignal->Disown(slot);
  slot->mySignal = this;
  mySlots.push_back(slot);
}

namespace {

// Marks the emission of one signal; nested emissions chain their marks, so
// each level learns that the signal is gone.
class CEmission {
 public:
  // The guard points the signal's flag at its own bool and remembers the outer level's flag. For
  // example, if the signal dies during an inner Emit, the inner bool is set, the guard sets the
  // outer bool, and the outer loop returns as well.
  explicit CEmission(bool*& flag) : myFlag(flag), myOuter(flag), myDestroyed(false) {
    myFlag = &myDestroyed;
  }
  ~CEmission() {
    if (myDestroyed) {
      if (myOuter) *myOuter = true;
    } else {
      // The flag is restored only while the signal is alive, because myFlag refers to a member of
      // the signal.
      myFlag = myOuter;
    }
  }
  bool SignalDestroyed() const { return myDestroyed; }

 private:
  bool*& myFlag;
  bool* myOuter;
  bool myDestroyed;
};

}  // namespace

// Walks the list by index, so a slot connected during the emission does
// not invalidate the walk (it is called as well).
void CSignal::Emit() {
  CEmission emission(myDestroyedFlag);
  for (std::size_t i = 0; i < mySlots.size(); ++i) {
    mySlots[i]->Call();
    // Checked after every call and before mySlots is read again, since that vector would then be
    // freed.
    if (emission.SignalDestroyed()) return;
  }
}

void CSignal::EmitWith(const CAnyContainer& first) {
  CEmission emission(myDestroyedFlag);
  for (std::size_t i = 0; i < mySlots.size(); ++i) {
    mySlots[i]->CallWith(first);
    if (emission.SignalDestroyed()) return;
  }
}

void CSignal::EmitWith(const CAnyContainer& first, const CAnyContainer& second) {
  CEmission emission(myDestroyedFlag);
  for (std::size_t i = 0; i < mySlots.size(); ++i) {
    mySlots[i]->CallWith(first, second);
    if (emission.SignalDestroyed()) return;
  }
}

// The dropped slots are not deleted; ~CSlotList deletes them.
void CSignal::RemoveByTarget(CSlotList* targetList) {
  std::vector<CSlot*> kept;
  for (CSlot* slot : mySlots) {
    if (slot->myTargetList != targetList) kept.push_back(slot);
  }
  mySlots.swap(kept);
}

void CSignal::Disown(CSlot* slot) {
  mySlots.erase(std::remove(mySlots.begin(), mySlots.end(), slot), mySlots.end());
  // The back-pointer is cleared only when it points at this signal.
  if (slot && slot->mySignal == this) slot->mySignal = nullptr;
}

CSlot* CSignal::GetSlot(int i) const {
  if (i < 0 || i >= GetSlotCount()) return nullptr;
  return mySlots[i];
}

void CSignal::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    for (CSlot* slot : mySlots) {
      if (!slot->IsSavable()) continue;
      std::pair<std::string, std::string> names = DescribeSlot(slot);
      // Slots that cannot be named are not written, because they could not be found again on
      // reading.
      if (names.first.empty() || names.second.empty()) continue;
      filesys->StartNode("Slot");
      filesys->AddAttribute("target", CAnyContainer(names.first));
      filesys->AddAttribute("function", CAnyContainer(names.second));
      filesys->EndNode("Slot");
    }
  }
  if (filesys->IsReading()) {
    const CXmlNode* node = filesys->GetNode();
    for (int i = 0; node && i < node->GetChildCount(); ++i) {
      const CXmlNode* child = node->GetChild(i);
      if (child->GetName() != "Slot" || !child->HasAttribute("target") ||
          !child->HasAttribute("function")) {
        continue;
      }
      // Loaded connections are added after any existing slots. If the object or slot is not found,
      // the result is null and Connect ignores it.
      Connect(FindSlot(child->GetAttributeValue("target").GetString(),
                       child->GetAttributeValue("function").GetString()));
    }
  }
}

void SaveConnections(CSignal& signal, const std::string& fileName, const std::string& rootName) {
  XmlSave(signal, fileName, rootName);
}

void LoadConnections(CSignal& signal, const std::string& fileName, const std::string& rootName) {
  XmlLoad(signal, fileName, rootName);
}

}  // namespace vorn
