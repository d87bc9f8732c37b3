#ifndef VORN_UTILS_MAIL_CMAILATTACHMENTS_H
#define VORN_UTILS_MAIL_CMAILATTACHMENTS_H

#include <string>
#include <vector>

namespace vorn {

// Standard base64 (RFC 4648 alphabet, "=" fill) with a CR LF after every 76
// output characters.
std::string EncodeBase64Lines(const std::string& bytes);

// Files to attach to a mail, by path.
class CMailAttachments {
 public:
  void Add(const std::string& path) { myPaths.push_back(path); }
  void Add(const std::vector<std::string>& paths) { myPaths.insert(myPaths.end(), paths.begin(), paths.end()); }

  const std::vector<std::string>& GetPaths() const { return myPaths; }

  // The text after the last "/" of the path (the whole path without one),
  // with quotes, backslashes and control characters made "_", so that it
  // fits a quoted header value.
  static std::string GetDisplayName(const std::string& path);

  // Reads attachment i whole and keeps its encoding; false when the file
  // cannot be read.
  bool Encode(size_t i);
  const std::string& GetEncoding() const { return myEncoding; }

 private:
  std::vector<std::string> myPaths;
  std::string myEncoding;
};

}  // namespace vorn

#endif
