/*
 * Reads an attachment file whole and turns it into base64 text in lines of 76 characters, each
 * ending in CRLF. It also makes a file name fit to stand in a quoted header value.
 */
#include "vorn/utils/mail/cmailattachments.h"

#include <fstream>
#include <sstream>

#include "vorn/platform/filefind.h"

namespace vorn {

std::string EncodeBase64Lines(const std::string& bytes) {
  static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // A size estimate: four characters for every three bytes, plus a line end for every 57 bytes.
  out.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 * 2 + 8);
  int column = 0;
  auto put = [&](char c) {
    out += c;
    // Breaks after every 76th character, so a text of exactly 76 characters ends in CRLF, while a
    // shorter last line has none.
    if (++column == 76) {
      out += "\r\n";
      column = 0;
    }
  };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    const unsigned int b0 = static_cast<unsigned char>(bytes[i]);
    const unsigned int b1 = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    const unsigned int b2 = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
    const unsigned int group = (b0 << 16) | (b1 << 8) | b2;
    put(ALPHABET[(group >> 18) & 63]);
    put(ALPHABET[(group >> 12) & 63]);
    // A last group of one byte gives two characters and "==", and one of two bytes gives three
    // characters and "="; "M" becomes "TQ==".
    put(left > 1 ? ALPHABET[(group >> 6) & 63] : '=');
    put(left > 2 ? ALPHABET[group & 63] : '=');
  }
  return out;
}

std::string CMailAttachments::GetDisplayName(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : name) {
    // Quotes, backslashes and control bytes become underscores, so the name cannot end a quoted
    // string early. Bytes above 0x7f stay.
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
  }
  return name;
}

bool CMailAttachments::Encode(size_t i) {
  // Cleared first, so every failure leaves the encoding empty.
  myEncoding.clear();
  if (i >= myPaths.size()) return false;
  platform::CFindData found;
  // The search only checks that the path exists and is not a directory; its handle is closed at
  // once.
  intptr_t search = platform::FindFirst(myPaths[i], found);
  if (search < 0) return false;
  platform::FindClose(search);
  if (found.attributes & platform::FIND_ATTRIBUTE_DIRECTORY) return false;
  std::ifstream file(myPaths[i].c_str(), std::ios::in | std::ios::binary);
  if (!file.is_open()) return false;
  std::ostringstream content;
  content << file.rdbuf();
  // Only a read error fails. An empty file gives an empty encoding and true.
  if (file.bad()) return false;
  myEncoding = EncodeBase64Lines(content.str());
  return true;
}

}  // namespace vorn
