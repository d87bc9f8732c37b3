#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_SOUNDFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_SOUNDFILES_H

// Sound files made to taste for the checks of what the decoders allocate
// by: VOC blocks, and Ogg files rebuilt with other granule positions, other
// pages between them, or other codebooks in their setup header.

#include <ogg/ogg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "audio/soundformats/codecfiles.h"

namespace vorn {
namespace testing {

// --- VOC ---------------------------------------------------------------------

inline std::string VocBlock(int type, const std::string& body, int64_t claimed = -1) {
  std::string out(1, static_cast<char>(type));
  PutLE(out, claimed >= 0 ? static_cast<uint32_t>(claimed) : static_cast<uint32_t>(body.size()), 3);
  return out + body;
}

// A VOC file of these blocks after the 26-byte header, or after `gap`
// more bytes when the header's data offset says so.
inline std::string Voc(const std::string& blocks, uint32_t offset = 26, const std::string& gap = "") {
  std::string out = "Creative Voice File\x1a";
  PutLE(out, offset, 2);
  PutLE(out, 0x010a, 2);
  PutLE(out, 0x1129, 2);
  return out + gap + blocks + std::string(1, '\0');
}

const std::string theVocSamples(27, '\x90');

// Sound data of rate code n: 1000000 / (256 - n) Hz, mono.
inline std::string VocSound(int code, const std::string& samples = theVocSamples) {
  return VocBlock(1, std::string(1, static_cast<char>(code)) + std::string(1, '\0') + samples);
}

// New-format sound data: a 32-bit rate, bits and channels.
inline std::string VocNewSound(uint32_t rate, int bits, int channels, const std::string& samples = std::string(16, '\x90')) {
  std::string body;
  PutLE(body, rate, 4);
  body += static_cast<char>(bits);
  body += static_cast<char>(channels);
  body += std::string(6, '\0');
  return VocBlock(9, body + samples);
}

// An extended block: time constant and stereo flag.
inline std::string VocExtended(uint32_t constant, bool stereo) {
  std::string body;
  PutLE(body, constant, 2);
  body += '\0';
  body += static_cast<char>(stereo ? 1 : 0);
  return VocBlock(8, body);
}

inline std::string VocSilence(uint32_t period, int code) {
  std::string body;
  PutLE(body, period, 2);
  body += static_cast<char>(code);
  return VocBlock(3, body);
}

inline std::string Repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// --- Ogg pages ---------------------------------------------------------------

// The offsets of the pages of an Ogg file made here, in order.
inline std::vector<size_t> OggPages(const std::string& bytes) {
  std::vector<size_t> pages;
  for (size_t at = 0; at + 27 <= bytes.size(); at += OggPageLength(bytes, at)) pages.push_back(at);
  return pages;
}

// Puts the granule position into the page (by its index, from the end when
// negative) and makes its CRC anew.
inline std::string WithGranule(std::string bytes, int page, int64_t granule) {
  const std::vector<size_t> pages = OggPages(bytes);
  const size_t at = pages[page < 0 ? pages.size() + page : page];
  for (int i = 0; i < 8; ++i) bytes[at + 6 + i] = static_cast<char>((static_cast<uint64_t>(granule) >> (8 * i)) & 0xff);
  FixOggCrc(bytes, at);
  return bytes;
}

// Gives every page the serial number.
inline std::string WithSerial(std::string bytes, uint32_t serial) {
  for (size_t at : OggPages(bytes)) {
    for (int i = 0; i < 4; ++i) bytes[at + 14 + i] = static_cast<char>((serial >> (8 * i)) & 0xff);
    FixOggCrc(bytes, at);
  }
  return bytes;
}

// A page of its own stream holding one byte: flags 2 begin the stream.
inline std::string OtherStreamPage(uint32_t serial, int flags, uint32_t sequence = 0) {
  std::string page = std::string("OggS\0", 5) + static_cast<char>(flags) + std::string(8, '\0');
  PutLE(page, serial, 4);
  PutLE(page, sequence, 4);
  page += std::string(4, '\0');
  page += static_cast<char>(1);
  page += static_cast<char>(1);
  page += 'x';
  FixOggCrc(page, 0);
  return page;
}

// A page of the stream with no packet in it: `segments` lacing values of
// 0, and a granule position.
inline std::string EmptyPage(uint32_t serial, uint32_t sequence, int64_t granule, int segments) {
  std::string page = std::string("OggS\0\0", 6);
  for (int i = 0; i < 8; ++i) page += static_cast<char>((static_cast<uint64_t>(granule) >> (8 * i)) & 0xff);
  PutLE(page, serial, 4);
  PutLE(page, sequence, 4);
  page += std::string(4, '\0');
  page += static_cast<char>(segments);
  page += std::string(static_cast<size_t>(segments), '\0');
  FixOggCrc(page, 0);
  return page;
}

// --- Vorbis setup headers ------------------------------------------------------

// The packets of the first stream of an Ogg file, with their granule
// positions.
inline std::vector<ogg_packet> OggPackets(const std::string& bytes, std::vector<std::string>& store) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_stream_state stream;
  bool started = false;
  std::vector<ogg_packet> packets;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page)), started = true;
    ogg_stream_pagein(&stream, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      store.emplace_back(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes));
      packets.push_back(packet);
    }
  }
  for (size_t i = 0; i < packets.size(); ++i) {
    packets[i].packet = reinterpret_cast<unsigned char*>(&store[i][0]);
  }
  if (started) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return packets;
}

// The Ogg file of the first stream of `bytes` with its setup header
// replaced; without the audio packets when `audio` is false.
inline std::string WithSetupHeader(const std::string& bytes, const std::string& setup, bool audio = true) {
  std::vector<std::string> store;
  store.reserve(1 << 16);
  std::vector<ogg_packet> packets = OggPackets(bytes, store);
  std::string setupBytes = setup;
  packets[2].packet = reinterpret_cast<unsigned char*>(&setupBytes[0]);
  packets[2].bytes = static_cast<long>(setupBytes.size());
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::string out;
  ogg_page page;
  auto flush = [&](bool all) {
    while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  for (size_t i = 0; i < (audio ? packets.size() : 3); ++i) {
    if (!audio && i == 2) packets[i].e_o_s = 1;
    ogg_stream_packetin(&stream, &packets[i]);
    flush(i == 2);
  }
  flush(true);
  ogg_stream_clear(&stream);
  return out;
}

// Writes bit fields least significant bit first, as Vorbis packs them.
class CBitWriter {
 public:
  void Put(uint64_t value, int bits) {
    for (int i = 0; i < bits; ++i) myBits.push_back(((value >> i) & 1) != 0);
  }
  void PutBits(const std::vector<bool>& bits) { myBits.insert(myBits.end(), bits.begin(), bits.end()); }
  std::string Bytes() const {
    std::string out((myBits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < myBits.size(); ++i) {
      if (myBits[i]) out[i / 8] = static_cast<char>(out[i / 8] | (1 << (i % 8)));
    }
    return out;
  }

 private:
  std::vector<bool> myBits;
};

// An ordered codebook of `entries` codewords, with a lookup table of type
// 1 of `dim` dimensions when dim is above 0 (its values 1 bit each). A
// power of 2 has codewords all of one length, a whole code; others are
// given as many of each length from 1 on as libvorbis unpacks (and its
// decoder then refuses).
inline void PutCodebook(CBitWriter& out, uint64_t entries, uint64_t dim) {
  out.Put(0x564342, 24);
  out.Put(dim == 0 ? 1 : dim, 16);
  out.Put(entries, 24);
  out.Put(1, 1);  // ordered
  if ((entries & (entries - 1)) == 0) {
    const int length = VorbisILog(entries) > 1 ? VorbisILog(entries) - 1 : 1;
    out.Put(static_cast<uint64_t>(length - 1), 5);
    out.Put(entries, VorbisILog(entries));
  } else {
    out.Put(0, 5);
    for (uint64_t i = 0, length = 1; i < entries; ++length) {
      const uint64_t count = entries - i < (uint64_t(1) << length) ? entries - i : uint64_t(1) << length;
      out.Put(count, VorbisILog(entries - i));
      i += count;
    }
  }
  if (dim == 0) {
    out.Put(0, 4);
    return;
  }
  out.Put(1, 4);
  out.Put(0x60000000, 32);  // minimum value
  out.Put(0x60000000, 32);  // delta
  out.Put(0, 4);            // 1 bit a value
  out.Put(0, 1);
  for (uint64_t i = VorbisLookup1Values(entries, dim); i > 0; --i) out.Put(i % 2, 1);
}

// An ordered codebook of `entries` codewords given as counts of each
// length from firstLength (1 to 32) on, with a lookup table of type
// `lookup` (0, 1 or 2) of one dimension, its values 1 bit each.
inline void PutOrderedCodebook(CBitWriter& out, uint64_t entries, int firstLength, const std::vector<uint64_t>& counts,
                               int lookup) {
  out.Put(0x564342, 24);
  out.Put(1, 16);
  out.Put(entries, 24);
  out.Put(1, 1);  // ordered
  out.Put(static_cast<uint64_t>(firstLength - 1), 5);
  uint64_t i = 0;
  for (uint64_t count : counts) {
    out.Put(count, VorbisILog(entries - i));
    i += count;
  }
  out.Put(static_cast<uint64_t>(lookup), 4);
  if (lookup == 0) return;
  out.Put(0x60000000, 32);  // minimum value
  out.Put(0x60000000, 32);  // delta
  out.Put(0, 4);            // 1 bit a value
  out.Put(0, 1);
  for (uint64_t v = lookup == 1 ? VorbisLookup1Values(entries, 1) : entries; v > 0; --v) out.Put(v % 2, 1);
}

// A setup header of the codebooks the functions write, in order.
inline std::string SetupOfBooks(const std::vector<std::function<void(CBitWriter&)>>& books) {
  CBitWriter out;
  out.Put(5, 8);
  for (char c : std::string("vorbis")) out.Put(static_cast<unsigned char>(c), 8);
  out.Put(books.size() - 1, 8);
  for (const auto& book : books) book(out);
  return out.Bytes();
}

// A setup header of only these codebooks (entries, dimensions): libvorbis
// refuses it after them, the check reads them.
inline std::string SetupOfCodebooks(const std::vector<std::pair<uint64_t, uint64_t>>& books) {
  CBitWriter out;
  out.Put(5, 8);
  for (char c : std::string("vorbis")) out.Put(static_cast<unsigned char>(c), 8);
  out.Put(books.size() - 1, 8);
  for (const auto& book : books) PutCodebook(out, book.first, book.second);
  return out.Bytes();
}

// Reads the bits of a packet least significant first.
class CBitReader {
 public:
  explicit CBitReader(const std::string& bytes) : myBytes(bytes) {}
  uint64_t Get(int bits) {
    uint64_t value = 0;
    for (int i = 0; i < bits; ++i, ++myAt) {
      value |= static_cast<uint64_t>((static_cast<unsigned char>(myBytes[myAt / 8]) >> (myAt % 8)) & 1) << i;
    }
    return value;
  }
  size_t At() const { return myAt; }
  std::vector<bool> Bits(size_t from, size_t to) const {
    std::vector<bool> bits;
    for (size_t i = from; i < to; ++i) bits.push_back(((static_cast<unsigned char>(myBytes[i / 8]) >> (i % 8)) & 1) != 0);
    return bits;
  }

 private:
  const std::string& myBytes;
  size_t myAt = 0;
};

// Steps over one codebook of the kinds libvorbisenc writes.
inline void SkipCodebook(CBitReader& in) {
  in.Get(24);
  const uint64_t dim = in.Get(16);
  const uint64_t entries = in.Get(24);
  if (in.Get(1) == 0) {
    const bool sparse = in.Get(1) != 0;
    for (uint64_t i = 0; i < entries; ++i) {
      if (!sparse || in.Get(1) != 0) in.Get(5);
    }
  } else {
    in.Get(5);
    for (uint64_t i = 0; i < entries;) i += in.Get(VorbisILog(entries - i));
  }
  const uint64_t lookup = in.Get(4);
  if (lookup == 0) return;
  in.Get(64);
  const int bits = static_cast<int>(in.Get(4)) + 1;
  in.Get(1);
  const uint64_t values = lookup == 1 ? VorbisLookup1Values(entries, dim) : entries * dim;
  for (uint64_t i = 0; i < values; ++i) in.Get(bits);
}

// The Ogg file with codebooks added after the setup header's own ones.
inline std::string WithCodebooksAdded(const std::string& bytes, const std::vector<std::pair<uint64_t, uint64_t>>& books) {
  std::vector<std::string> store;
  store.reserve(1 << 16);
  const std::vector<ogg_packet> packets = OggPackets(bytes, store);
  const std::string setup = store[2];
  CBitReader in(setup);
  in.Get(56);
  const uint64_t count = in.Get(8) + 1;
  for (uint64_t i = 0; i < count; ++i) SkipCodebook(in);
  const size_t end = in.At();
  CBitWriter out;
  out.PutBits(in.Bits(0, 56));
  out.Put(count + books.size() - 1, 8);
  out.PutBits(in.Bits(64, end));
  for (const auto& book : books) PutCodebook(out, book.first, book.second);
  out.PutBits(in.Bits(end, setup.size() * 8));
  return WithSetupHeader(bytes, out.Bytes());
}

}  // namespace testing
}  // namespace vorn

#endif
