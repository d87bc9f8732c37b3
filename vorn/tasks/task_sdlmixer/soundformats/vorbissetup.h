#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VORBISSETUP_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VORBISSETUP_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// The codebooks and residues of a Vorbis setup header, as libvorbis
// unpacks them. It keeps every link's codebooks until the file is closed,
// and when it first decodes a link builds the decode tables of all its
// books, used by a mode or not, and each residue's map:
//
// field          libvorbis                            the check
// entries        allocates a length a byte; an        at most
//                ordered book gives them all from a   VORBIS_MAX_BOOK_ENTRIES a
//                few bits; decoding makes a codeword  book,
//                of each (a step a bit of its         VORBIS_MAX_SETUP_ENTRIES a
//                length) and sorts them on the stack  setup header, and
//                (12 bytes each; more than the stack  VORBIS_MAX_SETUP_ENTRIES
//                holds crashes), in time that grows   for every
//                faster than the book                 VORBIS_BYTES_A_SETUP
//                                                     bytes of the file
// dimensions of  a value table of used entries x      entries x dimensions, at
// a lookup book  dimensions floats, a division and a  most VORBIS_MAX_SETUP_VALUES
//                remainder each; loops over the       a setup header and for
//                dimensions to size it                every VORBIS_BYTES_A_SETUP
//                                                     bytes of the file
// all books      the above for every link             entries and values at most
//                                                     VORBIS_MAX_BOOK_VALUES in
//                                                     the file
// residue        a map of every word of the           classes^dimensions x
// classes and    classbook to its classes, each       dimensions over the
// classbook      word allocated apart (up to 65536    residues, at most
//                words a residue, 64 residues)        VORBIS_MAX_RESIDUE_MAP a
//                                                     setup header
//
// Counts of books (256), floors, residues, mappings and modes (64 each),
// floor posts (65) and residue stages (8) are small by their fields: what
// libvorbis builds for them is bounded by the format. What libvorbis
// refuses itself (a bad sync pattern, a book cut short, a floor or residue
// of an unknown type) ends the reading without a refusal: it frees what it
// took.
//
// libvorbisenc 1.3.7 over its modes (VBR at every quality from -0.1 to 1,
// ABR and managed bitrates from 8 to 2000 kbps, 1 to 8 channels coupled and
// not, 8000 to 192000 Hz) writes setup headers of up to 49 books, books of
// up to 6561 entries, up to 19413 entries and 85928 values in a setup
// (6 channels at 44.1 kHz, quality 0.9), at most 3.6 entries and 22.7
// values a byte of the setup header (stereo 8000 Hz, quality -0.1), and
// residue maps of at most 400 classes (2 residues of 10 classes in 2
// dimensions). The limits leave three to five times that for other
// encoders (80 times for the maps, which cost little): a setup at them
// takes libvorbis about 1.5 times what libvorbisenc's dearest takes (books
// of 32768 entries cost twice as much an entry as books of 6561).
const uint64_t VORBIS_MAX_BOOK_ENTRIES = 32768;
const uint64_t VORBIS_MAX_SETUP_ENTRIES = 65536;
const uint64_t VORBIS_MAX_SETUP_VALUES = 262144;
// The file's links together may hold a setup header's entries and values
// for every this many bytes of the file (or part): 8 entries and 32 values
// a byte, so that chained files of real links pass and a file of many
// made-up links costs about twice what a real file of its size costs.
const uint64_t VORBIS_BYTES_A_SETUP = 8192;
const uint64_t VORBIS_MAX_BOOK_VALUES = 1ULL << 24;
const uint64_t VORBIS_MAX_RESIDUE_MAP = 32768;

// A packet as the runs of bytes it is made of, in order.
typedef std::vector<std::pair<const unsigned char*, size_t>> CPacketBytes;

// The entries and values of the setup headers of a file read so far.
struct CVorbisBookTotals {
  uint64_t entries = 0;
  uint64_t values = 0;
};

// Reads the codebooks and residues of the setup header in `packet` (which
// begins "\x05vorbis") of a file of fileBytes bytes, and adds its books'
// entries and values to `totals`. Returns why libvorbis must not be given
// them, or "" when it may. Reads each bit of the packet once.
std::string CheckVorbisSetup(const CPacketBytes& packet, uint64_t fileBytes, CVorbisBookTotals& totals);

}  // namespace vorn

#endif
