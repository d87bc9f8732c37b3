#ifndef VORN_UTILS_CONTAINERS_ANYCONTAINER_CVARIABLEREF_H
#define VORN_UTILS_CONTAINERS_ANYCONTAINER_CVARIABLEREF_H

#include <sstream>
#include <string>
#include <typeinfo>

#include "vorn/utils/string/string.h"

namespace vorn {

// A named reference to a variable, read and written as text.
class IVariableRef {
 public:
  virtual ~IVariableRef() {}
  virtual void FromString(const std::string& text) = 0;
  virtual std::string ToString() const = 0;
  virtual std::string GetName() const = 0;
  virtual std::string GetTypeName() const = 0;
  virtual bool IsReadOnly() const = 0;
};

// Text form of a value: stream insertion, unsigned char as a number.
template <class T>
std::string VariableToText(const T& value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

inline std::string VariableToText(const unsigned char& value) {
  std::ostringstream stream;
  stream << static_cast<unsigned int>(value);
  return stream.str();
}

inline std::string VariableToText(const std::string& value) { return value; }

// Reads a value from text into out; on failure out is unchanged and false
// is returned. Pointers are never read from text.
template <class T>
bool VariableFromText(const std::string& text, T& out) {
  return ParseText(text, out);
}

template <class T>
bool VariableFromText(const std::string&, T*&) {
  return false;
}

inline bool VariableFromText(const std::string& text, unsigned char& out) {
  unsigned int value = 0;
  if (!ParseText(text, value) || value > 255) return false;
  out = static_cast<unsigned char>(value);
  return true;
}

template <class T>
class CVariableRef : public IVariableRef {
 public:
  CVariableRef(const std::string& name, T* variable, bool readOnly)
      : myVariable(variable), myName(name), myTypeName(typeid(T).name()), myReadOnly(readOnly) {}

  // Text that does not parse as T leaves the variable unchanged.
  void FromString(const std::string& text) override {
    if (myReadOnly) return;
    VariableFromText(text, *myVariable);
  }

  std::string ToString() const override { return VariableToText(*myVariable); }
  std::string GetName() const override { return myName; }
  std::string GetTypeName() const override { return myTypeName; }
  bool IsReadOnly() const override { return myReadOnly; }

 private:
  T* myVariable;
  std::string myName;
  std::string myTypeName;
  bool myReadOnly;
};

}  // namespace vorn

#endif
