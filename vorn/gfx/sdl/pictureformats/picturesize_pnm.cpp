// What SDL_image's PNM loader trusts, and the check:
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// width, height       | allocates the surface by them                     | picture limits; read as it reads them
// maximum value       | takes 1 to 255 (it refuses others)                | -
// pixels              | reads rows of the width, stops at the end         | -

#include <cctype>
#include <cstdint>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// A number of the header as the loader reads one: blanks and '#' comments
// skipped, then digits added up in 32 bits from the first character on
// (whatever it is). 0 at the end of the file before it, -1 inside it.
long ReadPnmNumber(CPictureBytes& in) {
  int c;
  do {
    c = in.Get();
    if (c < 0) return 0;
    if (c == '#') {
      do {
        c = in.Get();
        if (c < 0) return -1;
      } while (c != '\r' && c != '\n');
    }
  } while (std::isspace(c));
  uint32_t number = 0;
  do {
    number = number * 10 + static_cast<uint32_t>(c - '0');
    c = in.Get();
    if (c < 0) return -1;
  } while (std::isdigit(c));
  return static_cast<int32_t>(number);
}

}  // namespace

// "P1" to "P6", then the width and the height.
std::string ReadPnmSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 2);
  const long w = ReadPnmNumber(in);
  const long h = ReadPnmNumber(in);
  if (w < 0 || h < 0) return SizeUnreadable("PNM", "its header gives no width and height");
  size.width = w;
  size.height = h;
  return "";
}

}  // namespace vorn
