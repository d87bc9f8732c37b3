#ifndef VORN_UTILS_XML_CXMLPARSER_H
#define VORN_UTILS_XML_CXMLPARSER_H

#include <cstddef>
#include <istream>
#include <string>

#include "vorn/utils/xml/ixmlhandler.h"

namespace vorn {

// Line-based reader of the engine's XML text form. It splits the text at
// "<" and ">", takes attributes apart by blanks, "=" and double quotes and
// reports what it finds to its handler. Blanks at the ends of lines and
// next to "<" and ">" are dropped and lines are joined with nothing between
// them. Used once per file.
class CXmlParser {
 public:
  CXmlParser();

  // The handler is not owned.
  void SetHandler(IXmlHandler* handler) { myHandler = handler; }

  // StartDocument, every line of the file, EndDocument. A missing file gives
  // an empty document; a file of another encoding or past the limits below
  // is logged and read no further. True when the file was read to its end.
  static const std::size_t MAX_LINE = 16 << 20;
  static const unsigned long long MAX_SIZE = 256ULL << 20;
  bool ParseFile(const std::string& fileName);
  // The same for text from a stream.
  void ParseStream(std::istream& stream);

 private:
  enum { STATE_OUTSIDE_TAG, STATE_INSIDE_TAG };

  void ParseLine(const std::string& line);
  void FlushText();
  void ParseTag();
  std::string ParseAttributes(const std::string& tagText);

  int myState;
  IXmlHandler* myHandler;
  std::string myText;
  std::string myTag;
  XmlAttributes myAttributes;
};

}  // namespace vorn

#endif
