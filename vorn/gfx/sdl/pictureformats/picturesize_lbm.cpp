// What SDL_image's LBM loader trusts, and the check:
//
// field              | the loader                                        | check
// -------------------+---------------------------------------------------+----------------------------------------
// chunk size         | skips the chunk by a 32-bit relative seek (a size | the chunk, padded to even, inside the
//                    |   past the end can send it back where it was, for |   file
//                    |   ever)                                           |
// BMHD               | reads 20 bytes whatever its size says; allocates  | 20 bytes in the file; picture limits
//                    |   by the width (in whole 16-pixel words), height, |   (planes other than 1 to 8 and 24
//                    |   planes and mask                                 |   it refuses itself)
// CMAP size          | reads up to 256 colours                           | (it refuses more itself)
// CMAP with 24       | writes the colours into the palette of its 24-bit | refused when the CMAP holds a colour
//   planes, no HAM   |   surface, which has none                         |
// CAMG               | HAM (once set in any CAMG) and EHB from its bits  | HAM as the loader keeps it, for the
//                    |                                                   |   CMAP rule above
// BODY               | reads the rows, stops at its end                  | -
//
// A refusal that names a chunk quotes its name escaped: the bytes are the
// file's.

#include <cstring>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

namespace {

const unsigned long LBM_HAM = 0x800;
const unsigned long LBM_TRUE_COLOUR_PLANES = 24;

}  // namespace

// After "FORM", its size and "ILBM" or "PBM ", chunks of a name and a
// 32-bit size (padded to even) up to the BODY; the loader allocates by the
// last BMHD before it, with rows of whole 16-pixel words.
std::string ReadLbmSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 12);
  const bool chunky = bytes.size() >= 12 && std::memcmp(bytes.data() + 8, "PBM ", 4) == 0;
  bool header = false;
  unsigned long w = 0, h = 0, planes = 0, viewModes = 0, colours = 0;
  for (;;) {
    const unsigned long long start = in.Pos();
    if (!in.Has(8)) return SizeUnreadable("LBM", "it ends before its BODY chunk");
    const char* name = bytes.data() + start;
    in.Skip(4);
    const unsigned long length = in.Be32();
    if (std::memcmp(name, "BODY", 4) == 0) break;
    if (std::memcmp(name, "BMHD", 4) == 0) {
      // Read whole, whatever the chunk's size says.
      CPictureBytes bmhd(bytes, in.Pos());
      w = bmhd.Be16();
      h = bmhd.Be16();
      bmhd.Skip(4);
      planes = bmhd.U8();
      if (!bmhd.Ok() || !bmhd.Has(11)) return SizeUnreadable("LBM", "its BMHD chunk is cut short");
      header = true;
    }
    if (std::memcmp(name, "CMAP", 4) == 0) colours = length / 3;
    if (std::memcmp(name, "CAMG", 4) == 0) viewModes |= CPictureBytes(bytes, in.Pos()).Be32();
    const unsigned long long next = in.Pos() + length + (length & 1);
    if (next > in.Size())
      return "the LBM file's " + LogExcerpt(std::string(name, 4)) + " chunk at byte " + std::to_string(start) +
             " is longer than the file";
    in.Seek(next);
  }
  if (!header) return SizeUnreadable("LBM", "it has no BMHD chunk before its BODY");
  size.width = (static_cast<long long>(w) + 15) & ~15LL;
  size.height = h;
  if (!chunky && planes == LBM_TRUE_COLOUR_PLANES && (viewModes & LBM_HAM) == 0 && colours > 0)
    return "the LBM file has a CMAP chunk for its 24 planes, which have no palette";
  return "";
}

}  // namespace vorn
