#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VORBISSETUP_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VORBISSETUP_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// The codebooks of a Vorbis setup header, as libvorbis unpacks them. It
// keeps every link's codebooks until the file is closed, and builds their
// decode tables when it first decodes the link:
//
// field          libvorbis                            the check
// entries        allocates a length a byte; an        at most
//                ordered book gives them all from a   VORBIS_MAX_BOOK_ENTRIES a
//                few bits; decoding sorts the used    book
//                ones on the stack (12 bytes each),
//                more than the stack holds crashes
// dimensions of  a value table of used entries x      entries, and entries x
// a lookup book  dimensions floats, and loops over    dimensions of each lookup
//                the dimensions to size it            book, at most
//                                                     VORBIS_MAX_BOOK_VALUES over
//                                                     every book of the file
//
// libvorbisenc's books have up to 6561 entries and its setup headers about
// 110000 entries and values. What libvorbis refuses itself (a bad sync
// pattern, a book cut short) ends the reading without a refusal: it frees
// what it took.
const uint64_t VORBIS_MAX_BOOK_ENTRIES = 65536;
const uint64_t VORBIS_MAX_BOOK_VALUES = 1ULL << 24;

// A packet as the runs of bytes it is made of, in order.
typedef std::vector<std::pair<const unsigned char*, size_t>> CPacketBytes;

// Reads the codebooks of the setup header in `packet` (which begins
// "\x05vorbis") and adds their entries and values to `values`. Returns why
// libvorbis must not be given them, or "" when it may.
std::string CheckVorbisCodebooks(const CPacketBytes& packet, uint64_t& values);

}  // namespace vorn

#endif
