// A GIF of one small frame whose LZW codes the input chooses (colours,
// clears, the end code, table entries, the next entry, one past it), cut
// into data blocks of a size it chooses, the file ended or cut short; or
// the input's bytes as the data itself. The check's walk must come to what
// a decode of the whole table, as SDL_image 1.2.12 decodes, comes to:
// the same clears and codes and the same last block read, and a refusal
// wherever that decode reads past the file, reads a code past a short
// block or runs its stack over. A file the check lets through is loaded by
// SDL_image itself, which must read up to where that decode stops.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "tests/gfx/pictureformats/giffiles.h"
#include "vorn/gfx/sdl/pictureformats/giflzw.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace {

using vorn::testing::pictures::CGifCodes;

// The input read a byte at a time, zeros past its end.
class CInput {
 public:
  CInput(const uint8_t* data, size_t size) : myData(data), mySize(size) {}
  unsigned Byte() { return myAt < mySize ? myData[myAt++] : 0; }
  bool Left() const { return myAt < mySize; }
  std::string Rest() const { return std::string(reinterpret_cast<const char*>(myData) + myAt, mySize - myAt); }

 private:
  const uint8_t* myData;
  size_t mySize;
  size_t myAt = 0;
};

// How the reference decode ended.
struct CDecoded {
  bool cut = false, split = false, overrun = false, beyond = false;
  unsigned long long clears = 0, codes = 0;
  unsigned long long lastRead = 0;  // the file position after the last block read
  unsigned long long afterEnd = 0;  // and after the blocks an end code skips
};

// SDL_image's decoder as it behaves: a buffer of 2 + 255 bytes that keeps
// the last two of the previous window, a table of prefixes and suffixes,
// and a stack of 8192 pixels.
class CReferenceDecoder {
 public:
  CReferenceDecoder(const std::string& file, unsigned long long at) : myFile(file), myAt(at) {}

  // With `strict`, stops at the first code past the table's next entry
  // (or at it, right after the start or a clear), which SDL_image takes.
  CDecoded Decode(unsigned codeSize, unsigned long long pixels, bool strict) {
    CDecoded out;
    const int clear = 1 << codeSize, end = clear + 1;
    int width = codeSize + 1, maxCode = clear + 2, maxSize = 2 * clear;
    for (int i = 0; i < 4096; ++i) myPrefix[i] = mySuffix[i] = 0;
    for (int i = 0; i < clear; ++i) mySuffix[i] = i;
    int sp = 0, firstPixel = 0, old = 0;
    bool fresh = true, afterClear = false;
    unsigned long long made = 0;
    while (made < pixels) {
      if (sp > 0) {
        --sp;
        ++made;
        continue;
      }
      const int code = Code(width, out);
      if (code < 0) break;
      if (fresh && code == clear) continue;
      const bool first = fresh || afterClear;
      if (strict && code != clear && code != end && (code > maxCode || (first && code >= maxCode))) {
        ++out.codes;
        out.beyond = true;
        return Finish(out);
      }
      if (first) {
        ++out.codes;
        fresh = afterClear = false;
        firstPixel = old = code;
        ++made;
        continue;
      }
      if (code == clear) {
        ++out.clears;
        width = codeSize + 1;
        maxCode = clear + 2;
        maxSize = 2 * clear;
        for (int i = clear; i < 4096; ++i) myPrefix[i] = mySuffix[i] = 0;
        afterClear = true;
        continue;
      }
      if (code == end) {
        out.lastRead = myAt;
        out.afterEnd = SkipBlocks();
        return out;
      }
      ++out.codes;
      int walk = code;
      if (code >= maxCode) {
        myStack[sp++] = firstPixel;
        walk = old;
      }
      while (walk >= clear) {
        if (sp >= 8191) {
          out.overrun = true;
          return Finish(out);
        }
        myStack[sp++] = mySuffix[walk];
        if (walk == myPrefix[walk]) return Finish(out);  // SDL_image's "circular table entry"
        walk = myPrefix[walk];
      }
      myStack[sp++] = firstPixel = mySuffix[walk];
      if (maxCode < 4096) {
        myPrefix[maxCode] = old;
        mySuffix[maxCode] = firstPixel;
        if (++maxCode >= maxSize && maxSize < 4096) {
          maxSize *= 2;
          ++width;
        }
      }
      old = code;
    }
    return Finish(out);
  }

 private:
  CDecoded& Finish(CDecoded& out) {
    out.lastRead = myAt;
    if (out.afterEnd == 0) out.afterEnd = myAt;
    return out;
  }

  // A data block into buf + 2: its count, or -1 at the end of the file.
  int Block(unsigned char* buf) {
    if (myAt >= myFile.size()) return -1;
    const unsigned count = static_cast<unsigned char>(myFile[myAt]);
    // The count is read even when its bytes are not all there.
    if (myFile.size() - myAt - 1 < count) {
      ++myAt;
      return -1;
    }
    for (unsigned i = 0; i < count; ++i) buf[i] = static_cast<unsigned char>(myFile[myAt + 1 + i]);
    myAt += 1 + count;
    return static_cast<int>(count);
  }

  // What an end code skips: the blocks up to an empty one, unless the
  // last block read was empty.
  unsigned long long SkipBlocks() {
    unsigned char scratch[256];
    if (myLastCount != 0)
      while (Block(scratch) > 0) {
      }
    return myAt;
  }

  int Code(int width, CDecoded& out) {
    if (myBit + width >= myLastBit) {
      if (myDone) return -1;
      myBuf[0] = myBuf[myLastByte >= 2 ? myLastByte - 2 : 0];
      myBuf[1] = myBuf[myLastByte >= 1 ? myLastByte - 1 : 0];
      const int count = Block(myBuf + 2);
      if (count < 0) {
        out.cut = true;
        return -1;
      }
      myLastCount = count;
      myDone = count == 0;
      myLastByte = 2 + count;
      myBit = myBit - myLastBit + 16;
      myLastBit = myLastByte * 8;
      if (myBit + width > myLastBit) {
        if (!myDone) out.split = true;
        return -1;
      }
    }
    int code = 0;
    for (int i = 0; i < width; ++i, ++myBit) code |= ((myBuf[myBit / 8] >> (myBit % 8)) & 1) << i;
    return code;
  }

  const std::string& myFile;
  unsigned long long myAt;
  unsigned char myBuf[2 + 255] = {};
  int myBit = 0, myLastBit = 0, myLastByte = 0, myLastCount = -1;
  bool myDone = false;
  int myPrefix[4096], mySuffix[4096], myStack[8192];
};

// The frame's codes, chosen by the input, at the widths the table reaches.
std::string Codes(CInput& in, unsigned codeSize) {
  CGifCodes codes(codeSize);
  const unsigned clear = codes.Clear();
  while (in.Left()) {
    const unsigned choice = in.Byte();
    const unsigned next = codes.Next();
    switch (choice % 8) {
      case 4: codes.Put(clear); break;
      case 5: codes.Put(choice == 5 ? codes.End() : (choice / 8) % clear); break;
      case 6: codes.Put(choice >= 248 && next < 4095 ? next + 1 : next < 4096 ? next : clear - 1); break;
      case 7: codes.Put(next > clear + 2 ? clear + 2 + (choice / 8) % (next - clear - 2) : 0); break;
      default: codes.Put((choice / 8) % clear); break;
    }
  }
  return codes.Bytes();
}

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUp();
  CInput in(data, size);
  const unsigned codeSize = 2 + in.Byte() % 10;
  const unsigned w = 1 + in.Byte() % 200, h = 1 + in.Byte() % 12;
  const unsigned shape = in.Byte();
  const bool interlaced = (shape & 1) != 0, ended = (shape & 2) != 0, raw = (shape & 4) != 0;
  const std::string::size_type blockSizes[] = {255, 1, 2, 3, 5, 64, 254, 100};
  const std::string::size_type blockSize = blockSizes[(shape >> 3) & 7];
  const std::string lzw = raw ? in.Rest() : Codes(in, codeSize);
  const std::string blocks = vorn::testing::pictures::GifBlocks(lzw, ended, blockSize);
  const std::string file = vorn::testing::pictures::GifFrameFile(w, h, codeSize, blocks, ended ? ";" : "", interlaced);
  const unsigned long long dataAt = file.size() - blocks.size() - (ended ? 1 : 0);

  vorn::CPictureSize pictureSize;
  const std::string reason = vorn::ReadGifSize(file, pictureSize);
  const unsigned long long pixels = vorn::GifPixelsDecoded(w, h, interlaced);
  vorn::CPictureBytes at(file, dataAt);
  const vorn::CGifLzwWalk walk = vorn::WalkGifLzw(at, codeSize, pixels);
  const CDecoded strict = CReferenceDecoder(file, dataAt).Decode(codeSize, pixels, true);
  const CDecoded loose = CReferenceDecoder(file, dataAt).Decode(codeSize, pixels, false);

  // Up to where the walk stops, it reads what the decoder reads, and it
  // stops for what the decoder meets.
  if (strict.cut != (walk.end == vorn::CGifLzwEnd::CUT)) __builtin_trap();
  if (strict.split != (walk.end == vorn::CGifLzwEnd::SPLIT)) __builtin_trap();
  if (strict.beyond != (walk.end == vorn::CGifLzwEnd::BEYOND_TABLE)) __builtin_trap();
  if (walk.clears != strict.clears || walk.codes != strict.codes || at.Pos() != strict.lastRead) __builtin_trap();
  // What the decoder cannot take is refused.
  if ((loose.cut || loose.split || loose.overrun) && reason.empty()) __builtin_trap();
  if (walk.end != vorn::CGifLzwEnd::DONE && reason.empty()) __builtin_trap();
  if (!reason.empty()) return 0;

  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* surface = IMG_LoadTyped_RW(source, 0, const_cast<char*>("GIF"));
  if (surface == nullptr) __builtin_trap();
  const long long read = SDL_RWtell(source);
  SDL_FreeSurface(surface);
  SDL_RWclose(source);
  if (static_cast<unsigned long long>(read) != strict.afterEnd) __builtin_trap();
  return 0;
}
