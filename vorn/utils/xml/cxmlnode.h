#ifndef VORN_UTILS_XML_CXMLNODE_H
#define VORN_UTILS_XML_CXMLNODE_H

#include <map>
#include <string>
#include <vector>

#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {

// One element of an XML tree: name, text content, attributes in the order
// they were added, and owned children in the order they were added.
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

  bool HasAttribute(const std::string& name) const;
  int GetAttributeCount() const { return static_cast<int>(myAttributes.values.size()); }
  // The name at position i; empty if none.
  std::string GetAttributeName(int i) const;
  // An empty container when there is no such attribute.
  const CAnyContainer& GetAttributeValue(int i) const;
  const CAnyContainer& GetAttributeValue(const std::string& name) const;
  // A name that is already present keeps its first value.
  void AddAttribute(const std::string& name, const CAnyContainer& value);

 private:
  CXmlNode(const CXmlNode&) = delete;
  CXmlNode& operator=(const CXmlNode&) = delete;

  struct CAttributes {
    std::vector<CAnyContainer> values;
    std::vector<std::string> names;
    std::map<std::string, int> index;
    bool HasKey(const std::string& name) const { return index.find(name) != index.end(); }
  };

  CXmlNode* myParent;
  std::string myName;
  std::string myContent;
  std::vector<CXmlNode*> myChildren;
  CAttributes myAttributes;
};

}  // namespace vorn

#endif
