// What SDL_image's PCX loader trusts, and the check:
//
// field                 | the loader                                     | check
// ----------------------+------------------------------------------------+--------------------------------------
// Xmin, Ymin, Xmax,     | allocates the surface by the window, ends      | picture limits; no window that ends
//   Ymax                |   included                                     |   before it starts
// bytes per line        | reads each plane's line into a buffer of this  | it holds the width at the bits a
//                       |   many bytes (a signed 16-bit number, so 32768 |   pixel, rounded up to whole bytes,
//                       |   and more allocate ~2^64), then takes the     |   and is below 32768
//                       |   width's pixels from it (8 bits: read past a  |
//                       |   short line; 1 bit: stays inside the line)    |
// bits, planes          | 1 bit of 1 to 4 planes, 8 bits of 1 or 3       | (refused by the loader otherwise)
// run lengths           | stop at the end of a line                      | -
// palette               | searched for after the pixels, 256 colours     | -

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// The loader reads the bytes per line as a signed 16-bit number.
const long long PCX_MAX_BYTES_PER_LINE = 32767;

}  // namespace

// A 128-byte header; the picture is the window from (Xmin, Ymin) to
// (Xmax, Ymax), both ends included.
std::string ReadPcxSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 3);
  const long long bits = in.U8();
  const long long xMin = in.Le16(), yMin = in.Le16(), xMax = in.Le16(), yMax = in.Le16();
  in.Seek(66);
  const long long bytesPerLine = in.Le16();
  if (!in.Ok() || bytes.size() < 128) return SizeUnreadable("PCX", "its header is cut short");
  if (xMax < xMin || yMax < yMin) return SizeUnreadable("PCX", "its window ends before it starts");
  size.width = xMax - xMin + 1;
  size.height = yMax - yMin + 1;
  if (bytesPerLine > PCX_MAX_BYTES_PER_LINE)
    return "the PCX file has " + std::to_string(bytesPerLine) + " bytes a line, more than " +
           std::to_string(PCX_MAX_BYTES_PER_LINE);
  if (bytesPerLine * 8 < size.width * bits)
    return "the PCX file has " + std::to_string(bytesPerLine) + " bytes a line, too few for its " +
           std::to_string(size.width) + " pixels of " + std::to_string(bits) + " bits";
  return "";
}

}  // namespace vorn
