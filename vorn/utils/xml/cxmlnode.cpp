#include "vorn/utils/xml/cxmlnode.h"

namespace vorn {

namespace {
const CAnyContainer& EmptyValue() {
  static const CAnyContainer empty;
  return empty;
}

// Replaces every entity by its character the way Replace does, resuming the
// search at the inserted character (so "&amp;amp;" becomes "&"), but in one
// pass: a match is taken off the end of the output as soon as it is
// complete. None of the characters occurs inside its entity except "&" at
// its start, so no match can begin before the inserted character.
std::string DecodeEntity(const std::string& text, const std::string& entity, char character) {
  std::string out;
  out.reserve(text.size());
  const std::string::size_type n = entity.size();
  for (char c : text) {
    out.push_back(c);
    if (c == entity[n - 1] && out.size() >= n && out.compare(out.size() - n, n, entity) == 0) {
      out.resize(out.size() - n);
      out.push_back(character);
    }
  }
  return out;
}
}  // namespace

CXmlNode::CXmlNode() : myParent(nullptr) {}

CXmlNode::~CXmlNode() {
  // Children are taken apart with an explicit stack: each one is emptied of
  // its own children before it is deleted.
  std::vector<CXmlNode*> pending;
  pending.swap(myChildren);
  while (!pending.empty()) {
    CXmlNode* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    pending.insert(pending.end(), node->myChildren.begin(), node->myChildren.end());
    node->myChildren.clear();
    delete node;
  }
}

void CXmlNode::SetContent(const std::string& text) {
  myContent = text;
  if (myContent.find('&') == std::string::npos) return;
  myContent = DecodeEntity(myContent, "&lt;", '<');
  myContent = DecodeEntity(myContent, "&gt;", '>');
  myContent = DecodeEntity(myContent, "&amp;", '&');
  myContent = DecodeEntity(myContent, "&apos;", '\'');
  myContent = DecodeEntity(myContent, "&quot;", '"');
}

CXmlNode* CXmlNode::GetChild(int i) const {
  if (i < 0 || i >= GetChildCount()) return nullptr;
  return myChildren[i];
}

void CXmlNode::AddChild(CXmlNode* child) {
  if (child == nullptr) return;
  child->SetParent(this);
  myChildren.push_back(child);
}

bool CXmlNode::HasAttribute(const std::string& name) const { return myAttributes.HasKey(name); }

std::string CXmlNode::GetAttributeName(int i) const {
  if (i < 0 || i >= GetAttributeCount()) return std::string();
  return myAttributes.names[i];
}

const CAnyContainer& CXmlNode::GetAttributeValue(int i) const {
  if (i < 0 || i >= GetAttributeCount()) return EmptyValue();
  return myAttributes.values[i];
}

const CAnyContainer& CXmlNode::GetAttributeValue(const std::string& name) const {
  std::map<std::string, int>::const_iterator i = myAttributes.index.find(name);
  if (i == myAttributes.index.end()) return EmptyValue();
  return myAttributes.values[i->second];
}

void CXmlNode::AddAttribute(const std::string& name, const CAnyContainer& value) {
  if (myAttributes.HasKey(name)) return;
  myAttributes.index[name] = GetAttributeCount();
  myAttributes.names.push_back(name);
  myAttributes.values.push_back(value);
}

}  // namespace vorn
