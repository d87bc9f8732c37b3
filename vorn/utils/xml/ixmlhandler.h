#ifndef VORN_UTILS_XML_IXMLHANDLER_H
#define VORN_UTILS_XML_IXMLHANDLER_H

#include <map>
#include <string>

#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {

// Attributes of a start tag, ordered by name.
typedef std::map<std::string, CAnyContainer> XmlAttributes;

// Receives what the parser reads. Every operation does nothing by default.
class IXmlHandler {
 public:
  virtual ~IXmlHandler() {}
  virtual void StartDocument() {}
  virtual void EndDocument() {}
  virtual void Text(const std::string& content) { (void)content; }
  virtual void StartElement(const std::string& name, const XmlAttributes& attributes) {
    (void)name;
    (void)attributes;
  }
  virtual void EndElement(const std::string& name) { (void)name; }
};

}  // namespace vorn

#endif
