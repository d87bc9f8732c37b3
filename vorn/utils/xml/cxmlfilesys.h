#ifndef VORN_UTILS_XML_CXMLFILESYS_H
#define VORN_UTILS_XML_CXMLFILESYS_H

// Serialisation of objects to and from CXmlNode trees and XML files. Every
// serialisable class has one member
//   void Serialize(CXmlFileSys* filesys);
// that branches on IsReading / IsWriting and binds each member to a child
// element or an attribute of the context's current node. A missing element
// or attribute leaves the member as it was.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/rect/crect.h"
#include "vorn/utils/string/string.h"
#include "vorn/utils/vector/cvector2.h"
#include "vorn/utils/xml/cxmlnode.h"

namespace vorn {

class CXmlFileSys;

// Types written as the text content of one element; all other types are
// objects with their own Serialize (or one of the attribute forms below).
template <class T>
struct XmlIsSimpleValue : std::false_type {};
template <> struct XmlIsSimpleValue<bool> : std::true_type {};
template <> struct XmlIsSimpleValue<short> : std::true_type {};
template <> struct XmlIsSimpleValue<unsigned short> : std::true_type {};
template <> struct XmlIsSimpleValue<int> : std::true_type {};
template <> struct XmlIsSimpleValue<unsigned int> : std::true_type {};
template <> struct XmlIsSimpleValue<long> : std::true_type {};
template <> struct XmlIsSimpleValue<unsigned long> : std::true_type {};
template <> struct XmlIsSimpleValue<float> : std::true_type {};
template <> struct XmlIsSimpleValue<double> : std::true_type {};
template <> struct XmlIsSimpleValue<long double> : std::true_type {};
template <> struct XmlIsSimpleValue<std::string> : std::true_type {};
template <> struct XmlIsSimpleValue<void*> : std::true_type {};
template <> struct XmlIsSimpleValue<const void*> : std::true_type {};

// Reads the node's content into the value; a null node or a text that does
// not parse leaves the value unchanged. A bool reads "1" and "0" only; a
// string takes the whole content.
void XmlConvertTo(const CXmlNode* node, bool& value);
void XmlConvertTo(const CXmlNode* node, short& value);
void XmlConvertTo(const CXmlNode* node, unsigned short& value);
void XmlConvertTo(const CXmlNode* node, int& value);
void XmlConvertTo(const CXmlNode* node, unsigned int& value);
void XmlConvertTo(const CXmlNode* node, long& value);
void XmlConvertTo(const CXmlNode* node, unsigned long& value);
void XmlConvertTo(const CXmlNode* node, float& value);
void XmlConvertTo(const CXmlNode* node, double& value);
void XmlConvertTo(const CXmlNode* node, long double& value);
void XmlConvertTo(const CXmlNode* node, std::string& value);
// Addresses are written for information only; a file never sets one.
void XmlConvertTo(const CXmlNode* node, void*& value) = delete;
void XmlConvertTo(const CXmlNode* node, const void*& value) = delete;

// A new node named name holding the value's text form (standard stream
// insertion: bool as "1"/"0", six significant digits for floating point).
// The text is stored as it is. The caller owns the node.
CXmlNode* XmlConvertFrom(bool value, const std::string& name);
CXmlNode* XmlConvertFrom(short value, const std::string& name);
CXmlNode* XmlConvertFrom(unsigned short value, const std::string& name);
CXmlNode* XmlConvertFrom(int value, const std::string& name);
CXmlNode* XmlConvertFrom(unsigned int value, const std::string& name);
CXmlNode* XmlConvertFrom(long value, const std::string& name);
CXmlNode* XmlConvertFrom(unsigned long value, const std::string& name);
CXmlNode* XmlConvertFrom(float value, const std::string& name);
CXmlNode* XmlConvertFrom(double value, const std::string& name);
CXmlNode* XmlConvertFrom(long double value, const std::string& name);
CXmlNode* XmlConvertFrom(const void* value, const std::string& name);
CXmlNode* XmlConvertFrom(const std::string& value, const std::string& name);

// Attribute forms: a rectangle as "x", "y", "w", "h", a point as "x", "y".
// Reading sets the components whose attributes are present.
void XmlReadRect(CXmlFileSys* filesys, CRect& rect);
void XmlWriteRect(CXmlFileSys* filesys, const CRect& rect);
void XmlReadPoint(CXmlFileSys* filesys, CVector2<int>& point);
void XmlWritePoint(CXmlFileSys* filesys, const CVector2<int>& point);
void XmlReadPoint(CXmlFileSys* filesys, CVector2<float>& point);
void XmlWritePoint(CXmlFileSys* filesys, const CVector2<float>& point);

// Runs the object's Serialize with the context (nothing for a null context).
template <class T>
void SerializeObject(CXmlFileSys* filesys, T& object);
void SerializeObject(CXmlFileSys* filesys, CRect& rect);
void SerializeObject(CXmlFileSys* filesys, CVector2<int>& point);
void SerializeObject(CXmlFileSys* filesys, CVector2<float>& point);

// Reads the object from the node (nothing for a null node).
template <class T>
void XmlDeserialize(CXmlNode* node, T& object);
// A new tree named name holding the object; the caller owns it.
template <class T>
CXmlNode* XmlSerialize(const T& object, const std::string& name);

// The tree read from a file, null when the file is missing or holds no
// element (a file read whole without one is warned about); the caller owns
// it.
CXmlNode* XmlReadTree(const std::string& fileName);
// Writes the tree to the file (truncating it); false when the file cannot
// be created.
bool XmlWriteTree(const CXmlNode* root, const std::string& fileName);

// Reads the object from the file's root element, whatever its name (the
// root name is not compared). A missing file leaves the object unchanged.
template <class T>
void XmlLoad(T& object, const std::string& fileName, const std::string& rootName);
// Writes the object to the file under a root element named rootName.
template <class T>
void XmlSave(const T& object, const std::string& fileName, const std::string& rootName);

// The context handed to every Serialize.
class CXmlFileSys {
 public:
  enum { READING = 0, WRITING = 1 };

  CXmlFileSys(CXmlNode* node, int mode);

  bool IsReading() const { return myMode == READING; }
  bool IsWriting() const { return myMode == WRITING; }

  // The current node, for attribute access.
  CXmlNode* GetNode() const { return myCurrent; }

  // Where the binding being run sits, quoted in warnings.
  void SetSourceLine(int line) { myLine = line; }
  void SetSourceFile(const std::string& file) { myFile = file; }

  // True if the child at the cursor has that name, or else any child.
  bool HasChild(const std::string& name) const;
  // Ordered lookup: the child at the cursor if it has that name (the cursor
  // moves on), else the first child with that name after an "order"
  // warning (the cursor stays on it); null without a message if none.
  CXmlNode* FindChild(const std::string& name);

  template <class T>
  void Read(T& value, const std::string& name) {
    static_assert(!std::is_pointer<T>::value, "addresses are written, never read");
    CXmlNode* node = FindChild(name);
    if (node == nullptr) return;
    if constexpr (XmlIsSimpleValue<T>::value) {
      XmlConvertTo(node, value);
    } else {
      XmlDeserialize(node, value);
    }
  }

  template <class T>
  void Write(const T& value, const std::string& name) {
    if (myCurrent == nullptr) return;
    if constexpr (XmlIsSimpleValue<T>::value) {
      myCurrent->AddChild(XmlConvertFrom(value, name));
    } else {
      myCurrent->AddChild(XmlSerialize(value, name));
    }
  }

  // Appends one value per child with that name, in order. The conversion
  // variable is reused, so a child that does not parse repeats the value
  // before it (0 or empty for the first).
  template <class C>
  void ReadList(C& container, const std::string& name) {
    if (myCurrent == nullptr) return;
    typename C::value_type value = typename C::value_type();
    for (int i = 0; i < myCurrent->GetChildCount(); ++i) {
      CXmlNode* child = myCurrent->GetChild(i);
      if (child->GetName() != name) continue;
      XmlConvertTo(child, value);
      container.push_back(value);
    }
  }

  // One child named name per element.
  template <class C>
  void WriteList(const C& container, const std::string& name) {
    if (myCurrent == nullptr) return;
    for (typename C::const_iterator i = container.begin(); i != container.end(); ++i) {
      myCurrent->AddChild(XmlConvertFrom(*i, name));
    }
  }

  // Writing groups of attributes under a child element.
  void StartNode(const std::string& name);
  void AddAttribute(const std::string& name, const CAnyContainer& value);
  void EndNode(const std::string& name);

 private:
  void Warn(const std::string& text) const;

  std::string myFile;
  int myLine;
  bool myWarnings;
  int myMode;
  CXmlNode* myRoot;
  CXmlNode* myCurrent;
  int myCursor;
};

// Reads an attribute of the node into the value: the held value when it is
// of that type, else its text parsed; a missing attribute or a text that
// does not parse leaves the value unchanged. Returns whether it was set.
template <class T>
bool XmlReadAttribute(const CXmlNode* node, const std::string& name, T& value) {
  static_assert(!std::is_pointer<T>::value, "addresses are written, never read");
  const int position = node != nullptr ? node->FindAttribute(name) : -1;
  if (position < 0) return false;
  // Read from a file: the text as a container of it would give it.
  if (const std::string* text = node->GetAttributeText(position)) {
    if constexpr (std::is_same<T, std::string>::value) {
      value = *text;
      return true;
    } else {
      return ParseText(*text, value);
    }
  }
  const CAnyContainer& held = node->GetAttributeValue(position);
  if (held.GetType() == typeid(T)) {
    value = AnyCast<T>(held);
    return true;
  }
  return ParseText(held.GetString(), value);
}

// Bindings that follow the Serialize convention.
// A member as a child element named key; line and file name the binding in
// warnings.
template <class T>
void XmlBindElement(CXmlFileSys* filesys, T& member, const std::string& key, int line,
                    const std::string& file) {
  filesys->SetSourceLine(line);
  filesys->SetSourceFile(file);
  if (filesys->IsWriting()) {
    filesys->Write(member, key);
  } else if constexpr (!std::is_pointer<T>::value) {
    if (filesys->IsReading() && filesys->HasChild(key)) filesys->Read(member, key);
  }
}

// A member as an attribute of the current element.
template <class T>
void XmlBindAttribute(CXmlFileSys* filesys, T& member, const std::string& key) {
  if (filesys->IsWriting()) {
    filesys->AddAttribute(key, CAnyContainer(member));
  } else if constexpr (!std::is_pointer<T>::value) {
    if (filesys->IsReading()) XmlReadAttribute(filesys->GetNode(), key, member);
  }
}

// A sequence of simple values, one child element named key per value;
// reading appends to what the container holds.
template <class C>
void XmlBindList(CXmlFileSys* filesys, C& member, const std::string& key) {
  if (filesys->IsWriting()) {
    filesys->WriteList(member, key);
  } else if (filesys->IsReading()) {
    filesys->ReadList(member, key);
  }
}

template <class T>
void SerializeObject(CXmlFileSys* filesys, T& object) {
  if (filesys) object.Serialize(filesys);
}

template <class T>
void XmlDeserialize(CXmlNode* node, T& object) {
  if (node == nullptr) return;
  CXmlFileSys filesys(node, CXmlFileSys::READING);
  SerializeObject(&filesys, object);
}

template <class T>
CXmlNode* XmlSerialize(const T& object, const std::string& name) {
  CXmlNode* root = new CXmlNode;
  root->SetName(name);
  CXmlFileSys filesys(root, CXmlFileSys::WRITING);
  // Writing does not change the object.
  SerializeObject(&filesys, const_cast<T&>(object));
  return root;
}

template <class T>
void XmlLoad(T& object, const std::string& fileName, const std::string& rootName) {
  (void)rootName;
  std::unique_ptr<CXmlNode> root(XmlReadTree(fileName));
  XmlDeserialize(root.get(), object);
}

template <class T>
void XmlSave(const T& object, const std::string& fileName, const std::string& rootName) {
  std::unique_ptr<CXmlNode> root(XmlSerialize(object, rootName));
  XmlWriteTree(root.get(), fileName);
}

}  // namespace vorn

#endif
