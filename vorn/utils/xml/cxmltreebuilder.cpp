/*
 * Turns parser events into a CXmlNode tree: each start tag adds a node under the innermost open
 * element, myCurrent, and each end tag moves myCurrent up to its parent.
 */
#include "vorn/utils/xml/cxmltreebuilder.h"

namespace vorn {

CXmlTreeBuilder::CXmlTreeBuilder() : myRoot(nullptr), myCurrent(nullptr), myDroppedDepth(0) {}

void CXmlTreeBuilder::StartDocument() {
  // Forgets, without freeing, any earlier root, which its caller owns.
  myRoot = nullptr;
  myCurrent = nullptr;
  myDroppedDepth = 0;
}

void CXmlTreeBuilder::EndDocument() {}

void CXmlTreeBuilder::Text(const std::string& content) {
  if (myCurrent && myDroppedDepth == 0) myCurrent->SetContent(content);
}

void CXmlTreeBuilder::StartElement(const std::string& name, const XmlAttributes& attributes) {
  // Once the root is closed, myCurrent is null while myRoot is set, so later start tags only
  // deepen myDroppedDepth: "<a/><b><c/></b>" counts 1, 2, 1, 0 and keeps neither b nor c.
  if (myDroppedDepth > 0 || (myRoot && !myCurrent)) {
    ++myDroppedDepth;
    return;
  }
  CXmlNode* node = new CXmlNode;
  node->SetName(name);
  node->SetParent(myCurrent);
  node->ReserveAttributes(static_cast<int>(attributes.size()));
  for (XmlAttributes::const_iterator i = attributes.begin(); i != attributes.end(); ++i) {
    node->AddAttributeText(i->first, i->second.GetString());
  }
  if (myRoot) {
    myCurrent->AddChild(node);
  } else {
    myRoot = node;
  }
  myCurrent = node;
}

void CXmlTreeBuilder::EndElement(const std::string&) {
  if (myDroppedDepth > 0) {
    --myDroppedDepth;
    return;
  }
  // An end tag with no element open is ignored.
  if (myCurrent) myCurrent = myCurrent->GetParent();
}

CXmlNode* CXmlTreeBuilder::GetRoot() { return myRoot; }

}  // namespace vorn
