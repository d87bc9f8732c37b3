#include "vorn/tasks/task_sdlmixer/soundformats/vorbissetup.h"

#include <algorithm>

#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const uint32_t CODEBOOK_SYNC = 0x564342;
// The packet type and "vorbis" before the codebook count.
const int SETUP_START_BITS = 56;

// Reads a packet bit by bit, least significant bit first, as libogg's
// oggpack_read does.
class CBits {
 public:
  explicit CBits(const CPacketBytes& packet) : myPacket(packet) {
    for (const auto& run : packet) myBytes += run.second;
  }

  // False when the packet ends first.
  bool Read(int count, uint64_t& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      while (myRun < myPacket.size() && myAt == myPacket[myRun].second) ++myRun, myAt = 0;
      if (myRun == myPacket.size()) return false;
      const unsigned byte = myPacket[myRun].first[myAt];
      value |= static_cast<uint64_t>((byte >> myBit) & 1) << i;
      ++myRead;
      if (++myBit == 8) myBit = 0, ++myAt;
    }
    return true;
  }

  // Skips count bits; false when the packet ends first.
  bool Skip(uint64_t count) {
    uint64_t ignored = 0;
    // Bit by bit up to a whole byte, then bytes at a time.
    while (count > 0 && myBit != 0) {
      if (!Read(1, ignored)) return false;
      --count;
    }
    while (count >= 8) {
      while (myRun < myPacket.size() && myAt == myPacket[myRun].second) ++myRun, myAt = 0;
      if (myRun == myPacket.size()) return false;
      const uint64_t bytes = std::min<uint64_t>(count / 8, myPacket[myRun].second - myAt);
      myAt += static_cast<size_t>(bytes);
      myRead += bytes * 8;
      count -= bytes * 8;
    }
    return count == 0 || Read(static_cast<int>(count), ignored);
  }

  // The bytes after those begun, as libvorbis counts what is left.
  uint64_t BytesLeft() const { return myBytes - (myRead + 7) / 8; }

 private:
  const CPacketBytes& myPacket;
  uint64_t myBytes = 0;
  size_t myRun = 0;
  size_t myAt = 0;
  int myBit = 0;
  uint64_t myRead = 0;
};

int ILog(uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

// The values of a lookup book of type 1: the greatest v with v^dim at
// most entries.
uint64_t Lookup1Values(uint64_t entries, uint64_t dim) {
  if (entries == 0 || dim == 0) return 0;
  // Only v = 1 loops over every dimension; larger ones pass entries soon.
  auto fits = [&](uint64_t v) {
    if (v == 1) return true;
    uint64_t power = 1;
    for (uint64_t d = 0; d < dim; ++d) {
      if (power > entries / v) return false;
      power *= v;
    }
    return true;
  };
  uint64_t low = 1, high = entries;
  while (low < high) {
    const uint64_t middle = low + (high - low + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

std::string TooMany(uint64_t values) {
  return "Vorbis codebooks of " + NumberText(values) + " entries and values, more than " +
         NumberText(VORBIS_MAX_BOOK_VALUES);
}

// One codebook; false where libvorbis stops reading (the setup is then
// refused by it).
bool ReadCodebook(CBits& bits, uint64_t& values, std::string& refused) {
  uint64_t sync = 0, dim = 0, entries = 0, ordered = 0;
  if (!bits.Read(24, sync) || sync != CODEBOOK_SYNC || !bits.Read(16, dim) || !bits.Read(24, entries)) return false;
  if (ILog(dim) + ILog(entries) > 24) return false;
  if (entries > VORBIS_MAX_BOOK_ENTRIES) {
    refused = "a Vorbis codebook of " + NumberText(entries) + " entries, more than " +
              NumberText(VORBIS_MAX_BOOK_ENTRIES);
    return false;
  }
  values += entries;
  if (values > VORBIS_MAX_BOOK_VALUES) {
    refused = TooMany(values);
    return false;
  }
  if (!bits.Read(1, ordered)) return false;
  uint64_t flag = 0, ignored = 0;
  if (ordered == 0) {
    uint64_t sparse = 0;
    if (!bits.Read(1, sparse) || (entries * (sparse != 0 ? 1 : 5) + 7) / 8 > bits.BytesLeft()) return false;
    for (uint64_t i = 0; i < entries; ++i) {
      if (sparse != 0 && !bits.Read(1, flag)) return false;
      if ((sparse == 0 || flag != 0) && !bits.Read(5, ignored)) return false;
    }
  } else {
    uint64_t length = 0;
    if (!bits.Read(5, length)) return false;
    ++length;
    for (uint64_t i = 0; i < entries; ++length) {
      uint64_t count = 0;
      if (!bits.Read(ILog(entries - i), count)) return false;
      if (length > 32 || count > entries - i || (count > 0 && ((count - 1) >> (length - 1)) > 1)) return false;
      i += count;
    }
  }
  uint64_t lookup = 0, quantBits = 0;
  if (!bits.Read(4, lookup)) return false;
  if (lookup == 0) return true;
  if (lookup > 2) return false;
  // The minimum and delta, the value bits, the sequence flag.
  if (!bits.Skip(64) || !bits.Read(4, quantBits) || !bits.Read(1, ignored)) return false;
  ++quantBits;
  values += entries * dim;
  if (values > VORBIS_MAX_BOOK_VALUES) {
    refused = TooMany(values);
    return false;
  }
  const uint64_t quantized = lookup == 1 ? Lookup1Values(entries, dim) : entries * dim;
  return (quantized * quantBits + 7) / 8 <= bits.BytesLeft() && bits.Skip(quantized * quantBits);
}

}  // namespace

std::string CheckVorbisCodebooks(const CPacketBytes& packet, uint64_t& values) {
  CBits bits(packet);
  uint64_t books = 0;
  if (!bits.Skip(SETUP_START_BITS) || !bits.Read(8, books)) return "";
  std::string refused;
  for (uint64_t book = 0; book <= books; ++book) {
    if (!ReadCodebook(bits, values, refused)) break;
  }
  return refused;
}

}  // namespace vorn
