#ifndef VORN_UTILS_XML_CXMLWRITER_H
#define VORN_UTILS_XML_CXMLWRITER_H

#include <ostream>
#include <string>

#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/ixmlhandler.h"

namespace vorn {

// Writes a tree as indented text, two blanks per level: one line per start
// tag, content and end tag. Attributes come in name order as
// <name a="1" b="2" >. Content is written with & < > and the double quote
// as entities, so that it reads back as it was; in attribute values the
// double quote and ">" (which would end the value or the tag) are written
// as &quot; and &gt;.
class CXmlWriter : public IXmlHandler {
 public:
  CXmlWriter();

  using IXmlHandler::EndElement;
  using IXmlHandler::StartElement;
  using IXmlHandler::Text;

  virtual void Text(const std::string& content, std::ostream& stream);
  virtual void StartElement(const std::string& name, const XmlAttributes& attributes,
                            std::ostream& stream);
  virtual void EndElement(const std::string& name, std::ostream& stream);

  void WriteTree(const CXmlNode* node, std::ostream& stream);

 private:
  void WriteLine(const std::string& text, std::ostream& stream);

  int myDepth;
};

// Content with & < > and the double quote written as entities.
std::string XmlEscapeContent(const std::string& text);
// An attribute value with the double quote and ">" written as entities.
std::string XmlEscapeAttribute(const std::string& text);

}  // namespace vorn

#endif
