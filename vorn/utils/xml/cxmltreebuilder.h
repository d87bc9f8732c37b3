#ifndef VORN_UTILS_XML_CXMLTREEBUILDER_H
#define VORN_UTILS_XML_CXMLTREEBUILDER_H

#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/ixmlhandler.h"

namespace vorn {

// Builds a CXmlNode tree from the parser's events. The caller of GetRoot
// owns the tree; the builder never frees it.
class CXmlTreeBuilder : public IXmlHandler {
 public:
  CXmlTreeBuilder();

  void StartDocument() override;
  void EndDocument() override;
  // Replaces the current element's content; text outside elements is dropped.
  void Text(const std::string& content) override;
  void StartElement(const std::string& name, const XmlAttributes& attributes) override;
  // Closes the current element whatever the name.
  void EndElement(const std::string& name) override;

  virtual CXmlNode* GetRoot();
  // The innermost element not closed yet, or null once the root is closed.
  const CXmlNode* GetOpenElement() const { return myCurrent; }

 private:
  CXmlNode* myRoot;
  CXmlNode* myCurrent;
  // Elements after the root has been closed are dropped, with everything
  // inside them; this counts how deep inside such an element we are.
  int myDroppedDepth;
};

}  // namespace vorn

#endif
