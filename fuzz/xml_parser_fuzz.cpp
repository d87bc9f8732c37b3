// Feeds arbitrary text to the XML reader, writes the tree it gives and
// reads that text again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/cxmlparser.h"
#include "vorn/utils/xml/cxmltreebuilder.h"
#include "vorn/utils/xml/cxmlwriter.h"

namespace {

vorn::CXmlNode* Parse(const std::string& text) {
  std::istringstream in(text);
  vorn::CXmlParser parser;
  vorn::CXmlTreeBuilder builder;
  parser.SetHandler(&builder);
  parser.ParseStream(in);
  return builder.GetRoot();
}

int Depth(const vorn::CXmlNode* node) {
  int deepest = 0;
  // Only the first line of descent: enough to keep the written text small.
  while (node && node->GetChildCount() > 0) {
    node = node->GetChild(node->GetChildCount() - 1);
    ++deepest;
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vorn::CXmlNode* root = Parse(text);
  if (root && Depth(root) < 200) {
    std::ostringstream out;
    vorn::CXmlWriter writer;
    writer.WriteTree(root, out);
    delete Parse(out.str());
  }
  delete root;
  return 0;
}
