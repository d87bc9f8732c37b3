#ifndef VORN_UTILS_SIGNALSLOT_CSSOBJECT_H
#define VORN_UTILS_SIGNALSLOT_CSSOBJECT_H

#include <list>
#include <string>
#include <typeinfo>
#include <utility>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/utils/containers/map/cmaphelper.h"
#include "vorn/utils/signalslot/cssclassinfo.h"
#include "vorn/utils/signalslot/cslot.h"

namespace vorn {

// Slot prototypes by class name and slot name, filled by static
// registration; created on first use and never deleted.
class CSlotRegistry : public CStaticSingleton<CSlotRegistry> {
 public:
  typedef std::pair<std::string, CSlot*> CEntry;

  // Keeps the prototype; registering a name twice keeps both, and lookups
  // use the later one.
  void Add(const std::string& className, const std::string& slotName, CSlot* prototype);
  // The last prototype of that name in that class, or null.
  CSlot* GetPrototype(const std::string& className, const std::string& slotName);
  // (class name, slot name) of the first prototype, by class name and then
  // registration order, whose event equals the slot's; two empty texts if
  // none.
  std::pair<std::string, std::string> FindSlotName(const CSlot* slot) const;

 private:
  CMapHelper<std::string, CEntry> myPrototypes;
};

// Adds the prototype under the class name CSSClassInfo of T holds now.
template <class T>
void RegisterSlot(const std::string& slotName, CSlot* prototype) {
  CSlotRegistry::GetSingletonPtr()->Add(CSSClassInfo<T>::GetSingletonPtr()->myName, slotName,
                                        prototype);
}

// File-static registration of one slot of class T: names the class, marks
// its connections as saved and registers the prototype.
template <class T>
class CSlotRegistrar {
 public:
  CSlotRegistrar(const std::string& className, const std::string& slotName, CSlot* prototype) {
    CSSClassInfo<T>* info = CSSClassInfo<T>::GetSingletonPtr();
    info->myName = className;
    info->mySavable = true;
    RegisterSlot<T>(slotName, prototype);
  }
};

// Keeps every live CSSObject in order of creation.
class CSSObjectList {
 public:
  CSSObjectList();
  CSSObjectList(const CSSObjectList&);
  CSSObjectList& operator=(const CSSObjectList&) { return *this; }
  virtual ~CSSObjectList();

  // The live objects; null while there are none.
  static const std::list<CSSObjectList*>* GetLiveObjects();
};

// A named object whose slots can be found by name.
class CSlotTarget : public CSSObjectList {
 public:
  virtual ~CSlotTarget() {}

  virtual CSlot* GetSlot(const std::string& slotName) = 0;
  virtual std::string GetClassName() const = 0;
  virtual std::string GetName() const = 0;

  CSlotList& GetSlotList() { return mySlotList; }

 protected:
  CSlotList mySlotList;
};

// Base of a slot-offering class T (which supplies GetName).
template <class T>
class CSSObject : public CSlotTarget {
 public:
  virtual ~CSSObject() {}

  // A new, unconnected slot calling the registered member on this object;
  // null for a name that is not registered for the class.
  CSlot* GetSlot(const std::string& slotName) override {
    CSlot* prototype = CSlotRegistry::GetSingletonPtr()->GetPrototype(GetClassName(), slotName);
    if (prototype == nullptr) return nullptr;
    CSlot* slot = new CSlot(prototype);
    slot->GetEvent()->SetObject(static_cast<T*>(this), typeid(T));
    mySlotList.Attach(slot);
    return slot;
  }

  std::string GetClassName() const override { return CSSClassInfo<T>::GetSingletonPtr()->myName; }
};

// The first live object, in order of creation, with that name; or null.
CSlotTarget* FindObject(const std::string& name);
// GetSlot of FindObject; null if either is not found.
CSlot* FindSlot(const std::string& objectName, const std::string& slotName);
// (object name, slot name) of a slot; two empty texts for a slot the
// registry cannot name.
std::pair<std::string, std::string> DescribeSlot(const CSlot* slot);

}  // namespace vorn

#endif
