#ifndef VORN_TASKCORE_CTASKLIBRARYREGISTRY_H
#define VORN_TASKCORE_CTASKLIBRARYREGISTRY_H

#include <map>
#include <string>
#include <vector>

#include "vorn/taskcore/ctaskfactory.h"

namespace vorn {

// The task libraries "taskload" can load: a library name and the function
// that registers the library's task types with the task factory. Each
// backend folder enters its own library from a file of its own, with a
// file-static registrar:
//   static CTaskLibraryRegistrar theSdlLibrary("sdl", &RegisterSdlTaskTypes);
// Entering a library registers nothing yet; its types are registered only
// when the library is loaded.
class CTaskLibraryRegistry {
 public:
  typedef void (*RegisterFunction)();

  // The registry, built on first use (also during static start-up).
  static CTaskLibraryRegistry& Get();

  // The first library of a name stays; a null function is ignored.
  void Add(const std::string& name, RegisterFunction registerTypes);
  // Runs the registration function of the library of exactly that name;
  // false, doing nothing, for any other name.
  bool Load(const std::string& name) const;
  bool Has(const std::string& name) const;
  // The library names in name order.
  std::vector<std::string> GetNames() const;

 private:
  CTaskLibraryRegistry() {}
  CTaskLibraryRegistry(const CTaskLibraryRegistry&) = delete;
  CTaskLibraryRegistry& operator=(const CTaskLibraryRegistry&) = delete;

  std::map<std::string, RegisterFunction> myLibraries;
};

class CTaskLibraryRegistrar {
 public:
  CTaskLibraryRegistrar(const std::string& name, CTaskLibraryRegistry::RegisterFunction registerTypes) {
    CTaskLibraryRegistry::Get().Add(name, registerTypes);
  }
};

// For registration functions: registers T under the type name; a type name
// already registered keeps its first class.
template <class T>
void RegisterLibraryTaskType(const std::string& type) {
  // The prototype pointer only selects the type.
  CTaskFactory::GetSingletonPtr()->RegisterTaskType<T>(type, static_cast<T*>(nullptr));
}

}  // namespace vorn

#endif
