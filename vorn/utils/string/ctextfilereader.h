#ifndef VORN_UTILS_STRING_CTEXTFILEREADER_H
#define VORN_UTILS_STRING_CTEXTFILEREADER_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace vorn {

// Reads a text file line by line: the one reader behind scripts, XML and
// fonts. A UTF-8 byte-order mark is skipped; LF, CR LF and a lone CR all end
// a line; UTF-16 and UTF-32 files (told by their byte-order mark) are
// refused. A line longer than the line limit or a file larger than the size
// limit ends the reading with an error, so a device or a huge file costs no
// more memory than the limits. Nothing here throws.
class CTextFileReader {
 public:
  static const std::size_t DEFAULT_MAX_LINE = 1 << 20;
  static const unsigned long long DEFAULT_MAX_SIZE = 64ULL << 20;

  explicit CTextFileReader(const std::string& fileName, std::size_t maxLine = DEFAULT_MAX_LINE,
                           unsigned long long maxSize = DEFAULT_MAX_SIZE);
  ~CTextFileReader();

  // False when the file does not exist or cannot be opened; GetError tells why.
  bool IsOpen() const { return myFile != nullptr; }

  // The next line without its line end. False at the end of the file and
  // after an error.
  bool ReadLine(std::string& line);

  // An error ended the reading (also a refused encoding or a failed open).
  bool HasError() const { return !myError.empty(); }
  // The file name and what went wrong, ready for a log line.
  const std::string& GetError() const { return myError; }
  // The error was the size limit, not a line or a read that failed.
  bool StoppedAtSizeLimit() const { return myStoppedAtSizeLimit; }
  // The number of lines handed out so far.
  long GetLineNumber() const { return myLineNumber; }

 private:
  CTextFileReader(const CTextFileReader&) = delete;
  CTextFileReader& operator=(const CTextFileReader&) = delete;

  bool Fill();
  void CheckStart();
  void Fail(const std::string& reason);

  std::string myFileName;
  std::size_t myMaxLine;
  unsigned long long myMaxSize;
  std::FILE* myFile;
  std::vector<char> myBuffer;
  std::size_t myPos;
  std::size_t myEnd;
  unsigned long long myTotal;
  long myLineNumber;
  bool myAtEnd;
  bool mySkipLineFeed;  // the last line ended with CR; an LF right after it belongs to it
  bool myStoppedAtSizeLimit;
  std::string myError;
};

}  // namespace vorn

#endif
