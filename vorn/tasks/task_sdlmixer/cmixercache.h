#ifndef VORN_TASKS_TASK_SDLMIXER_CMIXERCACHE_H
#define VORN_TASKS_TASK_SDLMIXER_CMIXERCACHE_H

#include <list>
#include <memory>
#include <string>

namespace vorn {

// Base of a loaded sound file: its file name, its keep flag and its place
// in the process-wide list of its class T. The list is made with the first
// object and deleted with the last; every object is in it from Enter until
// its destruction.
template <class T>
class CMixerCache {
 public:
  typedef std::list<T*> List;

  const std::string& GetFileName() const { return myFileName; }
  bool IsKept() const { return myKeep; }
  void SetKeep(bool keep) { myKeep = keep; }

  // The first object of the list with exactly this file name, or null.
  static T* Find(const std::string& name) {
    if (theList == nullptr) return nullptr;
    for (T* data : *theList) {
      if (data->GetFileName() == name) return data;
    }
    return nullptr;
  }

  // Takes the first object of the name, or loads the file; a file that does
  // not load is deleted again at once (it is tried anew next time), and
  // the result is null.
  static T* FindOrLoad(const std::string& name) {
    T* data = Find(name);
    if (data != nullptr) return data;
    std::unique_ptr<T> loaded(new T(name));
    return loaded->IsLoaded() ? loaded.release() : nullptr;
  }

  // Frees the first object of the name, if there is one.
  static void Evict(const std::string& name) { std::unique_ptr<T> evicted(Find(name)); }

  static int GetCount() { return theList == nullptr ? 0 : static_cast<int>(theList->size()); }
  // The list in order (empty when there is none).
  static List GetAll() { return theList == nullptr ? List() : *theList; }

  static void DeleteAll() {
    while (theList != nullptr) delete theList->front();
  }

  // One pass over the list as it stands: kept objects move to the back in
  // their order, the others are deleted. Visits each object once, so it
  // ends however many are kept.
  static void DeleteUnkept() {
    for (int left = GetCount(); left > 0; --left) {
      T* data = theList->front();
      if (data->IsKept()) {
        theList->splice(theList->end(), *theList, data->myPosition);
      } else {
        delete data;
      }
    }
  }

 protected:
  explicit CMixerCache(const std::string& fileName) : myFileName(fileName), myKeep(false) {}
  ~CMixerCache() {
    theList->erase(myPosition);
    if (theList->empty()) {
      delete theList;
      theList = nullptr;
    }
  }

  // Called first thing by the derived constructor.
  void Enter(T* self) {
    if (theList == nullptr) theList = new List;
    myPosition = theList->insert(theList->end(), self);
  }

 private:
  CMixerCache(const CMixerCache&) = delete;
  CMixerCache& operator=(const CMixerCache&) = delete;

  std::string myFileName;
  bool myKeep;
  typename List::iterator myPosition;

  // Constant-initialised, so usable during static start-up.
  static inline List* theList = nullptr;
};

}  // namespace vorn

#endif
