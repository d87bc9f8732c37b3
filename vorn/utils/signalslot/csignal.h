#ifndef VORN_UTILS_SIGNALSLOT_CSIGNAL_H
#define VORN_UTILS_SIGNALSLOT_CSIGNAL_H

#include <string>
#include <vector>

#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/signalslot/cslot.h"

namespace vorn {

class CXmlFileSys;

// Calls its connected slots in connection order; owns them. A slot may
// destroy the signal it is called from: the emission then ends.
class CSignal {
 public:
  CSignal() : myDestroyedFlag(nullptr) {}
  // A copy of a signal starts without slots.
  CSignal(const CSignal&) : myDestroyedFlag(nullptr) {}
  CSignal& operator=(const CSignal&) { return *this; }
  ~CSignal();

  // A null slot is ignored; a slot connected to another signal moves here.
  void Connect(CSlot* slot);

  void Emit();
  template <class A1>
  void Emit(const A1& first) {
    EmitWith(CAnyContainer(first));
  }
  template <class A1, class A2>
  void Emit(const A1& first, const A2& second) {
    EmitWith(CAnyContainer(first), CAnyContainer(second));
  }
  void EmitWith(const CAnyContainer& first);
  void EmitWith(const CAnyContainer& first, const CAnyContainer& second);

  // Drops (without deleting) every slot attached to the target list.
  void RemoveByTarget(CSlotList* targetList);
  // Drops the slot without deleting it.
  void Disown(CSlot* slot);

  int GetSlotCount() const { return static_cast<int>(mySlots.size()); }
  CSlot* GetSlot(int i) const;

  // Connections as "Slot" elements with the attributes "target" (object
  // name) and "function" (slot name); reading reconnects by name.
  void Serialize(CXmlFileSys* filesys);

 private:
  std::vector<CSlot*> mySlots;
  // Set while emitting: a slot may destroy the signal (by deleting its
  // owner), and the emission must then stop at once.
  bool* myDestroyedFlag;
};

// XmlSave / XmlLoad of the signal's connections.
void SaveConnections(CSignal& signal, const std::string& fileName, const std::string& rootName);
void LoadConnections(CSignal& signal, const std::string& fileName, const std::string& rootName);

}  // namespace vorn

#endif
