/*
 * Slot prototypes are kept by class and slot name, every live slot-offering object is recorded,
 * and names are resolved in both directions. FindSlot turns an (object, slot) name pair into a new
 * slot on a live object. DescribeSlot turns a slot back into that pair by matching its event
 * against the prototypes and its target list against the live objects. Serialize depends on these
 * two functions to save and load connections.
 */
#include "vorn/utils/signalslot/cssobject.h"

#include <algorithm>

namespace vorn {

// --- CSlotRegistry ---------------------------------------------------------------

void CSlotRegistry::Add(const std::string& className, const std::string& slotName,
                        CSlot* prototype) {
  myPrototypes.Insert(className, CEntry(slotName, prototype));
}

CSlot* CSlotRegistry::GetPrototype(const std::string& className, const std::string& slotName) {
  std::map<std::string, std::list<CEntry> >::const_iterator i = myPrototypes.myMap.find(className);
  if (i == myPrototypes.myMap.end()) return nullptr;
  CSlot* found = nullptr;
  for (const CEntry& entry : i->second) {
    // There is no break, so the last match wins; registering the same slot name twice returns the
    // later prototype.
    if (entry.first == slotName) found = entry.second;
  }
  return found;
}

std::pair<std::string, std::string> CSlotRegistry::FindSlotName(const CSlot* slot) const {
  if (slot && slot->GetEvent()) {
    // Classes are visited in std::map key order. Targets are ignored by Equals, so a clone bound
    // to any object still matches its prototype.
    for (const auto& byClass : myPrototypes.myMap) {
      for (const CEntry& entry : byClass.second) {
        if (entry.second && entry.second->GetEvent() &&
            entry.second->GetEvent()->Equals(slot->GetEvent())) {
          return std::make_pair(byClass.first, entry.first);
        }
      }
    }
  }
  return std::make_pair(std::string(), std::string());
}

// --- live objects -------------------------------------------------------------------

namespace {
// Zero-initialised, so usable from static initialisers of other files.
std::list<CSSObjectList*>* theLiveObjects = nullptr;

void Enter(CSSObjectList* object) {
  // The pointer is zero-initialised before any dynamic initialisation, so an object built by
  // another file's static initialiser can still create the list here.
  if (theLiveObjects == nullptr) theLiveObjects = new std::list<CSSObjectList*>;
  theLiveObjects->push_back(object);
}
}  // namespace

CSSObjectList::CSSObjectList() { Enter(this); }

CSSObjectList::CSSObjectList(const CSSObjectList&) { Enter(this); }

CSSObjectList::~CSSObjectList() {
  if (theLiveObjects == nullptr) return;
  theLiveObjects->remove(this);
  // The list is freed once the last object leaves, so GetLiveObjects then returns null; the next
  // object to register creates it again.
  if (theLiveObjects->empty()) {
    delete theLiveObjects;
    theLiveObjects = nullptr;
  }
}

const std::list<CSSObjectList*>* CSSObjectList::GetLiveObjects() { return theLiveObjects; }

CSlotTarget* FindObject(const std::string& name) {
  const std::list<CSSObjectList*>* objects = CSSObjectList::GetLiveObjects();
  if (objects == nullptr) return nullptr;
  for (CSSObjectList* object : *objects) {
    // The list holds base pointers, so entries that are not CSlotTarget are skipped.
    CSlotTarget* target = dynamic_cast<CSlotTarget*>(object);
    if (target && target->GetName() == name) return target;
  }
  return nullptr;
}

CSlot* FindSlot(const std::string& objectName, const std::string& slotName) {
  CSlotTarget* target = FindObject(objectName);
  return target ? target->GetSlot(slotName) : nullptr;
}

std::pair<std::string, std::string> DescribeSlot(const CSlot* slot) {
  std::pair<std::string, std::string> names = CSlotRegistry::GetSingletonPtr()->FindSlotName(slot);
  if (slot == nullptr || slot->GetEvent() == nullptr || slot->GetEvent()->GetObject() == nullptr ||
      names.first.empty() || slot->GetTargetList() == nullptr) {
    // When the target cannot be resolved, the registry's class name stands as the first text.
    return names;
  }
  // The target is the live object whose slot list the slot is bound to.
  const std::list<CSSObjectList*>* objects = CSSObjectList::GetLiveObjects();
  if (objects == nullptr) return names;
  for (CSSObjectList* object : *objects) {
    CSlotTarget* target = dynamic_cast<CSlotTarget*>(object);
    // The object is identified by the address of its slot list, and its object name then replaces
    // the class name.
    if (target && &target->GetSlotList() == slot->GetTargetList()) {
      names.first = target->GetName();
      break;
    }
  }
  return names;
}

}  // namespace vorn
