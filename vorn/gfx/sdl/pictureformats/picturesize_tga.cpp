// What SDL_image's TGA loader trusts, and the check:
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// width, height       | allocates the surface by them                     | picture limits
// type, bits, origin  | takes the types and depths it knows (refuses the  | -
//                     |   others)                                         |
// colour map length,  | takes at most 256 colours for a mapped picture    | -
//   entry bits        |   (refuses more), skips the others' map           |
// RLE packets         | cuts runs at the end of each row                  | -
// ID length           | skips it                                          | -

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

// An 18-byte header; the image's width and height at 12 and 14.
std::string ReadTgaSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 12);
  const unsigned long w = in.Le16(), h = in.Le16();
  if (!in.Ok() || bytes.size() < 18) return SizeUnreadable("TGA", "its header is cut short");
  size.width = w;
  size.height = h;
  return "";
}

}  // namespace vorn
