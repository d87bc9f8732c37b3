#include "vorn/gfx/sdl/pictureformats/giflzw.h"

namespace vorn {

namespace {

const unsigned long GIF_TABLE_SIZE = 4096;
const unsigned GIF_WIDEST_CODE = 12;

// The decoder's code reader over the frame's data blocks. Its window is
// the two bytes carried from the previous one and the current block; bit
// positions count from the window's start.
class CGifCodeReader {
 public:
  explicit CGifCodeReader(CPictureBytes& in) : myIn(in) {}

  // The next code of `width` bits, or -1 where the reader gives none it
  // read from the file: at the end of the data (end stays DONE), or CUT
  // or SPLIT.
  long Next(unsigned width, CGifLzwEnd& end) {
    if (myBit + width >= myLastBit && !NextBlock(width, end)) return -1;
    unsigned long bits = 0;
    for (unsigned long i = myBit / 8, shift = 0; shift < myBit % 8 + width; ++i, shift += 8)
      bits |= static_cast<unsigned long>(Byte(i)) << shift;
    const long code = static_cast<long>((bits >> (myBit % 8)) & ((1UL << width) - 1));
    myBit += width;
    return code;
  }

 private:
  unsigned char Byte(unsigned long i) const {
    return i < 2 ? myCarry[i] : static_cast<unsigned char>(myIn.Bytes()[myBlock + i - 2]);
  }

  bool NextBlock(unsigned width, CGifLzwEnd& end) {
    if (myDone) return false;
    const unsigned long windowBytes = myLastBit / 8;
    const unsigned char carry0 = windowBytes >= 2 ? Byte(windowBytes - 2) : 0;
    const unsigned char carry1 = windowBytes >= 1 ? Byte(windowBytes - 1) : 0;
    myCarry[0] = carry0;
    myCarry[1] = carry1;
    const int count = myIn.Get();
    if (count < 0 || !myIn.Has(static_cast<unsigned long long>(count))) {
      end = CGifLzwEnd::CUT;
      return false;
    }
    myBlock = myIn.Pos();
    myIn.Skip(static_cast<unsigned long long>(count));
    myDone = count == 0;
    myBit = myBit + 16 - myLastBit;
    myLastBit = (2 + static_cast<unsigned long>(count)) * 8;
    if (myBit + width <= myLastBit) return true;
    // The code would take bits of old bytes: after the empty block that
    // is the last code read; before another block, the file's bits are
    // misread.
    if (!myDone) end = CGifLzwEnd::SPLIT;
    return false;
  }

  CPictureBytes& myIn;
  unsigned char myCarry[2] = {0, 0};
  unsigned long long myBlock = 0;  // where the current block's bytes start
  unsigned long myBit = 0;
  unsigned long myLastBit = 0;
  bool myDone = false;
};

}  // namespace

unsigned long long GifPixelsDecoded(unsigned long w, unsigned long h, bool interlaced) {
  const unsigned long rows = interlaced && h <= 4 ? (h > 0 ? 1 : 0) : h;
  return static_cast<unsigned long long>(w) * rows;
}

CGifLzwWalk WalkGifLzw(CPictureBytes& in, unsigned long codeSize, unsigned long long pixels) {
  CGifLzwWalk walk;
  CGifCodeReader reader(in);
  const unsigned long clear = 1UL << codeSize, end = clear + 1;
  // The length of the string each code stands for. The clear and end
  // codes have no entry: the decoder walks them as two pixels when a code
  // after a clear leaves one of them as the previous code.
  unsigned short lengths[GIF_TABLE_SIZE];
  for (unsigned long i = 0; i < clear; ++i) lengths[i] = 1;
  lengths[clear] = lengths[end] = 2;
  unsigned width = codeSize + 1;
  unsigned long next = clear + 2;
  enum { START, AFTER_CLEAR, TABLE } state = START;
  unsigned long previous = 0;
  unsigned long long decoded = 0;
  while (decoded < pixels) {
    const long read = reader.Next(width, walk.end);
    if (read < 0) break;
    const unsigned long code = static_cast<unsigned long>(read);
    if (state == START && code == clear) continue;
    if (state == TABLE && code == clear) {
      ++walk.clears;
      width = codeSize + 1;
      next = clear + 2;
      state = AFTER_CLEAR;
      continue;
    }
    if (state == TABLE && code == end) break;
    ++walk.codes;
    // A code after the start or a clear makes no entry; past the next
    // entry it would stand for one that another entry then points at.
    if (code > next || (state != TABLE && code >= next)) {
      walk.end = CGifLzwEnd::BEYOND_TABLE;
      walk.code = code;
      walk.next = next;
      break;
    }
    if (state != TABLE) {
      decoded += 1;
      state = TABLE;
    } else {
      decoded += code == next ? lengths[previous] + 1UL : lengths[code];
      if (next < GIF_TABLE_SIZE) {
        lengths[next] = static_cast<unsigned short>(lengths[previous] + 1);
        ++next;
        if (next >= (1UL << width) && width < GIF_WIDEST_CODE) ++width;
      }
    }
    previous = code;
  }
  return walk;
}

}  // namespace vorn
