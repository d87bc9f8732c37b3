/*
 * Writes XML text from start, text and end calls, with myDepth setting the indent; WriteTree makes
 * those calls over a CXmlNode tree in document order.
 */
#include "vorn/utils/xml/cxmlwriter.h"

#include <vector>

namespace vorn {

std::string XmlEscapeContent(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Only the two characters that could end a quoted value or the tag are replaced; & and < pass
// through.
std::string XmlEscapeAttribute(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

CXmlWriter::CXmlWriter() : myDepth(0) {}

void CXmlWriter::WriteLine(const std::string& text, std::ostream& stream) {
  // A negative depth, from more end calls than start calls, gives no indent rather than a bad
  // string length.
  stream << std::string(myDepth > 0 ? 2 * myDepth : 0, ' ') << text << "\n";
}

void CXmlWriter::Text(const std::string& content, std::ostream& stream) {
  if (!content.empty()) WriteLine(XmlEscapeContent(content), stream);
}

void CXmlWriter::StartElement(const std::string& name, const XmlAttributes& attributes,
                              std::ostream& stream) {
  std::string line = "<" + name;
  if (!attributes.empty()) {
    line += " ";
    for (XmlAttributes::const_iterator i = attributes.begin(); i != attributes.end(); ++i) {
      line += i->first + "=\"" + XmlEscapeAttribute(i->second.GetString()) + "\" ";
    }
  }
  line += ">";
  WriteLine(line, stream);
  // Raised after the start line is written and lowered by EndElement before the end line, so
  // content and children sit one level deeper than their tags.
  ++myDepth;
}

void CXmlWriter::EndElement(const std::string& name, std::ostream& stream) {
  --myDepth;
  WriteLine("</" + name + ">", stream);
}

// Walks the tree with an explicit stack, so deep trees are fine.
void CXmlWriter::WriteTree(const CXmlNode* node, std::ostream& stream) {
  if (node == nullptr) return;
  struct CStep {
    const CXmlNode* node;
    int nextChild;
  };
  std::vector<CStep> path;
  path.push_back(CStep{node, -1});
  while (!path.empty()) {
    // Taken afresh each round, since pushing a child may reallocate path; the reference is not
    // used after the push.
    CStep& step = path.back();
    const CXmlNode* current = step.node;
    // A nextChild of -1 means the start tag and content are still unwritten; setting it to 0
    // writes them once. A root with one leaf child gives root start, child start, child end, root
    // end.
    if (step.nextChild < 0) {
      XmlAttributes attributes;
      for (int i = 0; i < current->GetAttributeCount(); ++i) {
        attributes.insert(
            XmlAttributes::value_type(current->GetAttributeName(i), current->GetAttributeValue(i)));
      }
      StartElement(current->GetName(), attributes, stream);
      Text(current->GetContent(), stream);
      step.nextChild = 0;
    }
    if (step.nextChild < current->GetChildCount()) {
      const CXmlNode* child = current->GetChild(step.nextChild++);
      // Null children are skipped, but the count still moves past them.
      if (child) path.push_back(CStep{child, -1});
    } else {
      EndElement(current->GetName(), stream);
      path.pop_back();
    }
  }
}

}  // namespace vorn
