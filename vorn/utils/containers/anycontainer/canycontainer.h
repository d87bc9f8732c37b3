#ifndef VORN_UTILS_CONTAINERS_ANYCONTAINER_CANYCONTAINER_H
#define VORN_UTILS_CONTAINERS_ANYCONTAINER_CANYCONTAINER_H

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

#include "vorn/utils/containers/anycontainer/cvariableref.h"

namespace vorn {

class IAnyHolder {
 public:
  virtual ~IAnyHolder() {}
  virtual const std::type_info& Type() const = 0;
};

template <class T>
class CAnyHolder : public IAnyHolder {
 public:
  explicit CAnyHolder(const T& value) : myValue(value) {}
  const std::type_info& Type() const override { return typeid(T); }

  T myValue;
};

// C texts are held as std::string.
template <class T>
struct CAnyStorage {
  typedef T Type;
};
template <>
struct CAnyStorage<const char*> {
  typedef std::string Type;
};
template <>
struct CAnyStorage<char*> {
  typedef std::string Type;
};
template <std::size_t N>
struct CAnyStorage<char[N]> {
  typedef std::string Type;
};

// A type-erased value with value semantics. Held values are never changed
// in place, so copies share one holder and its read-only variable reference.
class CAnyContainer {
 public:
  CAnyContainer() {}

  template <class T>
  CAnyContainer(const T& value) {
    Hold<typename CAnyStorage<T>::Type>(value);
  }

  template <class T>
  CAnyContainer& operator=(const T& value) {
    Hold<typename CAnyStorage<T>::Type>(value);
    return *this;
  }

  // Found only for a container itself, never through the converting
  // constructor (which would hold the value again, and again...).
  friend std::ostream& operator<<(std::ostream& stream, const CAnyContainer& container) {
    return stream << container.GetString();
  }

  const std::type_info& GetType() const { return myHolder ? myHolder->Type() : typeid(void); }
  std::string GetString() const { return myVariable ? myVariable->ToString() : std::string(); }
  std::string GetTypeName() const { return myVariable ? myVariable->GetTypeName() : std::string(); }

 private:
  template <class S>
  void Hold(const S& value) {
    std::shared_ptr<CAnyHolder<S> > holder(new CAnyHolder<S>(value));
    std::shared_ptr<IVariableRef> variable(new CVariableRef<S>("", &holder->myValue, true));
    myHolder = holder;
    myVariable = variable;
  }

  template <class T>
  friend T AnyCast(const CAnyContainer& container);

  std::shared_ptr<const IAnyHolder> myHolder;
  std::shared_ptr<const IVariableRef> myVariable;
};

// The held value when it is a T, else the container's text read as a T; a
// text that does not read as a T gives T().
template <class T>
T AnyCast(const CAnyContainer& container) {
  if (container.GetType() == typeid(T)) {
    return static_cast<const CAnyHolder<T>*>(container.myHolder.get())->myValue;
  }
  T value = T();
  VariableFromText(container.GetString(), value);
  return value;
}

// The pointer only selects T.
template <class T>
T AnyCast(const CAnyContainer& container, T*) {
  return AnyCast<T>(container);
}

}  // namespace vorn

#endif
