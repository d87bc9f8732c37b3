#ifndef VORN_INPUTDEVICE_CKEYBOARD_H
#define VORN_INPUTDEVICE_CKEYBOARD_H

#include <cstddef>
#include <memory>
#include <vector>

#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/inputdevice/ikeyboardevent.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

class CKeyboardImpl;

// The keyboard device: hears the event hub's keys from construction on and
// delivers them to key bindings and constant listeners when updated (the
// keyboard task does that once per pass). Bindings are never removed.
class CKeyboard : public CSingleton<CKeyboard> {
 public:
  // Entries the bindings may hold (a combination takes one per key); a
  // binding past them is refused with an error line.
  static constexpr std::size_t MAX_KEY_BINDINGS = 10000;

  CKeyboard();
  ~CKeyboard() override;

  void Update();
  // Sets the event's priority, then adds it to the key's bindings. A null
  // event is ignored.
  void BindKeyEvent(int key, const CSmartPtr<IKeyboardEvent>& event, int priority);
  // Sets the priority and the key-state table, then adds the event to the
  // bindings of every key of the combination.
  void BindComboEvent(const std::vector<int>& keys, const CSmartPtr<IKeyboardEvent>& event,
                      int priority);
  // Offered every key that has a binding, merged into the priority order.
  // Not owned.
  void AddConstantListener(IKeyboardEvent* listener, int priority);
  void RemoveConstantListener(IKeyboardEvent* listener);

  bool IsKeyDown(int key) const;
  CKeyboardImpl* GetImpl() const { return myImpl.get(); }

 private:
  CKeyboard(const CKeyboard&) = delete;
  CKeyboard& operator=(const CKeyboard&) = delete;

  std::unique_ptr<CKeyboardImpl> myImpl;
};

}  // namespace vorn

#endif
