#include "vorn/tasks/task_sdlmixer/soundformats/flacconstantframe.h"

#include <array>
#include <cstdint>

namespace vorn {

namespace {

// The widest frame read here: samples, sides and shifts stay in 32 bits.
const uint32_t MOST_BITS = 24;

enum : uint32_t { INDEPENDENT, LEFT_SIDE, RIGHT_SIDE, MID_SIDE };

// CRC-8 (polynomial 0x07) and CRC-16 (0x8005) as FLAC frames use them:
// start 0, no reflection.
struct CFlacCrcTables {
  std::array<uint8_t, 256> crc8{};
  std::array<uint16_t, 256> crc16{};
  CFlacCrcTables() {
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c8 = i;
      unsigned c16 = i << 8;
      for (int b = 0; b < 8; ++b) {
        c8 = (c8 & 0x80) ? (c8 << 1) ^ 0x07 : c8 << 1;
        c16 = (c16 & 0x8000) ? (c16 << 1) ^ 0x8005 : c16 << 1;
      }
      crc8[i] = static_cast<uint8_t>(c8);
      crc16[i] = static_cast<uint16_t>(c16);
    }
  }
};

const CFlacCrcTables& CrcTables() {
  static const CFlacCrcTables tables;
  return tables;
}

// Bits of the bytes from a byte on, high bit first; a read past the end
// fails and stays failed.
class CBits {
 public:
  CBits(const std::string& bytes, size_t at)
      : myData(reinterpret_cast<const unsigned char*>(bytes.data())), mySize(bytes.size()), myBit(8 * at) {}

  bool Read(uint32_t count, uint32_t& value) {
    value = 0;
    if (myBit + count > 8 * mySize) {
      myBit = 8 * mySize + 1;
      return false;
    }
    for (uint32_t i = 0; i < count; ++i, ++myBit) {
      value = (value << 1) | ((myData[myBit / 8] >> (7 - myBit % 8)) & 1u);
    }
    return true;
  }
  bool ReadSigned(uint32_t count, int32_t& value) {
    uint32_t raw = 0;
    if (!Read(count, raw)) return false;
    const uint32_t sign = 1u << (count - 1);
    value = static_cast<int32_t>(raw ^ sign) - static_cast<int32_t>(sign);
    return true;
  }
  // Zero bits before a one, at most `most`; false when there are more.
  bool ReadUnary(uint32_t most, uint32_t& zeros) {
    uint32_t bit = 0;
    for (zeros = 0; zeros <= most; ++zeros) {
      if (!Read(1, bit)) return false;
      if (bit != 0) return true;
    }
    return false;
  }
  uint32_t ToAlignment() const { return (8 - myBit % 8) % 8; }
  size_t Byte() const { return myBit / 8; }

 private:
  const unsigned char* myData;
  size_t mySize;
  uint64_t myBit;
};

// A frame or sample number as libFLAC reads it, lead bytes tested in its
// order (which takes some bytes of the form 10xxxxxx as leads); false for
// what it takes as no number. `longest` is 6 bytes for a frame number,
// 7 for a sample number.
bool ReadNumber(CBits& bits, int longest, uint64_t& number) {
  uint32_t x = 0;
  if (!bits.Read(8, x)) return false;
  int more = 0;
  if (!(x & 0x80)) {
    number = x;
  } else if ((x & 0xC0) && !(x & 0x20)) {
    number = x & 0x1F, more = 1;
  } else if ((x & 0xE0) && !(x & 0x10)) {
    number = x & 0x0F, more = 2;
  } else if ((x & 0xF0) && !(x & 0x08)) {
    number = x & 0x07, more = 3;
  } else if ((x & 0xF8) && !(x & 0x04)) {
    number = x & 0x03, more = 4;
  } else if ((x & 0xFC) && !(x & 0x02)) {
    number = x & 0x01, more = 5;
  } else if (longest == 7 && (x & 0xFE) && !(x & 0x01)) {
    number = 0, more = 6;
  } else {
    return false;
  }
  for (; more > 0; --more) {
    if (!bits.Read(8, x) || !(x & 0x80) || (x & 0x40)) return false;
    number = (number << 6) | (x & 0x3F);
  }
  return true;
}

const uint32_t RATES[] = {0, 88200, 176400, 192000, 8000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
const uint32_t BITS[] = {0, 8, 12, 0, 16, 20, 24, 32};

// How a frame header's channel code (its fourth byte's high bits) codes
// the channels.
uint32_t Assignment(uint32_t channelCode) { return channelCode >= 8 ? channelCode - 8 + LEFT_SIDE : INDEPENDENT; }

// The header from its sync on, as libFLAC takes it without a fault (an
// unparseable header, a bad one or a CRC-8 that fails are faults).
bool ReadHeader(const std::string& bytes, CBits& bits, const CFlacStreamFacts& facts, CConstantFrame& frame) {
  uint32_t b[4];
  for (uint32_t& byte : b) {
    if (!bits.Read(8, byte)) return false;
  }
  if ((b[1] & 0x02) || b[2] == 0xff || b[3] == 0xff || (b[3] & 0x01)) return false;
  const uint32_t blockCode = b[2] >> 4;
  const uint32_t rateCode = b[2] & 0x0f;
  const uint32_t channelCode = b[3] >> 4;
  const uint32_t bitsCode = (b[3] >> 1) & 7;
  if (blockCode == 0 || rateCode == 15 || bitsCode == 3 || channelCode > 10) return false;
  frame.rate = rateCode == 0 ? facts.rate : rateCode < 12 ? RATES[rateCode] : 0;
  frame.bits = bitsCode == 0 ? facts.bits : BITS[bitsCode];
  frame.channels = channelCode >= 8 ? 2 : channelCode + 1;
  const bool variable = (b[1] & 0x01) || facts.minBlockSize != facts.maxBlockSize;
  uint64_t number = 0;
  if (!ReadNumber(bits, variable ? 7 : 6, number)) return false;
  uint32_t x = 0;
  if (blockCode == 1) {
    frame.blockSize = 192;
  } else if (blockCode <= 5) {
    frame.blockSize = 576u << (blockCode - 2);
  } else if (blockCode <= 7) {
    if (!bits.Read(blockCode == 6 ? 8 : 16, x)) return false;
    frame.blockSize = x + 1;
  } else {
    frame.blockSize = 256u << (blockCode - 8);
  }
  if (rateCode >= 12) {
    if (!bits.Read(rateCode == 12 ? 8 : 16, x)) return false;
    frame.rate = rateCode == 12 ? x * 1000 : rateCode == 13 ? x : x * 10;
  }
  const size_t crcAt = bits.Byte();
  uint32_t crc8 = 0;
  if (!bits.Read(8, crc8)) return false;
  uint32_t crc = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = frame.start; i < crcAt; ++i) crc = CrcTables().crc8[crc ^ data[i]];
  if (crc != crc8) return false;
  // A frame number counts blocks of STREAMINFO's one size.
  frame.sample = variable ? number : number * facts.minBlockSize;
  return true;
}

// True when v, a sample of `bits` bits once decoded, is one: libFLAC drops
// the frame of any other.
bool Fits(int64_t v, uint32_t bits) {
  const int64_t half = int64_t{1} << (bits - 1);
  return v >= -half && v < half;
}

// The sync libFLAC's search finds first from byte `from`, or the end.
size_t FindSync(const std::string& bytes, size_t from) {
  size_t start = from;
  while (start + 1 < bytes.size() && !(static_cast<unsigned char>(bytes[start]) == 0xff &&
                                       (static_cast<unsigned char>(bytes[start + 1]) >> 1) == 0x7c)) {
    ++start;
  }
  return start + 1 < bytes.size() ? start : bytes.size();
}

}  // namespace

bool ReadFlacFrameHeader(const std::string& bytes, size_t from, const CFlacStreamFacts& facts, CConstantFrame* frame) {
  CConstantFrame read;
  read.start = FindSync(bytes, from);
  if (read.start == bytes.size()) return false;
  CBits bits(bytes, read.start);
  if (!ReadHeader(bytes, bits, facts, read)) return false;
  read.headerEnd = bits.Byte();
  *frame = read;
  return true;
}

bool ReadConstantFrame(const std::string& bytes, size_t from, const CFlacStreamFacts& facts, CConstantFrame* frame) {
  CConstantFrame read;
  if (!ReadFlacFrameHeader(bytes, from, facts, &read) || read.bits == 0 || read.bits > MOST_BITS) return false;
  const size_t start = read.start;
  const uint32_t assignment = Assignment(static_cast<unsigned char>(bytes[start + 3]) >> 4);
  // The header is whole bytes: the subframes begin where it ends.
  CBits bits(bytes, read.headerEnd);
  int64_t value[2] = {0, 0};
  for (uint32_t channel = 0; channel < read.channels; ++channel) {
    const bool side = (assignment == LEFT_SIDE && channel == 1) || (assignment == RIGHT_SIDE && channel == 0) ||
                      (assignment == MID_SIDE && channel == 1);
    uint32_t width = read.bits + (side ? 1 : 0);
    uint32_t header = 0;
    if (!bits.Read(8, header)) return false;
    uint32_t wasted = 0;
    if (header & 1) {
      if (!bits.ReadUnary(width, wasted)) return false;
      ++wasted;
      if (wasted >= width) return false;
      width -= wasted;
    }
    // Only a CONSTANT subframe: a zero bit and type 0.
    if ((header & 0xfe) != 0) return false;
    int32_t constant = 0;
    if (!bits.ReadSigned(width, constant)) return false;
    if (channel < 2) value[channel] = static_cast<int64_t>(constant) * (int64_t{1} << wasted);
  }
  uint32_t padding = 0;
  if (!bits.Read(bits.ToAlignment(), padding) || padding != 0) return false;
  const size_t crcAt = bits.Byte();
  uint32_t crc16 = 0;
  if (!bits.Read(16, crc16)) return false;
  uint32_t crc = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = start; i < crcAt; ++i) crc = ((crc << 8) ^ CrcTables().crc16[((crc >> 8) ^ data[i]) & 0xff]) & 0xffff;
  if (crc != crc16) return false;
  // The channels' coding undone, as libFLAC undoes it.
  int64_t left = value[0], right = value[1];
  if (assignment == LEFT_SIDE) right = value[0] - value[1];
  if (assignment == RIGHT_SIDE) left = value[1] + value[0];
  if (assignment == MID_SIDE) {
    const int64_t mid = value[0] * 2 + (value[1] & 1);
    left = (mid + value[1]) >> 1;
    right = (mid - value[1]) >> 1;
  }
  // (Independent channels read within their bits, wasted bits and all.)
  if (!Fits(left, read.bits) || (read.channels > 1 && !Fits(right, read.bits))) return false;
  read.end = bits.Byte();
  *frame = read;
  return true;
}

}  // namespace vorn
