#include <cstring>

#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

// After "FORM", its size and "ILBM" or "PBM ", chunks of a name and a
// 32-bit size (padded to even) up to the BODY; the loader allocates by the
// last BMHD before it, with rows of whole 16-pixel words. It moves from
// chunk to chunk by 32-bit relative seeks, so a chunk that claims more than
// the file holds can send it back to where it was, for ever: refused.
std::string ReadLbmSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 12);
  bool header = false;
  unsigned long w = 0, h = 0;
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
      if (!bmhd.Ok() || !bmhd.Has(16)) return SizeUnreadable("LBM", "its BMHD chunk is cut short");
      header = true;
    }
    const unsigned long long next = in.Pos() + length + (length & 1);
    if (next > in.Size())
      return "the LBM file's " + std::string(name, 4) + " chunk at byte " + std::to_string(start) +
             " is longer than the file";
    in.Seek(next);
  }
  if (!header) return SizeUnreadable("LBM", "it has no BMHD chunk before its BODY");
  size.width = (static_cast<long long>(w) + 15) & ~15LL;
  size.height = h;
  return "";
}

}  // namespace vorn
