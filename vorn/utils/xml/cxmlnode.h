#ifndef VORN_UTILS_XML_CXMLNODE_H
#define VORN_UTILS_XML_CXMLNODE_H

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {

// One element of an XML tree: name, text content, attributes in the order
// they were added, and owned children in the order they were added. Kept
// small, since a tree holds one node per element of its file: attributes
// read from a file stay plain text until a container is asked for, and a
// name index is kept only for nodes with many attributes.
class CXmlNode {
 public:
  CXmlNode();
  // Destroys the whole subtree (without recursion, so deep trees are fine).
  ~CXmlNode();

  std::string GetName() const { return myName; }
  void SetName(const std::string& name) { myName = name; }

  std::string GetContent() const { return myContent; }
  // Stores the text and decodes the entities &lt; &gt; &amp; &apos; &quot;
  // (in that order).
  void SetContent(const std::string& text);
  // Stores the text as it is, without decoding.
  void SetRawContent(const std::string& text) { myContent = text; }

  CXmlNode* GetParent() const { return myParent; }
  void SetParent(CXmlNode* parent) { myParent = parent; }

  int GetChildCount() const { return static_cast<int>(myChildren.size()); }
  // Null outside 0 <= i < GetChildCount().
  CXmlNode* GetChild(int i) const;
  // Takes ownership of the child and makes this node its parent.
  void AddChild(CXmlNode* child);

  bool HasAttribute(const std::string& name) const { return FindAttribute(name) >= 0; }
  // The position of the attribute with that name, -1 if none.
  int FindAttribute(const std::string& name) const;
  int GetAttributeCount() const { return static_cast<int>(myAttributes.size()); }
  // The name at position i; empty if none.
  std::string GetAttributeName(int i) const;
  // An empty container when there is no such attribute.
  const CAnyContainer& GetAttributeValue(int i) const;
  const CAnyContainer& GetAttributeValue(const std::string& name) const;
  // The text of an attribute added with AddAttributeText; null for one
  // added as a container, and outside 0 <= i < GetAttributeCount().
  const std::string* GetAttributeText(int i) const;
  // A name that is already present keeps its first value.
  void AddAttribute(const std::string& name, const CAnyContainer& value);
  // The same as AddAttribute with a container holding the text.
  void AddAttributeText(const std::string& name, const std::string& text);
  // Room for that many attributes, when their number is known beforehand.
  void ReserveAttributes(int count) { myAttributes.reserve(count > 0 ? count : 0); }

 private:
  CXmlNode(const CXmlNode&) = delete;
  CXmlNode& operator=(const CXmlNode&) = delete;

  // Up to this many attributes are found by looking at each of them.
  static const int INDEX_FROM = 8;

  struct CAttribute {
    std::string name;
    std::string text;  // the value while it is held as text
    // The value as a container: made on first request for a text.
    mutable std::unique_ptr<CAnyContainer> value;
    bool isText;
  };
  // False, changing nothing, when the name is already present.
  bool AddName(const std::string& name);

  CXmlNode* myParent;
  std::string myName;
  std::string myContent;
  std::vector<CXmlNode*> myChildren;
  std::vector<CAttribute> myAttributes;
  std::unique_ptr<std::unordered_map<std::string, int> > myIndex;
};

}  // namespace vorn

#endif
