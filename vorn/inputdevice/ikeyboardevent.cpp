/*
 * Checks a key combination against the keyboard's key-state table, counting codes outside the
 * table as up.
 */
#include "vorn/inputdevice/ikeyboardevent.h"

#include "vorn/inputdevice/keynames.h"

namespace vorn {

void CKeyComboEvent::Execute(int key) {
  (void)key;
  AllKeysDown();
}

bool CKeyComboEvent::AllKeysDown() const {
  if (myKeyStates == nullptr) return false;
  for (int key : myKeys) {
    if (key < 0 || key >= KEY_CODE_COUNT || myKeyStates[key] == 0) return false;
  }
  return true;
}

}  // namespace vorn
