#ifndef VORN_DESIGNPATTERNS_SINGLETON_CSINGLETON_H
#define VORN_DESIGNPATTERNS_SINGLETON_CSINGLETON_H

#include <memory>

namespace vorn {

// Lazily created single instance owned by a static holder, destroyed at
// program exit or by Delete. The holder is a function-local static, so the
// singleton may be reached during static start-up from any file.
template <class T>
class CSingleton {
 public:
  virtual ~CSingleton() {}

  static T* GetSingletonPtr() {
    std::unique_ptr<T>& holder = Holder();
    if (!holder) holder.reset(new T);
    return holder.get();
  }

  static void Delete() { Holder().reset(); }

 private:
  static std::unique_ptr<T>& Holder() {
    static std::unique_ptr<T> theInstance;
    return theInstance;
  }
};

}  // namespace vorn

#endif
