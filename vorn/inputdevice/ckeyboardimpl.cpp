#include "vorn/inputdevice/ckeyboardimpl.h"

#include <algorithm>
#include <cstring>

#include "vorn/console/cconsolebudget.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CKeyboardImpl::CKeyboardImpl() : myBindingCount(0), myLimitReported(false) {
  std::memset(myKeyStates, 0, sizeof(myKeyStates));
}

CKeyboardImpl::~CKeyboardImpl() {}

void CKeyboardImpl::OnKeyDown(int key) { myKeyDowns.push_back(key); }

void CKeyboardImpl::OnKeyUp(int key) { myKeyUps.push_back(key); }

bool CKeyboardImpl::IsKeyDown(int key) const {
  return key >= 0 && key < KEY_CODE_COUNT && myKeyStates[key] != 0;
}

void CKeyboardImpl::Update() {
  myLimitReported = false;
  // Keys that arrive while bound lines run wait for the next update.
  std::deque<int> downs;
  downs.swap(myKeyDowns);
  std::deque<int> ups;
  ups.swap(myKeyUps);
  for (int key : downs) {
    if (key >= 0 && key < KEY_CODE_COUNT) myKeyStates[key] = 1;
    Deliver(key, true);
  }
  for (int key : ups) {
    if (key >= 0 && key < KEY_CODE_COUNT) myKeyStates[key] = 0;
    Deliver(key, false);
  }
}

bool CKeyboardImpl::Offer(IKeyboardEvent* listener, int key, bool down) {
  if (down) {
    if (!listener->WantsKeyDown()) return false;
    listener->OnKeyDown(key);
  } else {
    if (!listener->WantsKeyUp()) return false;
    listener->OnKeyUp(key);
  }
  return listener->StopsPropagation();
}

bool CKeyboardImpl::IsConstantListener(const IKeyboardEvent* listener) const {
  return std::find(myConstantListeners.begin(), myConstantListeners.end(), listener) !=
         myConstantListeners.end();
}

void CKeyboardImpl::Deliver(int key, bool down) {
  // HasKey first: GetValues would enter every key ever pressed.
  if (!myBindings.HasKey(key)) return;
  BindingMap::ListType& bound = myBindings.GetValues(key);
  // The lines a press runs share one console budget, as one line would: a
  // line that binds its key again cannot multiply without end.
  CConsoleBudget::CLine press;

  // Constant listeners may come and go during the delivery: walk a copy and
  // skip those no longer registered.
  const std::vector<IKeyboardEvent*> constants(myConstantListeners.begin(),
                                               myConstantListeners.end());
  std::vector<IKeyboardEvent*>::const_iterator next = constants.begin();
  // Offers the constant listeners not yet offered up to the priority; true
  // when one of them stopped the delivery.
  auto offerConstants = [&](bool all, int priority) {
    for (; next != constants.end(); ++next) {
      IKeyboardEvent* listener = *next;
      if (!IsConstantListener(listener)) continue;
      if (!all && listener->GetPriority() > priority) return false;
      if (Offer(listener, key, down)) {
        ++next;
        return true;
      }
    }
    return false;
  };

  // Nothing removes bindings, so the list stays valid while lines run.
  for (BindingMap::ListType::iterator i = bound.begin(); i != bound.end(); ++i) {
    IKeyboardEvent* event = i->Get();
    if (offerConstants(false, event->GetPriority())) return;
    if (Offer(event, key, down)) return;
  }
  offerConstants(true, 0);
}

void CKeyboardImpl::BindKeyEvent(int key, const CSmartPtr<IKeyboardEvent>& event, int priority) {
  if (event.IsNull() || !HasRoomFor(1)) return;
  event->SetPriority(priority);
  myBindings.Insert(key, CBoundKeyEvent(event));
  ++myBindingCount;
}

void CKeyboardImpl::BindComboEvent(const std::vector<int>& keys,
                                   const CSmartPtr<IKeyboardEvent>& event, int priority) {
  if (event.IsNull() || !HasRoomFor(keys.size())) return;
  event->SetPriority(priority);
  event->SetKeyStates(myKeyStates);
  for (int key : keys) myBindings.Insert(key, CBoundKeyEvent(event));
  myBindingCount += keys.size();
}

// Said once per update: a runaway line would say it for every binding.
bool CKeyboardImpl::HasRoomFor(std::size_t entries) {
  if (entries <= CKeyboard::MAX_KEY_BINDINGS - myBindingCount) return true;
  if (!myLimitReported) {
    GetLogger()->Error() << "CKeyboard - the limit of " << CKeyboard::MAX_KEY_BINDINGS
                         << " key bindings is reached, no more keys are bound" << std::endl;
    myLimitReported = true;
  }
  return false;
}

void CKeyboardImpl::AddConstantListener(IKeyboardEvent* listener, int priority) {
  if (listener == nullptr) return;
  listener->SetPriority(priority);
  myConstantListeners.push_back(listener);
  // std::list::sort is stable.
  myConstantListeners.sort([](const IKeyboardEvent* a, const IKeyboardEvent* b) {
    return a->GetPriority() < b->GetPriority();
  });
}

void CKeyboardImpl::RemoveConstantListener(IKeyboardEvent* listener) {
  std::list<IKeyboardEvent*>::iterator i =
      std::find(myConstantListeners.begin(), myConstantListeners.end(), listener);
  if (i != myConstantListeners.end()) myConstantListeners.erase(i);
}

}  // namespace vorn
