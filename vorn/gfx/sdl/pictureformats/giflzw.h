#ifndef VORN_GFX_SDL_PICTUREFORMATS_GIFLZW_H
#define VORN_GFX_SDL_PICTUREFORMATS_GIFLZW_H

// The LZW data of a GIF frame walked as SDL_image 1.2.12's decoder reads
// it, without making its pixels: the codes it reads, in data blocks, at
// the widths its table has reached, up to where it stops (the frame is
// full, its end code, or no bits are left after the empty block), and what
// it meets on the way that costs it out of proportion to the bytes or
// leaves its bounds. Time: a few operations a code read, no more than the
// decoder spends on it; memory: 8 KiB of string lengths on the stack.
//
// How the decoder reads, found on the installed library:
// - A code is taken from a window of the last two bytes of the previous
//   block and the current block; the next block is read as soon as no more
//   bits than the code's width are left (even when they would do).
// - Past the end of the file the block read fails and the decoder goes on
//   with the window's old bytes, over and over: it decodes the last block
//   again and again until the frame is full.
// - A code that runs past a block whose window is too short (a block of
//   one byte) is made of old bytes, and the bits it lacks are skipped in
//   the next block.
// - Clear codes before the first code are skipped at no cost; every clear
//   after it rewrites the whole table of 4096 entries; the code after a
//   clear is a pixel as it stands, whatever its value.
// - A code past the table's next entry is taken as that entry; the
//   entries it makes point at entries not yet made, and a loop of them
//   runs the decoder's stack of 8192 pixels over into its table.
// - It stops at its end code, when the frame's pixels are done (it reads
//   no later frame), or after one more code once the empty block is read.

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"

namespace vorn {

// How the walk ended.
enum class CGifLzwEnd {
  DONE,          // where the decoder stops
  CUT,           // the file ends inside the data blocks the decoder reads
  SPLIT,         // a code runs past a data block that another one follows
  BEYOND_TABLE,  // a code past the table's next entry
};

struct CGifLzwWalk {
  CGifLzwEnd end = CGifLzwEnd::DONE;
  unsigned long long codes = 0;   // codes read, other than clears
  unsigned long long clears = 0;  // clears after the first code
  unsigned long code = 0;         // for BEYOND_TABLE: the code and the
  unsigned long next = 0;         // table's next entry
};

// The pixels the decoder makes for a frame of w x h: all of them, but only
// the first row of an interlaced frame of at most 4 rows (it stops when
// the second pass would start past the last row).
unsigned long long GifPixelsDecoded(unsigned long w, unsigned long h, bool interlaced);

// Walks the data blocks that start at in's position (after the frame's
// code size byte) for a frame of `pixels` and an LZW code size of 0 to 11;
// in is left after the last block read.
CGifLzwWalk WalkGifLzw(CPictureBytes& in, unsigned long codeSize, unsigned long long pixels);

}  // namespace vorn

#endif
