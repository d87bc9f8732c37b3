// What SDL_image's WEBP loader trusts, and the check:
//
// field               | the loader                                       | check
// --------------------+--------------------------------------------------+---------------------------------------
// RIFF size           | (not read)                                       | inside the file
// first chunk's size  | allocates that many bytes (as a signed 32-bit    | inside the file and the RIFF
//                     |   number: 0xf9ff0012 is ~2^64) and reads the     |
//                     |   chunk's data into them for libwebp             |
// VP8 width, height   | allocates the surface by them (14 bits each)     | picture limits
// VP8L width, height  | (14 bits each, less one)                         | picture limits
//
// This SDL_image takes only files whose first chunk is "VP8 " (lossy) for
// WEBP; the VP8L header is still read, for other builds of it.

#include <cstring>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

// "RIFF", its size, "WEBP" and the first chunk at 12, whose data starts at
// 20: a VP8 key frame with 14-bit sizes after its start code, or a VP8L
// header with 14-bit sizes less one.
std::string ReadWebpSize(const std::string& bytes, CPictureSize& size) {
  if (bytes.size() >= 30 && std::memcmp(bytes.data() + 12, "VP8 ", 4) == 0 &&
      std::memcmp(bytes.data() + 23, "\x9D\x01\x2A", 3) == 0) {
    CPictureBytes in(bytes, 26);
    size.width = in.Le16() & 0x3FFF;
    size.height = in.Le16() & 0x3FFF;
  } else if (bytes.size() >= 25 && std::memcmp(bytes.data() + 12, "VP8L", 4) == 0 &&
             static_cast<unsigned char>(bytes[20]) == 0x2F) {
    CPictureBytes in(bytes, 21);
    const unsigned long bits = in.Le32();
    size.width = (bits & 0x3FFF) + 1;
    size.height = ((bits >> 14) & 0x3FFF) + 1;
  } else {
    return SizeUnreadable("WEBP", "it has no VP8 or VP8L header");
  }
  CPictureBytes in(bytes, 4);
  const long long riff = static_cast<long long>(in.Le32());
  in.Seek(16);
  const long long chunk = static_cast<long long>(in.Le32());
  const long long after = static_cast<long long>(bytes.size()) - 8;
  if (riff > after)
    return "the WEBP file's RIFF size is " + std::to_string(riff) + " bytes, more than the " + std::to_string(after) +
           " after it";
  const long long held = riff >= 12 ? riff - 12 : 0;
  if (chunk > held)
    return "the WEBP file's first chunk is " + std::to_string(chunk) + " bytes, more than the " +
           std::to_string(held) + " its RIFF holds after it";
  return "";
}

}  // namespace vorn
