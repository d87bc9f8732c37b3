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
// LZW code size       | decodes for ever beyond 11 (codes grow to 12      | at most 11
//                     |   bits)                                           |
// colour tables, LZW  | stay inside its tables (tried with crafted codes  | -
//   codes             |   that loop)                                      |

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

// Walks the blocks as SDL_image does up to the first frame, whose size it
// gives: bytes that open no block are skipped, a trailer before any frame
// ends the reading, and an extension's blocks are read up to an empty one
// (after the first block of a graphic control extension, whatever its
// size). SDL_image reads for ever when the file ends inside them.
GifWalk WalkGif(CPictureBytes& in, unsigned long flags, unsigned long& frameW, unsigned long& frameH,
                unsigned long& codeSize) {
  in.Seek(13);
  if (flags & 0x80) in.Skip(3ULL << ((flags & 7) + 1));
  for (;;) {
    const int kind = in.Get();
    if (kind < 0 || kind == 0x3B) return GIF_NO_FRAME;
    if (kind == 0x2C) {
      in.Skip(4);
      frameW = in.Le16();
      frameH = in.Le16();
      if (!in.Ok()) return GIF_NO_FRAME;
      codeSize = 0;
      const int frameFlags = in.Get();
      if (frameFlags >= 0) {
        if (frameFlags & 0x80) in.Skip(3ULL << ((frameFlags & 7) + 1));
        const int code = in.Get();
        codeSize = code < 0 ? 0 : static_cast<unsigned long>(code);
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

}  // namespace

// The larger of the screen and the first frame, which the decoder
// allocates; and what in the blocks before that frame it cannot take: a
// file that ends inside an extension's data blocks, which it reads for
// ever, a first frame without pixels, which it writes through a null
// pointer, or one whose LZW code size is beyond what the format allows,
// which it decodes for ever.
std::string ReadGifSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 6);
  const unsigned long screenW = in.Le16(), screenH = in.Le16(), flags = in.U8();
  if (!in.Ok() || bytes.size() < 13) return SizeUnreadable("GIF", "its header is cut short");
  size.width = screenW;
  size.height = screenH;
  unsigned long frameW = 0, frameH = 0, codeSize = 0;
  const GifWalk walk = WalkGif(in, flags, frameW, frameH, codeSize);
  if (walk == GIF_ENDLESS) return "the GIF file ends inside an extension block";
  if (walk != GIF_FRAME) return "";
  if (static_cast<long long>(frameW) > size.width) size.width = frameW;
  if (static_cast<long long>(frameH) > size.height) size.height = frameH;
  if (codeSize > GIF_MAX_CODE_SIZE)
    return "the GIF file's first frame has an LZW code size of " + std::to_string(codeSize) + ", more than " +
           std::to_string(GIF_MAX_CODE_SIZE);
  if (frameW == 0 || frameH == 0) return "the GIF file's first frame has no pixels";
  return "";
}

}  // namespace vorn
