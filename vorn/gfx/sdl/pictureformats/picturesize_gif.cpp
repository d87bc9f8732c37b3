// What SDL_image's GIF loader trusts, and the check:
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// screen and frame    | allocates the frame's surface                     | picture limits, the larger of the two
//   width, height     |                                                   |
// first frame of no   | writes its pixels through a null pointer          | refused
//   pixels            |                                                   |
// extension blocks    | reads blocks up to an empty one, for ever when    | they end inside the file
//                     |   the file ends first                             |
// LZW code size       | decodes for ever beyond 11 (codes grow to 12      | 2 to 11
//                     |   bits); below 2 a clear costs it 2 bits          |
// first frame's data  | decodes its last block over and over until the    | they end inside the file, and no code
//   blocks            |   frame is full when the file ends inside them;   |   runs past its block (giflzw.h)
//                     |   misreads a code that runs past a short block    |
// clear codes         | rewrites its whole table at each (the decode of   | one every 2^n - 2 codes at code size
//                     |   about 50 pixels)                                |   n, as an uncompressed writer
//                     |                                                   |   clears, and 64 more; and one every
//                     |                                                   |   64 pixels, and 4096 more
// LZW codes           | takes a code past the table's next entry as that  | refused
//                     |   entry; a loop of them runs its stack into its   |
//                     |   table                                           |
// colour tables       | stay inside its tables                            | -
// later frames, data  | not read                                          | -
//   past the pixels   |                                                   |

#include "vorn/gfx/sdl/pictureformats/giflzw.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// One data block: its count byte and that many bytes; false at the end of
// the file, as SDL_image's block reader fails there.
bool ReadGifBlock(CPictureBytes& in, unsigned long& count) {
  count = in.U8();
  if (!in.Ok() || !in.Has(count)) return false;
  in.Skip(count);
  return true;
}

enum GifWalk { GIF_NO_FRAME, GIF_FRAME, GIF_ENDLESS };

// The largest LZW starting code size of a GIF frame (codes grow to 12 bits).
const unsigned long GIF_MAX_CODE_SIZE = 11;

// The smallest: what giflib, ImageMagick, gifsicle and netpbm's pamtogif
// write for two colours (Pillow writes 8 for all), and the least the
// format allows. Below it SDL_image reads codes of 1 or 2 bits, and a clear
// costs 2 bits.
const unsigned long GIF_MIN_CODE_SIZE = 2;

// SDL_image rewrites its whole table of 4096 entries at each clear code:
// 1.1 us, the decode of about 50 pixels (1,000,000 clears took 1.11 s, a
// 1000 x 1000 Pillow GIF of one colour 22 ms). giflib, Pillow, ImageMagick,
// gifsicle and pamtogif clear when the table is full, every 3836 to 4091
// codes; pamtogif -nolzw, which writes no compression, clears as soon as
// its codes would grow past n + 1 bits at code size n, every 2^n - 2 codes
// (2 at code size 2, 14 at 4, 254 at 8: the densest any encoder writes).
// A first frame may hold one clear for that many codes and this many more,
// which cost about the decode of a 64 x 64 sprite (64 clears 70 us against
// 47 us for a Pillow GIF of 64 x 64).
const unsigned long long GIF_EXTRA_CLEARS = 64;

unsigned long long GifCodesAClear(unsigned long codeSize) { return (1ULL << codeSize) - 2; }

// Clears cost by the picture too: one every 64 pixels of the frame is at
// most 17 ns a pixel, about what SDL_image spends on a real file's pixel
// (a 1000 x 1000 Pillow GIF takes 8 to 22 ms), so that a large frame costs
// at most about twice a real file of its pixels; and 4096 more (4.5 ms),
// which let an uncompressed writer's pictures of 2 and 16 colours (a clear
// every 2 or 14 pixels) pass up to 8,400 and 73,000 pixels, and those of
// 128 colours or more (every 126 pixels or more) up to the largest. Past
// them such a writer's pictures cost up to 20 times a real file's: at
// 64,000,000 pixels of 2 colours, 35 s.
const unsigned long long GIF_PIXELS_A_CLEAR = 64;
const unsigned long long GIF_CLEARS_OF_ANY_FRAME = 4096;

struct CGifFrame {
  unsigned long w = 0, h = 0, codeSize = 0;
  bool interlaced = false;
  bool hasData = false;  // the code size byte is there: SDL_image decodes the data
};

// Walks the blocks as SDL_image does up to the first frame, whose size it
// gives: bytes that open no block are skipped, a trailer before any frame
// ends the reading, and an extension's blocks are read up to an empty one
// (after the first block of a graphic control extension, whatever its
// size). SDL_image reads for ever when the file ends inside them. A frame
// leaves `in` at its data blocks.
GifWalk WalkGif(CPictureBytes& in, unsigned long flags, CGifFrame& frame) {
  in.Seek(13);
  if (flags & 0x80) in.Skip(3ULL << ((flags & 7) + 1));
  for (;;) {
    const int kind = in.Get();
    if (kind < 0 || kind == 0x3B) return GIF_NO_FRAME;
    if (kind == 0x2C) {
      in.Skip(4);
      frame.w = in.Le16();
      frame.h = in.Le16();
      if (!in.Ok()) return GIF_NO_FRAME;
      const int frameFlags = in.Get();
      if (frameFlags >= 0) {
        frame.interlaced = (frameFlags & 0x40) != 0;
        if (frameFlags & 0x80) in.Skip(3ULL << ((frameFlags & 7) + 1));
        const int code = in.Get();
        frame.hasData = code >= 0;
        frame.codeSize = code < 0 ? 0 : static_cast<unsigned long>(code);
      }
      return GIF_FRAME;
    }
    if (kind != 0x21) continue;
    const int label = in.Get();
    if (label < 0) return GIF_NO_FRAME;
    unsigned long count = 0;
    if (label == 0xF9 && !ReadGifBlock(in, count)) return GIF_ENDLESS;
    do {
      if (!ReadGifBlock(in, count)) return GIF_ENDLESS;
    } while (count != 0);
  }
}

// What in the first frame's LZW data, walked as SDL_image decodes it,
// costs it far more than the bytes or leaves its bounds.
std::string GifDataProblem(CPictureBytes& in, const CGifFrame& frame) {
  const CGifLzwWalk walk =
      WalkGifLzw(in, frame.codeSize, GifPixelsDecoded(frame.w, frame.h, frame.interlaced));
  switch (walk.end) {
    case CGifLzwEnd::CUT: return "the GIF file ends inside its first frame's data";
    case CGifLzwEnd::SPLIT: return "the GIF file's first frame has a code that runs past its data block";
    case CGifLzwEnd::BEYOND_TABLE:
      return "the GIF file's first frame has an LZW code of " + std::to_string(walk.code) +
             " that its table does not hold (its next entry is " + std::to_string(walk.next) + ")";
    case CGifLzwEnd::DONE: break;
  }
  const unsigned long long allowed = walk.codes / GifCodesAClear(frame.codeSize) + GIF_EXTRA_CLEARS;
  if (walk.clears > allowed)
    return "the GIF file's first frame clears its LZW table " + std::to_string(walk.clears) + " times in " +
           std::to_string(walk.codes) + " codes, more than the " + std::to_string(allowed) + " of one clear every " +
           std::to_string(GifCodesAClear(frame.codeSize)) + " codes and " + std::to_string(GIF_EXTRA_CLEARS) +
           " more";
  const unsigned long long pixels = GifPixelsDecoded(frame.w, frame.h, frame.interlaced);
  const unsigned long long forPixels = pixels / GIF_PIXELS_A_CLEAR + GIF_CLEARS_OF_ANY_FRAME;
  if (walk.clears > forPixels)
    return "the GIF file's first frame clears its LZW table " + std::to_string(walk.clears) + " times for its " +
           std::to_string(pixels) + " pixels, more than the " + std::to_string(forPixels) + " of one clear every " +
           std::to_string(GIF_PIXELS_A_CLEAR) + " pixels and " + std::to_string(GIF_CLEARS_OF_ANY_FRAME) + " more";
  return "";
}

}  // namespace

// The larger of the screen and the first frame, which the decoder
// allocates; and what in the blocks up to that frame's data and in its
// LZW data it cannot take: a file that ends inside an extension's data
// blocks, which it reads for ever, a first frame without pixels, which it
// writes through a null pointer, an LZW code size beyond what the format
// allows, which it decodes for ever, or one below, and what the walk of
// the frame's data finds.
std::string ReadGifSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 6);
  const unsigned long screenW = in.Le16(), screenH = in.Le16(), flags = in.U8();
  if (!in.Ok() || bytes.size() < 13) return SizeUnreadable("GIF", "its header is cut short");
  size.width = screenW;
  size.height = screenH;
  CGifFrame frame;
  const GifWalk walk = WalkGif(in, flags, frame);
  if (walk == GIF_ENDLESS) return "the GIF file ends inside an extension block";
  if (walk != GIF_FRAME) return "";
  if (static_cast<long long>(frame.w) > size.width) size.width = frame.w;
  if (static_cast<long long>(frame.h) > size.height) size.height = frame.h;
  if (frame.codeSize > GIF_MAX_CODE_SIZE)
    return "the GIF file's first frame has an LZW code size of " + std::to_string(frame.codeSize) + ", more than " +
           std::to_string(GIF_MAX_CODE_SIZE);
  if (frame.w == 0 || frame.h == 0) return "the GIF file's first frame has no pixels";
  if (!frame.hasData) return "";
  if (frame.codeSize < GIF_MIN_CODE_SIZE)
    return "the GIF file's first frame has an LZW code size of " + std::to_string(frame.codeSize) + ", less than " +
           std::to_string(GIF_MIN_CODE_SIZE);
  return GifDataProblem(in, frame);
}

}  // namespace vorn
