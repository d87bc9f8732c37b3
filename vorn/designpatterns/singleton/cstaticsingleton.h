#ifndef VORN_DESIGNPATTERNS_SINGLETON_CSTATICSINGLETON_H
#define VORN_DESIGNPATTERNS_SINGLETON_CSTATICSINGLETON_H

namespace vorn {

// Lazily created single instance behind a plain static pointer. The instance
// lives until Delete; without Delete it is never destroyed. The pointer is
// zero-initialised, so it is safe to use during static start-up.
template <class T>
class CStaticSingleton {
 public:
  virtual ~CStaticSingleton() {}

  static T* GetSingletonPtr() {
    if (theInstance == nullptr) theInstance = new T;
    return theInstance;
  }

  // Whether the instance exists, without creating it.
  static bool Exists() { return theInstance != nullptr; }

  static void Delete() {
    T* instance = theInstance;
    theInstance = nullptr;
    delete instance;
  }

 protected:
  static T* theInstance;
};

template <class T>
T* CStaticSingleton<T>::theInstance = nullptr;

}  // namespace vorn

#endif
