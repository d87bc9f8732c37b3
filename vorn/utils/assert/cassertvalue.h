#ifndef VORN_UTILS_ASSERT_CASSERTVALUE_H
#define VORN_UTILS_ASSERT_CASSERTVALUE_H

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "vorn/platform/debugger.h"
#include "vorn/utils/containers/anycontainer/cvariableref.h"

namespace vorn {

// A read-only view of a variable that text cannot be parsed into
// (enumerations, objects): its stream output, and FromString does nothing.
template <class T>
class CReadOnlyValueRef : public IVariableRef {
 public:
  CReadOnlyValueRef(const std::string& name, const T* variable) : myVariable(variable), myName(name) {}

  void FromString(const std::string&) override {}
  std::string ToString() const override {
    std::ostringstream s;
    if constexpr (std::is_enum<T>::value) {
      s << static_cast<typename std::underlying_type<T>::type>(*myVariable);
    } else {
      s << *myVariable;
    }
    return s.str();
  }
  std::string GetName() const override { return myName; }
  std::string GetTypeName() const override { return platform::TypeName(typeid(T)); }
  bool IsReadOnly() const override { return true; }

 private:
  const T* myVariable;
  std::string myName;
};

// A variable reference on the watched variable: numbers and texts can be
// changed from text, pointers and everything else are read-only.
template <class T>
IVariableRef* MakeWatchRef(const std::string& name, T* variable) {
  if constexpr (std::is_arithmetic<T>::value || std::is_same<T, std::string>::value) {
    return new CVariableRef<T>(name, variable, false);
  } else if constexpr (std::is_pointer<T>::value) {
    return new CVariableRef<T>(name, variable, true);
  } else {
    return new CReadOnlyValueRef<T>(name, variable);
  }
}

// A watched value kept as a copy, so that it outlives the temporaries of
// the statement that named it.
template <class T>
class CWatchedCopy : public IVariableRef {
 public:
  CWatchedCopy(const std::string& name, const T& value) : myValue(value), myRef(MakeWatchRef(name, &myValue)) {}

  void FromString(const std::string& text) override { myRef->FromString(text); }
  std::string ToString() const override { return myRef->ToString(); }
  std::string GetName() const override { return myRef->GetName(); }
  std::string GetTypeName() const override { return myRef->GetTypeName(); }
  bool IsReadOnly() const override { return myRef->IsReadOnly(); }

 private:
  CWatchedCopy(const CWatchedCopy&) = delete;
  CWatchedCopy& operator=(const CWatchedCopy&) = delete;

  T myValue;
  std::unique_ptr<IVariableRef> myRef;
};

// One watched value of a failed assertion; owns its variable reference.
class CAssertValue {
 public:
  CAssertValue(const std::string& typeName, const std::string& name, unsigned char constant,
               IVariableRef* variableRef)
      : myTypeName(typeName), myName(name), myConst(constant), myVariableRef(variableRef) {}
  ~CAssertValue() { delete myVariableRef; }

  std::string myTypeName;
  std::string myName;
  unsigned char myConst;
  IVariableRef* myVariableRef;

 private:
  CAssertValue(const CAssertValue&) = delete;
  CAssertValue& operator=(const CAssertValue&) = delete;
};

}  // namespace vorn

#endif
