/*
 * Wraps a CKeyboardImpl, registers it as a key listener with the event manager for the keyboard's
 * own lifetime, and forwards each call to it. Every call first checks that there is an
 * implementation, so IsKeyDown answers false without one.
 */
#include "vorn/inputdevice/ckeyboard.h"

#include "vorn/inputdevice/ckeyboardimpl.h"
#include "vorn/events/ceventmanager.h"

namespace vorn {

CKeyboard::CKeyboard() : myImpl(new CKeyboardImpl) {
  CEventManager::GetSingletonPtr()->AddKeyListener(myImpl.get());
}

CKeyboard::~CKeyboard() {
  // Unregisters before myImpl is destroyed along with the members, so the manager keeps no pointer
  // to it.
  CEventManager::GetSingletonPtr()->RemoveKeyListener(myImpl.get());
}

void CKeyboard::Update() {
  if (myImpl != nullptr) myImpl->Update();
}

void CKeyboard::BindKeyEvent(int key, const CSmartPtr<IKeyboardEvent>& event, int priority) {
  if (myImpl != nullptr) myImpl->BindKeyEvent(key, event, priority);
}

void CKeyboard::BindComboEvent(const std::vector<int>& keys,
                               const CSmartPtr<IKeyboardEvent>& event, int priority) {
  if (myImpl != nullptr) myImpl->BindComboEvent(keys, event, priority);
}

void CKeyboard::AddConstantListener(IKeyboardEvent* listener, int priority) {
  if (myImpl != nullptr) myImpl->AddConstantListener(listener, priority);
}

void CKeyboard::RemoveConstantListener(IKeyboardEvent* listener) {
  if (myImpl != nullptr) myImpl->RemoveConstantListener(listener);
}

bool CKeyboard::IsKeyDown(int key) const { return myImpl != nullptr && myImpl->IsKeyDown(key); }

}  // namespace vorn
