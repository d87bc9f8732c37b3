#ifndef VORN_TESTS_SUPPORT_XMLTEXT_H
#define VORN_TESTS_SUPPORT_XMLTEXT_H

// XML text parsed into a tree without a file.

#include <memory>
#include <sstream>
#include <string>

#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/cxmlparser.h"
#include "vorn/utils/xml/cxmltreebuilder.h"

namespace vorn {
namespace testing {

// The tree the parser builds from the text; null when it holds no element.
inline std::unique_ptr<CXmlNode> ParseXmlText(const std::string& text) {
  std::istringstream in(text);
  CXmlParser parser;
  CXmlTreeBuilder builder;
  parser.SetHandler(&builder);
  parser.ParseStream(in);
  return std::unique_ptr<CXmlNode>(builder.GetRoot());
}

}  // namespace testing
}  // namespace vorn

#endif
