#include <cstring>

#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

// "RIFF", its size, "WEBP" and the first chunk at 12: a VP8 key frame with
// 14-bit sizes after its start code, or a VP8L header with 14-bit sizes
// less one.
std::string ReadWebpSize(const std::string& bytes, CPictureSize& size) {
  if (bytes.size() >= 30 && std::memcmp(bytes.data() + 12, "VP8 ", 4) == 0 &&
      std::memcmp(bytes.data() + 23, "\x9D\x01\x2A", 3) == 0) {
    CPictureBytes in(bytes, 26);
    size.width = in.Le16() & 0x3FFF;
    size.height = in.Le16() & 0x3FFF;
    return "";
  }
  if (bytes.size() >= 25 && std::memcmp(bytes.data() + 12, "VP8L", 4) == 0 &&
      static_cast<unsigned char>(bytes[20]) == 0x2F) {
    CPictureBytes in(bytes, 21);
    const unsigned long bits = in.Le32();
    size.width = (bits & 0x3FFF) + 1;
    size.height = ((bits >> 14) & 0x3FFF) + 1;
    return "";
  }
  return SizeUnreadable("WEBP", "it has no VP8 or VP8L header");
}

}  // namespace vorn
