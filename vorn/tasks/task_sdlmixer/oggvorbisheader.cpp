#include "vorn/tasks/task_sdlmixer/oggvorbisheader.h"

#include <cstdint>

#include "vorn/tasks/task_sdlmixer/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundchunks.h"

namespace vorn {

namespace {

const size_t PAGE_HEADER = 27;
// Every "OggS" in the file is tried as a page, and each costs its CRC: in
// a file of made-up pages that would take hours. The CRCs may read at
// most this many times the file's bytes (and a MiB); a real file's pages
// are read about once.
const uint64_t CRC_READS_PER_BYTE = 8;
// The identification header's bytes up to its rate: type, "vorbis",
// version, channels, rate.
const size_t ID_HEADER_NEEDED = 16;
const char ID_HEADER_START[] = "\x01vorbis";
const size_t ID_HEADER_START_SIZE = 7;

const unsigned char* Bytes(const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// The Ogg page CRC: polynomial 0x04c11db7, unreflected, starting at 0, over
// the page with its CRC field read as 0.
uint32_t PageCrc(const unsigned char* page, size_t length) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
    made = true;
  }
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

// The length of a whole page at `at` whose CRC holds, or 0; counts the
// bytes the CRC reads in budget.
size_t PageLength(const unsigned char* data, size_t size, size_t at, uint64_t& budget) {
  if (size - at < PAGE_HEADER) return 0;
  const size_t segments = data[at + 26];
  if (size - at < PAGE_HEADER + segments) return 0;
  size_t length = PAGE_HEADER + segments;
  for (size_t i = 0; i < segments; ++i) length += data[at + PAGE_HEADER + i];
  if (size - at < length) return 0;
  budget = budget > length ? budget - length : 0;
  return PageCrc(data + at, length) == ReadLE(data + at + 22, 4) ? length : 0;
}

// Checks the identification headers among the packets that begin in the
// page; counts them in found.
std::string CheckPage(const unsigned char* page, int deviceRate, int& found) {
  const size_t segments = page[26];
  const unsigned char* lacing = page + PAGE_HEADER;
  const unsigned char* body = lacing + segments;
  // A page that continues a packet begins with the rest of it.
  bool continued = (page[5] & 1) != 0;
  size_t start = 0;
  size_t offset = 0;
  for (size_t i = 0; i < segments; ++i) {
    offset += lacing[i];
    const bool ends = lacing[i] < 255;
    if (!ends && i + 1 < segments) continue;
    // Bytes start to offset are a packet, or the part of one in this page.
    const unsigned char* packet = body + start;
    const size_t length = offset - start;
    const bool begins = !continued;
    continued = false;
    start = offset;
    const size_t compared = length < ID_HEADER_START_SIZE ? length : ID_HEADER_START_SIZE;
    if (!begins || std::string(reinterpret_cast<const char*>(packet), compared) !=
                       std::string(ID_HEADER_START, compared)) {
      continue;
    }
    // A packet that goes on in the next page has at least 255 bytes here.
    if (length < ID_HEADER_NEEDED) {
      if (length < ID_HEADER_START_SIZE) continue;
      return "a Vorbis identification header of " + NumberText(length) + " bytes, " +
             NumberText(ID_HEADER_NEEDED) + " needed";
    }
    ++found;
    std::string refused = CheckChannels(packet[11]);
    if (refused.empty()) refused = CheckRate(ReadLE(packet + 12, 4), deviceRate);
    if (!refused.empty()) return refused;
  }
  return "";
}

}  // namespace

std::string CheckOggVorbisHeader(const std::string& bytes, int deviceRate) {
  const unsigned char* data = Bytes(bytes);
  const size_t size = bytes.size();
  int found = 0;
  uint64_t budget = CRC_READS_PER_BYTE * size + (1u << 20);
  for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1)) {
    if (budget == 0) return "more than " + NumberText(CRC_READS_PER_BYTE) + " times its size in Ogg pages to read";
    const size_t length = PageLength(data, size, at, budget);
    if (length == 0) continue;
    const std::string refused = CheckPage(data + at, deviceRate, found);
    if (!refused.empty()) return refused;
  }
  return found > 0 ? "" : "no Vorbis identification header";
}

}  // namespace vorn
