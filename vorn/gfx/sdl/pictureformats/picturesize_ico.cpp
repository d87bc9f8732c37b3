// What SDL_image's ICO and CUR loader trusts, and the check:
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// directory count     | reads that many entries                           | the directory inside the file
// entry colours,      | takes the entry with the most colours and seeks   | its bitmap header inside the file
//   offset            |   to its bitmap                                   |
// bitmap header size  | takes only 40                                     | 40
// width, height       | allocates by the width and half the height (the   | picture limits; not negative
//                     |   mask's rows are counted in it)                  |
// colours used        | reads a palette of at most 256 (it refuses more)  | -
// fields past the end | takes them from uninitialised memory              | the bitmap header whole in the file

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// The only bitmap header the loader takes, and what of it is read here.
const unsigned long BITMAP_HEADER = 40;
const unsigned long SIZE_FIELDS = 12;

}  // namespace

// The loader takes the directory entry with the most colours (0 counting
// as 256, the first of equals) and allocates by the bitmap header at its
// offset, whose height counts the picture and its mask. Fields it reads
// past the end it takes from uninitialised memory: a cut file is refused.
std::string ReadIcoSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 4);
  const unsigned long count = in.Le16();
  unsigned long most = 0, offset = 0;
  for (unsigned long i = 0; i < count && in.Ok(); ++i) {
    in.Skip(2);
    unsigned long colours = in.U8();
    in.Skip(9);
    const unsigned long at = in.Le32();
    if (colours == 0) colours = 256;
    if (colours > most) {
      most = colours;
      offset = at;
    }
  }
  if (!in.Ok()) return SizeUnreadable("ICO", "its directory is cut short");
  in.Seek(offset);
  const unsigned long headerSize = in.Le32();
  const long w = in.Le32Signed(), h = in.Le32Signed();
  if (!in.Ok() || !in.Has(BITMAP_HEADER - SIZE_FIELDS)) return SizeUnreadable("ICO", "its bitmap header is cut short");
  if (headerSize != BITMAP_HEADER) return SizeUnreadable("ICO", "its bitmap header is not one of 40 bytes");
  if (w < 0 || h < 0) return SizeUnreadable("ICO", "its bitmap has a negative size");
  size.width = w;
  size.height = h >> 1;
  return "";
}

}  // namespace vorn
