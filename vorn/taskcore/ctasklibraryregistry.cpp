/*
 * Maps library names to functions that register their task types. A library's types reach the task
 * factory only when Load runs its function, which may happen more than once.
 */
#include "vorn/taskcore/ctasklibraryregistry.h"

namespace vorn {

CTaskLibraryRegistry& CTaskLibraryRegistry::Get() {
  // A function-local static, so registrars in other files find it built whatever their start-up
  // order.
  static CTaskLibraryRegistry theRegistry;
  return theRegistry;
}

void CTaskLibraryRegistry::Add(const std::string& name, RegisterFunction registerTypes) {
  if (registerTypes == nullptr) return;
  myLibraries.insert(std::make_pair(name, registerTypes));
}

bool CTaskLibraryRegistry::Load(const std::string& name) const {
  std::map<std::string, RegisterFunction>::const_iterator it = myLibraries.find(name);
  if (it == myLibraries.end()) return false;
  it->second();
  return true;
}

bool CTaskLibraryRegistry::Has(const std::string& name) const {
  return myLibraries.find(name) != myLibraries.end();
}

std::vector<std::string> CTaskLibraryRegistry::GetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : myLibraries) names.push_back(entry.first);
  return names;
}

}  // namespace vorn
