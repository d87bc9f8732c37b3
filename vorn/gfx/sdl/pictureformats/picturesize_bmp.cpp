// What SDL_image's BMP loader trusts, and the check:
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// width, height       | allocates the surface by them (a negative height  | picture limits; no negative width
//                     |   stores the rows from the top; 0 it refuses)     |
// bits a pixel        | keeps their low byte and allocates the surface by | at most 32 (SDL cannot convert more
//                     |   it, up to 32 bytes a pixel; pictures of other   |   bytes a pixel); others it gives that
//                     |   than 1 to 4 whole bytes come out of it          |   SDL cannot convert are refused after
// colours used        | reads at most the palette's size                  | -
// header size, offset | seeks by them                                     | -
// RLE codes           | writes only inside the surface                    | -

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// The most bits a pixel whose bytes SDL converts.
const unsigned long MAX_CONVERTED_BITS = 32;

}  // namespace

// After the 14-byte file header, the info header: 16-bit sizes in the
// 12-byte OS/2 one, signed 32-bit ones otherwise (a negative height stores
// the rows from the top), then the planes and the bits a pixel.
std::string ReadBmpSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 14);
  const unsigned long infoSize = in.Le32();
  long long w, h;
  if (infoSize == 12) {
    w = in.Le16();
    h = in.Le16();
  } else {
    w = in.Le32Signed();
    h = in.Le32Signed();
  }
  in.Skip(2);
  const unsigned long bits = in.Le16() & 0xff;
  if (!in.Ok()) return SizeUnreadable("BMP", "its header is cut short");
  if (w < 0) return SizeUnreadable("BMP", "its width is negative");
  size.width = w;
  size.height = h < 0 ? -h : h;
  // The same line as for what comes out of the loader unconverted.
  if (bits > MAX_CONVERTED_BITS) return "SDL cannot convert pictures of " + std::to_string(bits) + " bits a pixel";
  return "";
}

}  // namespace vorn
