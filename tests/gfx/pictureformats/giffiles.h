#ifndef VORN_TESTS_GFX_PICTUREFORMATS_GIFFILES_H
#define VORN_TESTS_GFX_PICTUREFORMATS_GIFFILES_H

// GIF files made code by code: LZW codes packed at the widths SDL_image's
// decoder reads them, cut into data blocks, behind a header of one frame;
// the layouts of an uncompressed writer and of files that cost the decoder
// far more than their bytes; and real GIFs written by Pillow or
// ImageMagick, when they are installed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/gfx/pictureformats/picturefiles.h"

namespace vorn {
namespace testing {
namespace pictures {

// LZW codes of a code size, each at the width the decoder's table has
// reached (n + 1 bits after a clear, one more each time the table's next
// entry reaches 2^width, up to 12), least significant bit first. Every
// code but the first after the start or a clear makes an entry.
class CGifCodes {
 public:
  explicit CGifCodes(unsigned codeSize) : myCodeSize(codeSize) { Reset(); }

  unsigned Clear() const { return 1u << myCodeSize; }
  unsigned End() const { return Clear() + 1; }
  // The entry the table makes next: the largest code a real file may hold.
  unsigned Next() const { return myNext; }

  CGifCodes& Put(unsigned code) {
    myBits |= static_cast<unsigned long>(code & ((1u << myWidth) - 1)) << myBitCount;
    myBitCount += myWidth;
    while (myBitCount >= 8) {
      myBytes += static_cast<char>(myBits & 0xff);
      myBits >>= 8;
      myBitCount -= 8;
    }
    if (code == Clear()) {
      Reset();
    } else if (myFirst) {
      myFirst = false;
    } else if (myNext < 4096) {
      ++myNext;
      if (myNext >= (1u << myWidth) && myWidth < 12) ++myWidth;
    }
    return *this;
  }
  CGifCodes& Put(unsigned code, unsigned long long times) {
    for (unsigned long long i = 0; i < times; ++i) Put(code);
    return *this;
  }

  // The codes so far, the last byte filled up with zero bits.
  std::string Bytes() const { return myBitCount > 0 ? myBytes + static_cast<char>(myBits & 0xff) : myBytes; }

 private:
  void Reset() {
    myWidth = myCodeSize + 1;
    myNext = Clear() + 2;
    myFirst = true;
  }

  unsigned myCodeSize;
  unsigned myWidth = 0;
  unsigned myNext = 0;
  bool myFirst = true;
  std::string myBytes;
  unsigned long myBits = 0;
  unsigned myBitCount = 0;
};

// Data cut into blocks of `size` bytes (the last one shorter), ended by an
// empty block unless `ended` is false.
inline std::string GifBlocks(const std::string& data, bool ended = true, std::string::size_type size = 255) {
  std::string out;
  for (std::string::size_type at = 0; at < data.size(); at += size) {
    const std::string block = data.substr(at, size);
    out += static_cast<char>(block.size());
    out += block;
  }
  return ended ? out + '\0' : out;
}

// A GIF89a of one frame of w x h with a global table of two colours: the
// frame's code size and data blocks follow its descriptor as given (so a
// file may end inside them); `after` follows them.
inline std::string GifFrameFile(unsigned w, unsigned h, unsigned codeSize, const std::string& blocks,
                                const std::string& after = ";", bool interlaced = false) {
  return "GIF89a" + Le16(w) + Le16(h) + std::string("\x80\x00\x00", 3) + std::string("\0\0\0\xff\xff\xff", 6) +
         "\x2c" + Le16(0) + Le16(0) + Le16(w) + Le16(h) + static_cast<char>(interlaced ? 0x40 : 0) +
         static_cast<char>(codeSize) + blocks + after;
}

// A frame of `pixels` x 1 written as an uncompressed writer (netpbm's
// pamtogif -nolzw) writes it: a clear, then one code a pixel with a clear
// after each `codesAClear` codes, then the end code.
inline std::string GifUncompressed(unsigned codeSize, unsigned long long codesAClear, unsigned w, unsigned h) {
  CGifCodes codes(codeSize);
  codes.Put(codes.Clear());
  const unsigned long long pixels = static_cast<unsigned long long>(w) * h;
  for (unsigned long long i = 0; i < pixels; ++i) {
    if (i > 0 && i % codesAClear == 0) codes.Put(codes.Clear());
    codes.Put(codeSize > 0 ? static_cast<unsigned>(i & 1) : 0);
  }
  codes.Put(codes.End());
  return GifFrameFile(w, h, codeSize, GifBlocks(codes.Bytes()));
}

// A frame of w x h whose `codes` codes of one pixel each have `clears`
// clears between them, one after each of the first codes: no real encoder
// clears that often.
inline std::string GifClears(unsigned codeSize, unsigned long long codes, unsigned long long clears, unsigned w,
                             unsigned h) {
  CGifCodes out(codeSize);
  for (unsigned long long i = 0; i < codes; ++i) {
    out.Put(0);
    if (i < clears) out.Put(out.Clear());
  }
  out.Put(out.End());
  return GifFrameFile(w, h, codeSize, GifBlocks(out.Bytes()));
}

// A frame of w x h of a clear before every pixel: each clear makes
// SDL_image rewrite its whole table.
inline std::string GifClearEveryPixel(unsigned codeSize, unsigned w, unsigned h) {
  const unsigned long long pixels = static_cast<unsigned long long>(w) * h;
  return GifClears(codeSize, pixels, pixels, w, h);
}

// A frame of w x h whose one data block of clears and pixels ends the
// file: SDL_image decodes that block's bytes over and over until the frame
// is full.
inline std::string GifEndlessBlock(unsigned codeSize, unsigned w, unsigned h) {
  CGifCodes codes(codeSize);
  while (codes.Bytes().size() <= 256) codes.Put(codes.Clear()).Put(0);
  return GifFrameFile(w, h, codeSize, GifBlocks(codes.Bytes().substr(0, 255), false), "");
}

inline bool WriteGifScript(const std::string& name, const std::string& text) {
  std::ofstream out(name.c_str(), std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// "/usr/bin/python3" when it has Pillow, else "".
inline std::string PythonWithPillow() {
  static const std::string python = [] {
    const std::string cmd = "/usr/bin/python3 -c 'import PIL.Image' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 ? std::string("/usr/bin/python3") : std::string();
  }();
  return python;
}

// Noise of w x h in `colours` colours (seeded, so the same every time; one
// colour when `colours` is 1) saved by Pillow to `name` in the current
// folder, in the format its extension names. False when Pillow is missing
// or fails.
inline bool WritePillowPicture(const std::string& name, unsigned w, unsigned h, unsigned colours,
                               bool interlaced = false) {
  const std::string python = PythonWithPillow();
  if (python.empty()) return false;
  const std::string script = name + ".py";
  WriteGifScript(script, "import random, PIL.Image\n"
                    "random.seed(7)\n"
                    "w, h, n = " + std::to_string(w) + ", " + std::to_string(h) + ", " + std::to_string(colours) +
                        "\n"
                        "im = PIL.Image.new('P', (w, h))\n"
                        "im.putpalette([(i * 37) % 256 for i in range(768)])\n"
                        "im.putdata(bytes(w * h) if n == 1 else bytes(random.randrange(n) for _ in range(w * h)))\n"
                        "if not '" + name + "'.endswith('.gif'): im = im.convert('RGB')\n"
                        "im.save('" + name + "'" + (interlaced ? ", interlace=True" : "") + ")\n");
  const bool made = std::system((python + " " + script + " >/dev/null 2>&1").c_str()) == 0;
  std::remove(script.c_str());
  return made && access(name.c_str(), F_OK) == 0;
}

// The same noise written by ImageMagick's convert from Pillow's PNG, with
// ImageMagick's own LZW encoder (code size 2 for two colours). False when
// either is missing.
inline bool WriteImageMagickGif(const std::string& name, unsigned w, unsigned h, unsigned colours,
                                bool interlaced = false) {
  const char* convert = "/usr/bin/convert";
  const std::string png = name + ".png";
  if (access(convert, X_OK) != 0 || !WritePillowPicture(png, w, h, colours)) return false;
  const std::string cmd =
      std::string(convert) + " " + png + (interlaced ? " -interlace GIF " : " ") + name + " >/dev/null 2>&1";
  const bool made = std::system(cmd.c_str()) == 0;
  std::remove(png.c_str());
  return made && access(name.c_str(), F_OK) == 0;
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
