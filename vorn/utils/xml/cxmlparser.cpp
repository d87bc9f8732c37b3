#include "vorn/utils/xml/cxmlparser.h"

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {
const char* const BLANKS = " \t";
typedef std::string::size_type Pos;
const Pos npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

CXmlParser::CXmlParser() : myState(STATE_OUTSIDE_TAG), myHandler(nullptr) {}

bool CXmlParser::ParseFile(const std::string& fileName) {
  if (fileName.empty()) {
    std::istringstream nothing;
    ParseStream(nothing);
    return false;
  }
  CTextFileReader file(fileName, MAX_LINE, MAX_SIZE);
  if (myHandler) myHandler->StartDocument();
  std::string line;
  while (file.ReadLine(line)) ParseLine(line);
  const bool failed = file.IsOpen() && file.HasError();
  if (failed) GetLogger()->Error() << "CXmlParser::ParseFile - " << file.GetError() << std::endl;
  if (myHandler) myHandler->EndDocument();
  return file.IsOpen() && !failed;
}

void CXmlParser::ParseStream(std::istream& stream) {
  if (myHandler) myHandler->StartDocument();
  std::string line;
  while (stream.good() && ReadTextLine(stream, line)) ParseLine(line);
  // Text after the last tag and an unfinished tag are dropped.
  if (myHandler) myHandler->EndDocument();
}

// Works along the line piece by piece; every piece starts with its blanks
// removed, as the line's own ends are.
void CXmlParser::ParseLine(const std::string& line) {
  Pos pos = line.find_first_not_of(BLANKS);
  if (pos == npos) return;
  const Pos end = line.find_last_not_of(BLANKS) + 1;
  while (pos < end) {
    if (myState == STATE_OUTSIDE_TAG) {
      Pos open = line.find('<', pos);
      if (open == npos || open >= end) {
        myText.append(line, pos, end - pos);
        return;
      }
      myText.append(line, pos, open - pos);
      myState = STATE_INSIDE_TAG;
      FlushText();
      pos = open + 1;
    } else {
      Pos close = line.find('>', pos);
      if (close == npos || close >= end) {
        myTag.append(line, pos, end - pos);
        return;
      }
      myTag.append(line, pos, close - pos);
      myState = STATE_OUTSIDE_TAG;
      ParseTag();
      pos = close + 1;
    }
    while (pos < end && IsBlank(line[pos])) ++pos;
  }
}

void CXmlParser::FlushText() {
  if (myText.empty()) return;
  std::string text = Trim(myText);
  myText.clear();
  if (myHandler) myHandler->Text(text);
}

void CXmlParser::ParseTag() {
  std::string tag = Trim(myTag);
  myTag.clear();
  if (tag.empty()) return;
  if (tag[0] == '/') {
    if (myHandler) myHandler->EndElement(tag.substr(1));
    return;
  }
  if (tag[0] == '!') return;

  std::string name = tag;
  if (tag.find('=') != npos) name = ParseAttributes(tag);
  if (name.empty()) {
    // Attributes without an element name: the tag is dropped.
    myAttributes.clear();
    return;
  }
  const bool closed = name[name.size() - 1] == '/';
  if (closed) name.erase(name.size() - 1);
  if (myHandler) myHandler->StartElement(name, myAttributes);
  myAttributes.clear();
  if (closed && myHandler) myHandler->EndElement(name);
}

// Takes one attribute after the other off the tag text and returns what is
// left of it, the element-name part. Each round splits at the first "=":
// the attribute name is the last word before it, its value the text after
// it up to the first blank outside double quotes, less its first and last
// characters. Everything from that blank on is looked at in the next round.
std::string CXmlParser::ParseAttributes(const std::string& text) {
  std::string element;  // the element-name part gathered so far
  Pos rest = 0;         // start of the part of text not taken apart yet
  for (;;) {
    const Pos equals = text.find('=', rest);
    if (equals == npos) {
      element.append(text, rest, npos);
      return element;
    }

    // Left of "=": element + text[rest, equals), blanks off both ends.
    Pos from = rest;
    Pos to = equals;
    if (element.empty()) {
      while (from < to && IsBlank(text[from])) ++from;
    }
    while (to > from && IsBlank(text[to - 1])) --to;
    Pos blank = npos;
    for (Pos i = to; i > from; --i) {
      if (IsBlank(text[i - 1])) {
        blank = i - 1;
        break;
      }
    }
    std::string name;
    if (blank != npos) {
      name = text.substr(blank + 1, to - blank - 1);
      element.append(text, from, blank - from);
    } else {
      std::string left = element + text.substr(from, to - from);
      Pos last = left.find_last_not_of(BLANKS);
      left.erase(last == npos ? 0 : last + 1);
      Pos cut = left.find_last_of(BLANKS);
      if (cut == npos) {
        name = left;  // no element name in front of the attribute
        element.clear();
      } else {
        name = left.substr(cut + 1);
        element = left.substr(0, cut);
      }
    }

    // Right of "=": the value text runs to the first blank outside quotes.
    Pos start = text.find_first_not_of(BLANKS, equals + 1);
    if (start == npos) start = text.size();
    Pos stop = FindFirstOfOutsideQuotes(BLANKS, text, start);
    if (stop == npos) stop = text.size();
    std::string valueText = Trim(text.substr(start, stop - start));
    rest = stop;

    std::string value;
    if (valueText.size() >= 2) value = valueText.substr(1, valueText.size() - 2);
    if (myAttributes.find(name) == myAttributes.end()) myAttributes[name] = CAnyContainer(value);
  }
}

}  // namespace vorn
