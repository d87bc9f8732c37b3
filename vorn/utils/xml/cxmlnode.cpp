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

int CXmlNode::FindAttribute(const std::string& name) const {
  if (myIndex) {
    std::unordered_map<std::string, int>::const_iterator i = myIndex->find(name);
    return i == myIndex->end() ? -1 : i->second;
  }
  for (int i = 0; i < GetAttributeCount(); ++i) {
    if (myAttributes[i].name == name) return i;
  }
  return -1;
}

std::string CXmlNode::GetAttributeName(int i) const {
  if (i < 0 || i >= GetAttributeCount()) return std::string();
  return myAttributes[i].name;
}

const CAnyContainer& CXmlNode::GetAttributeValue(int i) const {
  if (i < 0 || i >= GetAttributeCount()) return EmptyValue();
  const CAttribute& attribute = myAttributes[i];
  if (!attribute.value) attribute.value.reset(new CAnyContainer(attribute.text));
  return *attribute.value;
}

const CAnyContainer& CXmlNode::GetAttributeValue(const std::string& name) const {
  return GetAttributeValue(FindAttribute(name));
}

const std::string* CXmlNode::GetAttributeText(int i) const {
  if (i < 0 || i >= GetAttributeCount() || !myAttributes[i].isText) return nullptr;
  return &myAttributes[i].text;
}

bool CXmlNode::AddName(const std::string& name) {
  if (FindAttribute(name) >= 0) return false;
  const int position = GetAttributeCount();
  myAttributes.emplace_back();
  myAttributes.back().name = name;
  if (myIndex) {
    (*myIndex)[name] = position;
  } else if (position + 1 > INDEX_FROM) {
    myIndex.reset(new std::unordered_map<std::string, int>);
    for (int i = 0; i <= position; ++i) (*myIndex)[myAttributes[i].name] = i;
  }
  return true;
}

void CXmlNode::AddAttribute(const std::string& name, const CAnyContainer& value) {
  if (!AddName(name)) return;
  CAttribute& attribute = myAttributes.back();
  attribute.isText = false;
  attribute.value.reset(new CAnyContainer(value));
}

void CXmlNode::AddAttributeText(const std::string& name, const std::string& text) {
  if (!AddName(name)) return;
  CAttribute& attribute = myAttributes.back();
  attribute.isText = true;
  attribute.text = text;
}

}  // namespace vorn
