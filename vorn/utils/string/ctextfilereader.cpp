/*
 * Reads a file in 64 KiB chunks into one reused buffer and hands out lines. The constructor opens
 * the file in binary mode, and CheckStart loads the first chunk and checks for byte-order marks.
 * ReadLine scans the buffer for CR or LF and calls Fill when the buffer runs out; Fill adds each
 * chunk to a running total checked against the size limit. Fail keeps only the first error and
 * sets myAtEnd, which makes every later Fill return false. mySkipLineFeed carries a CR line end
 * across a chunk boundary.
 */
#include "vorn/utils/string/ctextfilereader.h"

#include <cerrno>
#include <cstring>

namespace vorn {

namespace {

const std::size_t CHUNK_SIZE = 64 * 1024;

struct CByteOrderMark {
  const char* bytes;
  std::size_t size;
  const char* encoding;  // null: UTF-8, which is read
};

// Longer marks first: the UTF-32 little-endian mark begins with the UTF-16 one.
const CByteOrderMark BYTE_ORDER_MARKS[] = {
    {"\xFF\xFE\x00\x00", 4, "UTF-32 little-endian"},
    {"\x00\x00\xFE\xFF", 4, "UTF-32 big-endian"},
    {"\xEF\xBB\xBF", 3, nullptr},
    {"\xFF\xFE", 2, "UTF-16 little-endian"},
    {"\xFE\xFF", 2, "UTF-16 big-endian"},
};

}  // namespace

CTextFileReader::CTextFileReader(const std::string& fileName, std::size_t maxLine,
                                 unsigned long long maxSize)
    : myFileName(fileName), myMaxLine(maxLine), myMaxSize(maxSize), myFile(nullptr),
      myBuffer(CHUNK_SIZE), myPos(0), myEnd(0), myTotal(0), myLineNumber(0), myAtEnd(false),
      mySkipLineFeed(false), myStoppedAtSizeLimit(false) {
  // Binary mode hands CR LF to the scanner unchanged on platforms where text mode would translate
  // it. An empty name is never passed to fopen.
  myFile = fileName.empty() ? nullptr : std::fopen(fileName.c_str(), "rb");
  if (myFile == nullptr) {
    // errno is read right after the failed fopen, before any other call can change it.
    myError = "\"" + myFileName + "\" cannot be opened: " +
              (fileName.empty() ? std::string("no file name") : std::string(std::strerror(errno)));
    return;
  }
  CheckStart();
}

CTextFileReader::~CTextFileReader() {
  if (myFile != nullptr) std::fclose(myFile);
}

void CTextFileReader::Fail(const std::string& reason) {
  // Only the first reason is kept, so a later failure cannot hide the one that ended the reading.
  if (myError.empty()) myError = "\"" + myFileName + "\" " + reason;
  myAtEnd = true;
}

bool CTextFileReader::Fill() {
  if (myAtEnd || myFile == nullptr) return false;
  myPos = 0;
  myEnd = std::fread(myBuffer.data(), 1, myBuffer.size(), myFile);
  if (myEnd == 0) {
    // fread returning 0 means either end of file or a read error; ferror tells them apart, and
    // only an error is recorded.
    if (std::ferror(myFile)) Fail(std::string("cannot be read: ") + std::strerror(errno));
    myAtEnd = true;
    return false;
  }
  myTotal += myEnd;
  // The check comes after counting, so a chunk that crosses the limit is refused whole: with a
  // limit of 100 and a first read of 150 bytes, the total is 150 and no line is returned.
  if (myTotal > myMaxSize) {
    myStoppedAtSizeLimit = true;
    Fail("is larger than " + std::to_string(myMaxSize) + " bytes");
    return false;
  }
  return true;
}

void CTextFileReader::CheckStart() {
  if (!Fill()) return;
  // A mark is at most four bytes; a short first read gets topped up.
  while (myEnd < 4 && !myAtEnd) {
    // Topping up to four bytes keeps a four-byte mark from being taken for its two-byte prefix.
    const std::size_t more = std::fread(myBuffer.data() + myEnd, 1, 4 - myEnd, myFile);
    if (more == 0) break;
    myEnd += more;
    myTotal += more;
  }
  for (const CByteOrderMark& mark : BYTE_ORDER_MARKS) {
    if (myEnd < mark.size || std::memcmp(myBuffer.data(), mark.bytes, mark.size) != 0) continue;
    if (mark.encoding != nullptr) {
      Fail(std::string("is ") + mark.encoding + " text, which is not read (save it as UTF-8)");
      return;
    }
    // Starting past the UTF-8 mark skips it. With no matching mark, myPos stays 0 and the first
    // bytes are text.
    myPos = mark.size;
    return;
  }
}

bool CTextFileReader::ReadLine(std::string& line) {
  line.clear();
  // Once an error is recorded, no further line is returned, even if bytes remain buffered.
  if (myFile == nullptr || !myError.empty()) return false;
  bool started = false;
  for (;;) {
    if (myPos == myEnd && !Fill()) {
      // After an error, a partly built line is dropped. At a clean end of file, a partly built
      // line is returned as the last line.
      if (!myError.empty() || !started) return false;
      ++myLineNumber;
      return true;  // a last line without a line end
    }
    if (mySkipLineFeed) {
      mySkipLineFeed = false;
      // Example "a\r\nb": the first call returns "a" and stops at CR; the next call skips the LF,
      // even at the start of a new chunk, and returns "b".
      if (myBuffer[myPos] == '\n') {
        ++myPos;
        continue;
      }
    }
    const char* begin = myBuffer.data() + myPos;
    const char* end = myBuffer.data() + myEnd;
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
    const std::size_t length = static_cast<std::size_t>(stop - begin);
    // The limit counts bytes taken from earlier chunks: with a limit of 10, 8 bytes carried over
    // plus 5 new ones make 13 and fail.
    if (line.size() + length > myMaxLine) {
      Fail("line " + std::to_string(myLineNumber + 1) + " is longer than " + std::to_string(myMaxLine) +
           " bytes");
      line.clear();
      return false;
    }
    line.append(begin, length);
    started = true;
    myPos += length;
    if (stop != end) {
      // Both CR and LF end the line here; only a CR sets the flag that lets a following LF be
      // swallowed.
      mySkipLineFeed = *stop == '\r';
      ++myPos;
      ++myLineNumber;
      return true;
    }
  }
}

}  // namespace vorn
