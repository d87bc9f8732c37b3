/*
 * A streambuf whose get area is the string's own bytes, with seeks that move the read position
 * only inside them; CByteStream installs it so the header checks can read in-memory bytes as an
 * istream.
 */
#include "vorn/tasks/task_sdlmixer/soundformats/bytestream.h"

namespace vorn {

CByteStream::CBuffer::CBuffer(const std::string& bytes) {
  // Only read: the stream never writes through the pointers.
  char* begin = const_cast<char*>(bytes.data());
  setg(begin, begin, begin + bytes.size());
}

std::streambuf::pos_type CByteStream::CBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                       std::ios_base::openmode which) {
  // Only the read position exists, so a seek of the write side alone fails.
  if ((which & std::ios_base::in) == 0) return pos_type(off_type(-1));
  const off_type size = egptr() - eback();
  off_type at = offset;
  if (from == std::ios_base::cur) at += gptr() - eback();
  if (from == std::ios_base::end) at += size;
  // at == size is allowed: it is the end position, where the next read fails.
  if (at < 0 || at > size) return pos_type(off_type(-1));
  setg(eback(), eback() + at, egptr());
  return pos_type(at);
}

std::streambuf::pos_type CByteStream::CBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

// The base is built before myBuffer, so it starts with no buffer and gets myBuffer once that
// member exists.
CByteStream::CByteStream(const std::string& bytes) : std::istream(nullptr), myBuffer(bytes) { rdbuf(&myBuffer); }

}  // namespace vorn
