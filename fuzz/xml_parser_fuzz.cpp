// Feeds arbitrary text to the XML reader, writes the tree it gives and
// reads that text again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/xmltext.h"
#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/cxmlwriter.h"

namespace {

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
  const std::unique_ptr<vorn::CXmlNode> root = vorn::testing::ParseXmlText(text);
  if (root && Depth(root.get()) < 200) {
    std::ostringstream out;
    vorn::CXmlWriter writer;
    writer.WriteTree(root.get(), out);
    vorn::testing::ParseXmlText(out.str());
  }
  return 0;
}
