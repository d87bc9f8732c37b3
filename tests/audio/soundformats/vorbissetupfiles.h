#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_VORBISSETUPFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_VORBISSETUPFILES_H

// Vorbis setup headers taken apart and put together anew: the codebooks,
// floors, residues and the rest of a setup libvorbisenc wrote, as runs of
// bits; codebooks and residues of given sizes that libvorbis takes whole
// (complete codes, classbooks as large as their residues need); Ogg files
// of a stream whose setup header is replaced; and tones made by
// libvorbisenc at any of its modes. Needs libvorbisenc and libogg only, so
// the tests, the benchmarks and the fuzz seeds share it.

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/audio/soundformats/codecfiles.h"

namespace vorn {
namespace testing {

typedef std::vector<bool> CVorbisBits;

// Appends the low `count` bits of value, least significant first, as
// Vorbis packs them.
inline void PutVorbisBits(CVorbisBits& out, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(((value >> i) & 1) != 0);
}

inline void PutVorbisBits(CVorbisBits& out, const CVorbisBits& bits) {
  out.insert(out.end(), bits.begin(), bits.end());
}

inline std::string VorbisBytes(const CVorbisBits& bits) {
  std::string out((bits.size() + 7) / 8, '\0');
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) out[i / 8] = static_cast<char>(out[i / 8] | (1 << (i % 8)));
  }
  return out;
}

// Reads bits least significant first (the first 64 of a run into its
// value); past the end it gives zeros and notes it.
class CVorbisBitReader {
 public:
  explicit CVorbisBitReader(const std::string& bytes) : myBytes(bytes) {}
  uint64_t Get(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++myAt) {
      if (myAt / 8 >= myBytes.size()) {
        myPast = true;
        continue;
      }
      // Runs longer than 64 bits are stepped over.
      const unsigned bit = (static_cast<unsigned char>(myBytes[myAt / 8]) >> (myAt % 8)) & 1;
      if (i < 64) value |= static_cast<uint64_t>(bit) << i;
    }
    return value;
  }
  // The bits read since the offset `from`.
  CVorbisBits Since(size_t from) const {
    CVorbisBits bits;
    for (size_t i = from; i < myAt && i / 8 < myBytes.size(); ++i) {
      bits.push_back(((static_cast<unsigned char>(myBytes[i / 8]) >> (i % 8)) & 1) != 0);
    }
    return bits;
  }
  size_t At() const { return myAt; }
  size_t Size() const { return 8 * myBytes.size(); }
  bool Past() const { return myPast; }

 private:
  const std::string& myBytes;
  size_t myAt = 0;
  bool myPast = false;
};

// What a codebook says that the setup's counts need.
struct CVorbisBookSize {
  uint64_t entries;
  uint64_t dim;
  int lookup;
};

// A setup header in its sections, each a run of bits: the codebooks one by
// one; the time and floor sections; the residues one by one; the rest
// (mappings, modes, the framing bit and the bits after it).
struct CVorbisSetupSections {
  std::vector<CVorbisBits> books;
  std::vector<CVorbisBookSize> sizes;
  CVorbisBits floors;
  std::vector<CVorbisBits> residues;
  // Each residue's partition classes and classbook.
  std::vector<std::pair<uint64_t, uint64_t>> classes;
  CVorbisBits rest;

  uint64_t Entries() const {
    uint64_t sum = 0;
    for (const CVorbisBookSize& size : sizes) sum += size.entries;
    return sum;
  }
  // Entries x dimensions of the books with a lookup table.
  uint64_t Values() const {
    uint64_t sum = 0;
    for (const CVorbisBookSize& size : sizes) sum += size.lookup != 0 ? size.entries * size.dim : 0;
    return sum;
  }
  // What libvorbis maps the residues' classbook words to: classes^dim
  // words of dim classes each, over every residue.
  uint64_t ResidueMap() const {
    uint64_t sum = 0;
    for (const auto& residue : classes) {
      const uint64_t dim = sizes[residue.second].dim;
      uint64_t words = 1;
      for (uint64_t d = 0; d < dim; ++d) words *= residue.first;
      sum += words * dim;
    }
    return sum;
  }
};

// Reads one codebook, of any kind Vorbis has.
inline CVorbisBookSize SkipVorbisBook(CVorbisBitReader& in) {
  in.Get(24);
  CVorbisBookSize size;
  size.dim = in.Get(16);
  size.entries = in.Get(24);
  if (in.Get(1) == 0) {
    const bool sparse = in.Get(1) != 0;
    for (uint64_t i = 0; i < size.entries && !in.Past(); ++i) {
      if (!sparse || in.Get(1) != 0) in.Get(5);
    }
  } else {
    in.Get(5);
    for (uint64_t i = 0; i < size.entries && !in.Past();) i += in.Get(VorbisILog(size.entries - i));
  }
  size.lookup = static_cast<int>(in.Get(4));
  if (size.lookup == 0) return size;
  in.Get(64);
  const int bits = static_cast<int>(in.Get(4)) + 1;
  in.Get(1);
  const uint64_t values = size.lookup == 1 ? VorbisLookup1Values(size.entries, size.dim) : size.entries * size.dim;
  for (uint64_t i = 0; i < values && !in.Past(); ++i) in.Get(bits);
  return size;
}

// Reads one floor of type 0 or 1 after its type.
inline void SkipVorbisFloor(CVorbisBitReader& in, uint64_t type) {
  if (type == 0) {
    in.Get(8 + 16 + 16 + 6 + 8);
    const uint64_t books = in.Get(4) + 1;
    in.Get(static_cast<int>(8 * books));
    return;
  }
  const uint64_t partitions = in.Get(5);
  std::vector<uint64_t> partitionClass;
  uint64_t classes = 0;
  for (uint64_t i = 0; i < partitions; ++i) {
    partitionClass.push_back(in.Get(4));
    if (partitionClass.back() + 1 > classes) classes = partitionClass.back() + 1;
  }
  std::vector<uint64_t> classDim;
  for (uint64_t i = 0; i < classes; ++i) {
    classDim.push_back(in.Get(3) + 1);
    const uint64_t subs = in.Get(2);
    if (subs != 0) in.Get(8);
    in.Get(static_cast<int>(8u << subs));
  }
  in.Get(2);
  const int rangeBits = static_cast<int>(in.Get(4));
  for (uint64_t i = 0; i < partitions; ++i) in.Get(static_cast<int>(classDim[partitionClass[i]]) * rangeBits);
}

// The sections of a setup header that begins "\x05vorbis".
inline CVorbisSetupSections SplitVorbisSetup(const std::string& setup) {
  CVorbisSetupSections sections;
  CVorbisBitReader in(setup);
  in.Get(56);
  const uint64_t books = in.Get(8) + 1;
  for (uint64_t i = 0; i < books; ++i) {
    const size_t from = in.At();
    sections.sizes.push_back(SkipVorbisBook(in));
    sections.books.push_back(in.Since(from));
  }
  size_t from = in.At();
  const uint64_t times = in.Get(6) + 1;
  in.Get(static_cast<int>(16 * times));
  const uint64_t floors = in.Get(6) + 1;
  for (uint64_t i = 0; i < floors; ++i) SkipVorbisFloor(in, in.Get(16));
  sections.floors = in.Since(from);
  const uint64_t residues = in.Get(6) + 1;
  for (uint64_t i = 0; i < residues; ++i) {
    from = in.At();
    in.Get(16 + 24 + 24 + 24);
    const uint64_t partitions = in.Get(6) + 1;
    const uint64_t classbook = in.Get(8);
    int stageBooks = 0;
    for (uint64_t j = 0; j < partitions; ++j) {
      uint64_t cascade = in.Get(3);
      if (in.Get(1) != 0) cascade |= in.Get(5) << 3;
      for (; cascade != 0; cascade >>= 1) stageBooks += static_cast<int>(cascade & 1);
    }
    in.Get(8 * stageBooks);
    sections.residues.push_back(in.Since(from));
    sections.classes.emplace_back(partitions, classbook);
  }
  from = in.At();
  while (in.At() < in.Size()) in.Get(1);
  sections.rest = in.Since(from);
  if (in.Past()) std::abort();
  return sections;
}

inline std::string JoinVorbisSetup(const CVorbisSetupSections& sections) {
  if (sections.books.empty() || sections.books.size() > 256 || sections.residues.empty() ||
      sections.residues.size() > 64) {
    std::abort();
  }
  CVorbisBits out;
  PutVorbisBits(out, 5, 8);
  for (char c : std::string("vorbis")) PutVorbisBits(out, static_cast<unsigned char>(c), 8);
  PutVorbisBits(out, sections.books.size() - 1, 8);
  for (const CVorbisBits& book : sections.books) PutVorbisBits(out, book);
  PutVorbisBits(out, sections.floors);
  PutVorbisBits(out, sections.residues.size() - 1, 6);
  for (const CVorbisBits& residue : sections.residues) PutVorbisBits(out, residue);
  PutVorbisBits(out, sections.rest);
  return VorbisBytes(out);
}

// A codebook of `entries` codewords (at least 1) that make a complete
// code, written as an ordered book: 2^L - k codewords of length L and 2k
// of length L + 1, where entries = 2^L + k. With a lookup table of type 1
// (its values, from 1 for `dim` dimensions, 1 bit each) or 2 (entries x
// dim values of 1 bit) when lookup says so.
inline CVorbisBits VorbisBook(uint64_t entries, uint64_t dim = 1, int lookup = 0) {
  CVorbisBits out;
  PutVorbisBits(out, 0x564342, 24);
  PutVorbisBits(out, dim, 16);
  PutVorbisBits(out, entries, 24);
  PutVorbisBits(out, 1, 1);  // ordered
  const int length = entries < 2 ? 1 : VorbisILog(entries) - 1;
  const uint64_t whole = uint64_t(1) << length;
  const uint64_t extra = entries < 2 ? 0 : entries - whole;
  PutVorbisBits(out, static_cast<uint64_t>(length - 1), 5);
  const uint64_t first = entries < 2 ? entries : whole - extra;
  PutVorbisBits(out, first, VorbisILog(entries));
  if (first < entries) PutVorbisBits(out, 2 * extra, VorbisILog(entries - first));
  PutVorbisBits(out, static_cast<uint64_t>(lookup), 4);
  if (lookup == 0) return out;
  PutVorbisBits(out, 0x60000000, 32);  // minimum value
  PutVorbisBits(out, 0x60000000, 32);  // delta
  PutVorbisBits(out, 0, 4);            // 1 bit a value
  PutVorbisBits(out, 0, 1);
  const uint64_t values = lookup == 1 ? VorbisLookup1Values(entries, dim) : entries * dim;
  for (uint64_t i = 0; i < values; ++i) PutVorbisBits(out, i % 2, 1);
  return out;
}

// Codebooks of `entries` entries in all, `values` of them (entries x
// dimensions) in lookup tables of type 1, in books of at most `largest`
// entries: values of 64 dimensions, the rest of 1, then books without a
// table. Needs entries at least values / 64 + 63.
inline std::vector<CVorbisBits> VorbisBooksOf(uint64_t entries, uint64_t values, uint64_t largest = 32768) {
  std::vector<CVorbisBits> books;
  auto add = [&](uint64_t count, uint64_t dim, int lookup) {
    if (count == 0) return;
    if (count > entries) std::abort();
    books.push_back(VorbisBook(count, dim, lookup));
    entries -= count;
  };
  for (uint64_t wide = values / 64; wide > 0;) {
    const uint64_t count = wide < largest ? wide : largest;
    add(count, 64, 1);
    wide -= count;
    values -= 64 * count;
  }
  add(values, 1, 1);
  while (entries > 0) add(entries < largest ? entries : largest, 1, 0);
  return books;
}

// The sections with a floor of type 0 added after their own floors (which no
// mapping uses), coding its curve with `book` (one with a lookup table),
// or a floor of the type given, which libvorbis does not know.
inline CVorbisSetupSections WithFloorAdded(CVorbisSetupSections sections, uint64_t book, uint64_t type = 0) {
  std::string bytes = VorbisBytes(sections.floors);
  CVorbisBitReader in(bytes);
  const uint64_t times = in.Get(6) + 1;
  in.Get(static_cast<int>(16 * times));
  const CVorbisBits timeBits = in.Since(0);
  const uint64_t floors = in.Get(6) + 1;
  const size_t from = in.At();
  CVorbisBits out = timeBits;
  PutVorbisBits(out, floors, 6);
  CVorbisBits rest(sections.floors.begin() + static_cast<std::ptrdiff_t>(from), sections.floors.end());
  PutVorbisBits(out, rest);
  PutVorbisBits(out, type, 16);
  if (type == 0) {
    PutVorbisBits(out, 2, 8);     // order
    PutVorbisBits(out, 8000, 16);  // rate
    PutVorbisBits(out, 256, 16);   // Bark map size
    PutVorbisBits(out, 6, 6);      // amplitude bits
    PutVorbisBits(out, 100, 8);    // amplitude decibels
    PutVorbisBits(out, 0, 4);      // one book
    PutVorbisBits(out, book, 8);
  }
  sections.floors = out;
  return sections;
}

// A residue of type 2 over 0 to `end` in partitions of 32 whose classbook
// (book number `classbook`) codes `classes` partition classes, none with
// stage books.
inline CVorbisBits VorbisResidue(uint64_t classes, uint64_t classbook, uint64_t end = 4096) {
  CVorbisBits out;
  PutVorbisBits(out, 2, 16);
  PutVorbisBits(out, 0, 24);
  PutVorbisBits(out, end, 24);
  PutVorbisBits(out, 31, 24);
  PutVorbisBits(out, classes - 1, 6);
  PutVorbisBits(out, classbook, 8);
  for (uint64_t i = 0; i < classes; ++i) PutVorbisBits(out, 0, 4);
  return out;
}

// The two classbooks VorbisResiduesMapping codes with: 4096 words of 2
// dimensions, and 64 of 1.
inline std::vector<CVorbisBits> VorbisClassbooks() { return {VorbisBook(4096, 2), VorbisBook(64, 1)}; }

// Residues whose maps hold `classes` classes, over VorbisClassbooks() as
// book numbers `square` and square + 1: of 64 classes in 2 dimensions
// (8192 classes each), one of fewer, then of up to 64 classes in 1.
inline std::vector<CVorbisBits> VorbisResiduesMapping(uint64_t classes, uint64_t square) {
  std::vector<CVorbisBits> residues;
  for (; classes >= 8192; classes -= 8192) residues.push_back(VorbisResidue(64, square));
  uint64_t side = 1;
  while (2 * (side + 1) * (side + 1) <= classes) ++side;
  if (side > 1) residues.push_back(VorbisResidue(side, square)), classes -= 2 * side * side;
  for (; classes > 0; classes -= classes < 64 ? classes : 64) {
    residues.push_back(VorbisResidue(classes < 64 ? classes : 64, square + 1));
  }
  return residues;
}

// The packets of the first stream of an Ogg file.
inline std::vector<std::string> OggStreamPackets(const std::string& bytes, std::vector<ogg_packet>& packets) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_stream_state stream;
  bool started = false;
  std::vector<std::string> store;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page)), started = true;
    if (ogg_page_serialno(&page) != stream.serialno) continue;
    ogg_stream_pagein(&stream, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      store.emplace_back(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes));
      packets.push_back(packet);
    }
  }
  if (started) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return store;
}

// The setup header of the first stream of an Ogg file.
inline std::string OggSetupHeader(const std::string& bytes) {
  std::vector<ogg_packet> packets;
  return OggStreamPackets(bytes, packets).at(2);
}

// The first stream of an Ogg file with its setup header replaced, as
// libogg pages it, under the serial number given.
inline std::string OggWithSetup(const std::string& bytes, const std::string& setup, int serial = 1) {
  std::vector<ogg_packet> packets;
  std::vector<std::string> store = OggStreamPackets(bytes, packets);
  store[2] = setup;
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  std::string out;
  ogg_page page;
  auto flush = [&](bool all) {
    while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  for (size_t i = 0; i < packets.size(); ++i) {
    packets[i].packet = reinterpret_cast<unsigned char*>(&store[i][0]);
    packets[i].bytes = static_cast<long>(store[i].size());
    ogg_stream_packetin(&stream, &packets[i]);
    flush(i == 2);
  }
  flush(true);
  ogg_stream_clear(&stream);
  return out;
}

// The file with books added after its setup header's own (which no mode
// uses) and residues after its own (which no mapping uses).
inline std::string OggWithSetupAdded(const std::string& bytes, const std::vector<CVorbisBits>& books,
                                     const std::vector<CVorbisBits>& residues = {}, int serial = 1) {
  CVorbisSetupSections sections = SplitVorbisSetup(OggSetupHeader(bytes));
  sections.books.insert(sections.books.end(), books.begin(), books.end());
  sections.residues.insert(sections.residues.end(), residues.begin(), residues.end());
  return OggWithSetup(bytes, JoinVorbisSetup(sections), serial);
}

// A tone by libvorbisenc at a quality (-0.1 to 1), its channels coupled
// or not.
inline std::string MakeOggVorbisAt(int rate, int channels, float quality, int frames, bool coupled = true,
                                   int serial = 1) {
  vorbis_info info;
  vorbis_info_init(&info);
  int coupling = coupled ? 1 : 0;
  if (vorbis_encode_setup_vbr(&info, channels, rate, quality) != 0 ||
      vorbis_encode_ctl(&info, OV_ECTL_COUPLING_SET, &coupling) != 0 || vorbis_encode_setup_init(&info) != 0) {
    std::abort();
  }
  return EncodeOggVorbis(info, frames, serial);
}

// A tone by libvorbisenc's bitrate management, at a nominal bitrate held
// between three quarters of it and a quarter more.
inline std::string MakeOggVorbisManaged(int rate, int channels, long bitrate, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init(&info, channels, rate, bitrate * 5 / 4, bitrate, bitrate * 3 / 4) != 0) std::abort();
  return EncodeOggVorbis(info, frames);
}

// libvorbisenc's setup header of a mode, without encoding anything.
inline std::string VorbisEncoderSetup(int rate, int channels, float quality, bool coupled = true) {
  vorbis_info info;
  vorbis_info_init(&info);
  int coupling = coupled ? 1 : 0;
  if (vorbis_encode_setup_vbr(&info, channels, rate, quality) != 0 ||
      vorbis_encode_ctl(&info, OV_ECTL_COUPLING_SET, &coupling) != 0 || vorbis_encode_setup_init(&info) != 0) {
    std::abort();
  }
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  ogg_packet id, tags, setup;
  vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &setup);
  const std::string out(reinterpret_cast<const char*>(setup.packet), static_cast<size_t>(setup.bytes));
  vorbis_comment_clear(&comment);
  vorbis_dsp_clear(&dsp);
  vorbis_info_clear(&info);
  return out;
}

// The file with books added (which no mode uses) that make its setup's
// entries `entries` and its values `values`, in books of up to 32768
// entries, and residues (which no mapping uses) that make its map
// `classes`: at 65536, 262144 and 32768 the dearest setup the check
// passes.
inline std::string OggWithSetupOf(const std::string& bytes, uint64_t entries, uint64_t values, uint64_t classes,
                                  int serial = 1) {
  const CVorbisSetupSections sections = SplitVorbisSetup(OggSetupHeader(bytes));
  const std::vector<CVorbisBits> classbooks = VorbisClassbooks();
  std::vector<CVorbisBits> books = VorbisBooksOf(entries - sections.Entries() - 4096 - 64, values - sections.Values());
  const uint64_t square = sections.books.size() + books.size();
  books.insert(books.end(), classbooks.begin(), classbooks.end());
  return OggWithSetupAdded(bytes, books, VorbisResiduesMapping(classes - sections.ResidueMap(), square), serial);
}

// A real second of 44.1 kHz stereo with 222 books of 65536 entries added,
// which no mode uses: libvorbis builds the decode tables of all of them.
inline std::string OggWith222LargeBooks() {
  return OggWithSetupAdded(MakeOggVorbis(44100, 2, 44100), std::vector<CVorbisBits>(222, VorbisBook(65536)));
}

}  // namespace testing
}  // namespace vorn

#endif
