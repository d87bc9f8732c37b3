#include "vorn/tasks/task_sdlmixer/soundformats/vorbissetup.h"

#include <algorithm>

#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const uint32_t CODEBOOK_SYNC = 0x564342;
// The packet type and "vorbis" before the codebook count.
const int SETUP_START_BITS = 56;
// The kinds of floor and residue libvorbis knows; its time entries must
// be 0.
const uint64_t FLOOR_TYPES = 2;
const uint64_t RESIDUE_TYPES = 3;
// Floor 1 takes at most this many posts besides its two ends.
const uint64_t FLOOR1_MAX_POSTS = 63;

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

// What floors and residues need of a codebook.
struct CBook {
  uint64_t entries;
  uint64_t dim;
  bool lookup;
};

// One setup header read as libvorbis reads it. Each step returns false
// where libvorbis stops reading: where it refuses the setup itself, or
// where the check does (refused then says why).
class CSetupReader {
 public:
  CSetupReader(const CPacketBytes& packet, uint64_t fileBytes, CVorbisBookTotals& totals)
      : myBits(packet), myFileBytes(fileBytes), myTotals(totals) {}

  std::string Read() {
    uint64_t books = 0;
    if (!myBits.Skip(SETUP_START_BITS) || !myBits.Read(8, books)) return "";
    for (uint64_t book = 0; book <= books; ++book) {
      if (!ReadCodebook()) return myRefused;
    }
    if (SkipTimesAndFloors()) ReadResidues();
    return myRefused;
  }

 private:
  // Adds a book's entries and values to the setup's and the file's.
  bool Count(uint64_t entries, uint64_t values) {
    mySetup.entries += entries;
    mySetup.values += values;
    myTotals.entries += entries;
    myTotals.values += values;
    const uint64_t units = (myFileBytes + VORBIS_BYTES_A_SETUP - 1) / VORBIS_BYTES_A_SETUP;
    auto inFile = [&]() { return " in a file of " + NumberText(myFileBytes) + " bytes, more than "; };
    if (mySetup.entries > VORBIS_MAX_SETUP_ENTRIES) {
      myRefused = "a Vorbis setup header of " + NumberText(mySetup.entries) + " codebook entries, more than " +
                  NumberText(VORBIS_MAX_SETUP_ENTRIES);
    } else if (mySetup.values > VORBIS_MAX_SETUP_VALUES) {
      myRefused = "a Vorbis setup header of " + NumberText(mySetup.values) + " codebook values, more than " +
                  NumberText(VORBIS_MAX_SETUP_VALUES);
    } else if (myTotals.entries > units * VORBIS_MAX_SETUP_ENTRIES) {
      myRefused = "Vorbis setup headers of " + NumberText(myTotals.entries) + " codebook entries" + inFile() +
                  NumberText(units * VORBIS_MAX_SETUP_ENTRIES);
    } else if (myTotals.values > units * VORBIS_MAX_SETUP_VALUES) {
      myRefused = "Vorbis setup headers of " + NumberText(myTotals.values) + " codebook values" + inFile() +
                  NumberText(units * VORBIS_MAX_SETUP_VALUES);
    } else if (myTotals.entries + myTotals.values > VORBIS_MAX_BOOK_VALUES) {
      myRefused = "Vorbis codebooks of " + NumberText(myTotals.entries + myTotals.values) +
                  " entries and values, more than " + NumberText(VORBIS_MAX_BOOK_VALUES);
    }
    return myRefused.empty();
  }

  bool ReadCodebook() {
    uint64_t sync = 0, dim = 0, entries = 0, ordered = 0;
    if (!myBits.Read(24, sync) || sync != CODEBOOK_SYNC || !myBits.Read(16, dim) || !myBits.Read(24, entries)) {
      return false;
    }
    if (ILog(dim) + ILog(entries) > 24) return false;
    if (entries > VORBIS_MAX_BOOK_ENTRIES) {
      myRefused = "a Vorbis codebook of " + NumberText(entries) + " entries, more than " +
                  NumberText(VORBIS_MAX_BOOK_ENTRIES);
      return false;
    }
    if (!Count(entries, 0) || !myBits.Read(1, ordered)) return false;
    uint64_t flag = 0, ignored = 0;
    if (ordered == 0) {
      uint64_t sparse = 0;
      if (!myBits.Read(1, sparse) || (entries * (sparse != 0 ? 1 : 5) + 7) / 8 > myBits.BytesLeft()) return false;
      for (uint64_t i = 0; i < entries; ++i) {
        if (sparse != 0 && !myBits.Read(1, flag)) return false;
        if ((sparse == 0 || flag != 0) && !myBits.Read(5, ignored)) return false;
      }
    } else {
      uint64_t length = 0;
      if (!myBits.Read(5, length)) return false;
      ++length;
      for (uint64_t i = 0; i < entries; ++length) {
        uint64_t count = 0;
        if (!myBits.Read(ILog(entries - i), count)) return false;
        if (length > 32 || count > entries - i || (count > 0 && ((count - 1) >> (length - 1)) > 1)) return false;
        i += count;
      }
    }
    uint64_t lookup = 0, quantBits = 0;
    if (!myBits.Read(4, lookup) || lookup > 2) return false;
    myBooks.push_back(CBook{entries, dim, lookup != 0});
    if (lookup == 0) return true;
    // The minimum and delta, the value bits, the sequence flag.
    if (!myBits.Skip(64) || !myBits.Read(4, quantBits) || !myBits.Read(1, ignored)) return false;
    ++quantBits;
    if (!Count(0, entries * dim)) return false;
    const uint64_t quantized = lookup == 1 ? Lookup1Values(entries, dim) : entries * dim;
    return (quantized * quantBits + 7) / 8 <= myBits.BytesLeft() && myBits.Skip(quantized * quantBits);
  }

  // A book number of 8 bits that libvorbis takes: one of the setup's,
  // with a lookup table when `lookup` says so.
  bool ReadBookNumber(bool lookup, uint64_t& number) {
    return myBits.Read(8, number) && number < myBooks.size() && (!lookup || myBooks[number].lookup);
  }

  bool SkipFloor0() {
    uint64_t order = 0, rate = 0, barkMap = 0, books = 0, book = 0;
    // The order, rate, Bark map size, amplitude bits and decibels.
    if (!myBits.Read(8, order) || !myBits.Read(16, rate) || !myBits.Read(16, barkMap) || !myBits.Skip(6 + 8) ||
        !myBits.Read(4, books) || order == 0 || rate == 0 || barkMap == 0) {
      return false;
    }
    for (uint64_t i = 0; i <= books; ++i) {
      if (!ReadBookNumber(true, book) || myBooks[book].dim == 0) return false;
    }
    return true;
  }

  bool SkipFloor1() {
    uint64_t partitions = 0, classes = 0;
    uint64_t partitionClass[32] = {0};
    uint64_t classDim[16] = {0};
    if (!myBits.Read(5, partitions)) return false;
    for (uint64_t i = 0; i < partitions; ++i) {
      if (!myBits.Read(4, partitionClass[i])) return false;
      classes = std::max(classes, partitionClass[i] + 1);
    }
    for (uint64_t i = 0; i < classes; ++i) {
      uint64_t subclasses = 0, book = 0;
      if (!myBits.Read(3, classDim[i]) || !myBits.Read(2, subclasses)) return false;
      ++classDim[i];
      if (subclasses != 0 && !ReadBookNumber(false, book)) return false;
      // Each subclass book is its number + 1, or 0 for none.
      for (uint64_t k = 0; k < (1u << subclasses); ++k) {
        if (!myBits.Read(8, book) || book > myBooks.size()) return false;
      }
    }
    uint64_t rangeBits = 0, posts = 0;
    if (!myBits.Skip(2) || !myBits.Read(4, rangeBits)) return false;
    for (uint64_t i = 0; i < partitions; ++i) {
      posts += classDim[partitionClass[i]];
      if (posts > FLOOR1_MAX_POSTS || !myBits.Skip(classDim[partitionClass[i]] * rangeBits)) return false;
    }
    return true;
  }

  bool SkipTimesAndFloors() {
    uint64_t times = 0, time = 0, floors = 0, type = 0;
    if (!myBits.Read(6, times)) return false;
    for (uint64_t i = 0; i <= times; ++i) {
      if (!myBits.Read(16, time) || time != 0) return false;
    }
    if (!myBits.Read(6, floors)) return false;
    for (uint64_t i = 0; i <= floors; ++i) {
      if (!myBits.Read(16, type) || type >= FLOOR_TYPES || !(type == 0 ? SkipFloor0() : SkipFloor1())) return false;
    }
    return true;
  }

  // Counts the classes each residue's map holds: the words of its
  // classbook's dimensions that code its classes, dimensions each.
  bool ReadResidues() {
    uint64_t residues = 0, map = 0;
    if (!myBits.Read(6, residues)) return false;
    for (uint64_t r = 0; r <= residues; ++r) {
      uint64_t type = 0, classes = 0, classbook = 0, stageBooks = 0, book = 0;
      // The type, the start, end and partition size.
      if (!myBits.Read(16, type) || type >= RESIDUE_TYPES || !myBits.Skip(3 * 24) || !myBits.Read(6, classes) ||
          !myBits.Read(8, classbook)) {
        return false;
      }
      ++classes;
      for (uint64_t i = 0; i < classes; ++i) {
        uint64_t stages = 0, flag = 0, high = 0;
        if (!myBits.Read(3, stages) || !myBits.Read(1, flag) || (flag != 0 && !myBits.Read(5, high))) return false;
        for (stages |= high << 3; stages != 0; stages >>= 1) stageBooks += stages & 1;
      }
      for (uint64_t i = 0; i < stageBooks; ++i) {
        if (!ReadBookNumber(true, book)) return false;
      }
      if (classbook >= myBooks.size() || myBooks[classbook].dim == 0) return false;
      // libvorbis refuses a classbook of fewer entries than words.
      const CBook& codes = myBooks[classbook];
      uint64_t words = 1;
      for (uint64_t d = 0; d < codes.dim && classes > 1; ++d) {
        words *= classes;
        if (words > codes.entries) return false;
      }
      if (words > codes.entries) return false;
      map += words * codes.dim;
      if (map > VORBIS_MAX_RESIDUE_MAP) {
        myRefused = "Vorbis residues that map " + NumberText(map) + " partition classes in a setup header, more than " +
                    NumberText(VORBIS_MAX_RESIDUE_MAP);
        return false;
      }
    }
    return true;
  }

  CBits myBits;
  const uint64_t myFileBytes;
  CVorbisBookTotals& myTotals;
  CVorbisBookTotals mySetup;
  std::vector<CBook> myBooks;
  std::string myRefused;
};

}  // namespace

std::string CheckVorbisSetup(const CPacketBytes& packet, uint64_t fileBytes, CVorbisBookTotals& totals) {
  return CSetupReader(packet, fileBytes, totals).Read();
}

}  // namespace vorn
