#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"
#include "vorn/tasks/task_sdlmixer/soundformats/vorbissetup.h"

namespace vorn {

namespace {

const size_t PAGE_HEADER = 27;
// Every "OggS" in the file is tried as a page, and each costs its CRC: in
// a file of made-up pages that would take hours. The CRCs (and the search
// for the pages of a stream's headers) may read at most this many times
// the file's bytes (and a MiB); a real file's pages are read about once.
const uint64_t CRC_READS_PER_BYTE = 8;
// The identification header's bytes up to its rate: type, "vorbis",
// version, channels, rate.
const size_t ID_HEADER_NEEDED = 16;
const char ID_HEADER_START[] = "\x01vorbis";
const char SETUP_HEADER_START[] = "\x05vorbis";
const size_t HEADER_START_SIZE = 7;
// The setup header is a stream's third packet.
const int SETUP_PACKET = 2;
const uint8_t FLAG_CONTINUED = 1;
const uint8_t FLAG_BEGINS = 2;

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

// The work left: bytes that may still be read for CRCs and searches.
struct CBudget {
  uint64_t left;
  void Spend(uint64_t bytes) { left = left > bytes ? left - bytes : 0; }
};

// The length of a whole page at `at` whose CRC holds, or 0.
size_t PageLength(const unsigned char* data, size_t size, size_t at, CBudget& budget) {
  if (size - at < PAGE_HEADER) return 0;
  const size_t segments = data[at + 26];
  if (size - at < PAGE_HEADER + segments) return 0;
  size_t length = PAGE_HEADER + segments;
  for (size_t i = 0; i < segments; ++i) length += data[at + PAGE_HEADER + i];
  if (size - at < length) return 0;
  budget.Spend(length);
  return PageCrc(data + at, length) == ReadLE(data + at + 22, 4) ? length : 0;
}

bool Begins(const unsigned char* packet, size_t length, const char* start) {
  return length >= HEADER_START_SIZE && std::string(reinterpret_cast<const char*>(packet), HEADER_START_SIZE) ==
                                            std::string(start, HEADER_START_SIZE);
}

// What a page says that the check needs.
struct CPage {
  uint32_t serial = 0;
  int64_t granule = -1;
  bool beginsStream = false;
  // The identification header that opens the page, if one does.
  bool opensWithHeader = false;
  uint64_t channels = 0;
  uint64_t rate = 0;
};

// Checks the identification headers among the packets that begin in the
// page; counts them in found.
std::string CheckPage(const unsigned char* page, int deviceRate, int& found, CPage& facts) {
  const size_t segments = page[26];
  const unsigned char* lacing = page + PAGE_HEADER;
  const unsigned char* body = lacing + segments;
  facts.serial = static_cast<uint32_t>(ReadLE(page + 14, 4));
  facts.granule = static_cast<int64_t>(ReadLE(page + 6, 8));
  facts.beginsStream = (page[5] & FLAG_BEGINS) != 0;
  // A page that continues a packet begins with the rest of it.
  bool continued = (page[5] & FLAG_CONTINUED) != 0;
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
    const bool first = start == 0;
    continued = false;
    start = offset;
    const size_t compared = length < HEADER_START_SIZE ? length : HEADER_START_SIZE;
    if (!begins || std::string(reinterpret_cast<const char*>(packet), compared) !=
                       std::string(ID_HEADER_START, compared)) {
      continue;
    }
    // A packet that goes on in the next page has at least 255 bytes here.
    if (length < ID_HEADER_NEEDED) {
      if (length < HEADER_START_SIZE) continue;
      return "a Vorbis identification header of " + NumberText(length) + " bytes, " +
             NumberText(ID_HEADER_NEEDED) + " needed";
    }
    ++found;
    std::string refused = CheckChannels(packet[11]);
    if (refused.empty()) refused = CheckRate(ReadLE(packet + 12, 4), deviceRate);
    if (!refused.empty()) return refused;
    if (first) {
      facts.opensWithHeader = true;
      facts.channels = packet[11];
      facts.rate = ReadLE(packet + 12, 4);
    }
  }
  return "";
}

// The next page libogg finds from `from` on: the first "OggS" whose page's
// CRC holds. Returns its offset and length, or the size of the file.
size_t NextPage(const std::string& bytes, size_t from, CBudget& budget, size_t& length) {
  const unsigned char* data = Bytes(bytes);
  for (size_t at = bytes.find("OggS", from); at != std::string::npos && budget.left > 0;
       at = bytes.find("OggS", at + 1)) {
    budget.Spend(at - from);
    from = at;
    length = PageLength(data, bytes.size(), at, budget);
    if (length != 0) return at;
  }
  return bytes.size();
}

// Gathers the packets of the stream that the page at `at` begins, in the
// pages libogg finds one after another, as libogg joins them: a packet
// goes on in the stream's next page, whose first bytes are dropped when
// they continue a packet that had ended. Checks the codebooks and residues
// of its setup header, if the stream has one, adding its books to those of
// the file.
std::string CheckSetupHeader(const std::string& bytes, size_t at, size_t length, CBudget& budget,
                             CVorbisBookTotals& books) {
  const unsigned char* data = Bytes(bytes);
  const uint32_t serial = static_cast<uint32_t>(ReadLE(data + at + 14, 4));
  CPacketBytes setup;
  int packet = 0;
  bool open = false;  // the last packet goes on in a later page
  for (; at < bytes.size(); at = NextPage(bytes, at + length, budget, length)) {
    if (ReadLE(data + at + 14, 4) != serial) continue;
    const size_t segments = data[at + 26];
    const unsigned char* lacing = data + at + PAGE_HEADER;
    const unsigned char* body = lacing + segments;
    size_t i = 0;
    if ((data[at + 5] & FLAG_CONTINUED) != 0 && !open) {
      while (i < segments && lacing[i] == 255) body += lacing[i++];
      if (i < segments) body += lacing[i++];
    }
    for (; i < segments; ++i) {
      if (packet == SETUP_PACKET && lacing[i] > 0) {
        if (!setup.empty() && setup.back().first + setup.back().second == body) {
          setup.back().second += lacing[i];
        } else {
          setup.emplace_back(body, lacing[i]);
        }
      }
      body += lacing[i];
      open = lacing[i] == 255;
      if (open) continue;
      if (packet == SETUP_PACKET) {
        uint64_t total = 0;
        unsigned char start[HEADER_START_SIZE] = {0};
        for (const auto& run : setup) {
          for (size_t k = 0; k < run.second && total + k < HEADER_START_SIZE; ++k) start[total + k] = run.first[k];
          total += run.second;
        }
        return Begins(start, total, SETUP_HEADER_START) ? CheckVorbisSetup(setup, bytes.size(), books) : "";
      }
      ++packet;
    }
  }
  return "";
}

// A count that stops at the largest number.
uint64_t SaturatedAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

uint64_t SaturatedMultiply(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

// What the pages of one serial number say.
struct CSerial {
  uint64_t pages = 0;
  uint64_t vorbisStreams = 0;  // pages that begin it with an identification header
  uint64_t lastGranule = 0;    // the largest granule position, at least 0
};

}  // namespace

std::string CheckOggVorbisHeader(const std::string& bytes, int deviceRate, CMixerLoader loader) {
  const unsigned char* data = Bytes(bytes);
  const size_t size = bytes.size();
  const std::string tooMuch = "more than " + NumberText(CRC_READS_PER_BYTE) + " times its size in Ogg pages to read";
  int found = 0;
  CBudget budget{CRC_READS_PER_BYTE * size + (1u << 20)};
  std::map<uint32_t, CSerial> serials;
  std::set<std::pair<uint64_t, uint64_t>> formats;
  uint64_t streams = 0;
  CVorbisBookTotals books;
  for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1)) {
    if (budget.left == 0) return tooMuch;
    const size_t length = PageLength(data, size, at, budget);
    if (length == 0) continue;
    CPage page;
    std::string refused = CheckPage(data + at, deviceRate, found, page);
    if (!refused.empty()) return refused;
    CSerial& serial = serials[page.serial];
    if (serials.size() > static_cast<size_t>(OGG_MAX_STREAMS)) {
      return "pages of more than " + NumberText(OGG_MAX_STREAMS) + " serial numbers";
    }
    ++serial.pages;
    if (page.granule > 0 && static_cast<uint64_t>(page.granule) > serial.lastGranule) {
      serial.lastGranule = static_cast<uint64_t>(page.granule);
    }
    if (!page.beginsStream) continue;
    if (++streams > static_cast<uint64_t>(OGG_MAX_STREAMS)) {
      return "more than " + NumberText(OGG_MAX_STREAMS) + " logical streams";
    }
    if (!page.opensWithHeader) continue;
    ++serial.vorbisStreams;
    formats.insert(std::make_pair(page.channels, page.rate));
    refused = CheckSetupHeader(bytes, at, length, budget, books);
    if (budget.left == 0) return tooMuch;
    if (!refused.empty()) return refused;
  }
  if (found == 0) return "no Vorbis identification header";
  uint64_t otherPages = 0;
  uint64_t frames = 0;
  for (const auto& serial : serials) {
    if (serial.second.vorbisStreams == 0) otherPages += serial.second.pages;
    frames = SaturatedAdd(frames, SaturatedMultiply(serial.second.vorbisStreams, serial.second.lastGranule));
  }
  if (otherPages > static_cast<uint64_t>(OGG_MAX_OTHER_PAGES)) {
    return NumberText(otherPages) + " pages of streams other than Vorbis, more than " +
           NumberText(OGG_MAX_OTHER_PAGES);
  }
  if (loader != CMixerLoader::EFFECT) return "";
  // libvorbisfile decodes 16-bit samples.
  for (const auto& format : formats) {
    const std::string refused = CheckDecodedSize(frames, SOUND_S16LSB, format.first, format.second);
    if (!refused.empty()) return "by the last granule positions: " + refused;
  }
  return "";
}

}  // namespace vorn
