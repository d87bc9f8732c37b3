#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_SOUNDCHUNKS_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_SOUNDCHUNKS_H

#include <cstdint>
#include <iosfwd>
#include <sstream>
#include <string>

namespace vorn {

// Reading the chunked headers of sound files (RIFF and IFF).

// Unsigned numbers of count bytes (at most 8), little- or big-endian.
uint64_t ReadLE(const unsigned char* bytes, int count);
uint64_t ReadBE(const unsigned char* bytes, int count);

// The four bytes of a chunk id as they stand.
std::string ChunkId(const unsigned char* id);
// A chunk id as it can stand in a log line: in quotes, with "?" for bytes
// that are not printable ASCII.
std::string ChunkName(const unsigned char* id);

// Reads exactly count bytes; false when the stream ends first.
bool ReadBytes(std::istream& in, unsigned char* bytes, std::streamsize count);

// The stream's size in bytes, leaving it at its start; false when it
// cannot be told.
bool StreamSize(std::istream& in, uint64_t& size);

// A number as a log line shows it.
template <class T>
std::string NumberText(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The reason given for a chunk whose claimed length runs past the file's
// end, left bytes after its header.
std::string ChunkPastEnd(const unsigned char* id, uint64_t length, uint64_t left);

}  // namespace vorn

#endif
