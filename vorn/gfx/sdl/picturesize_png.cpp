#include <cstring>

#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

// libpng reads the IHDR chunk first of all, right after the signature.
std::string ReadPngSize(const std::string& bytes, CPictureSize& size) {
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return SizeUnreadable("PNG", "it does not start with its IHDR chunk");
  CPictureBytes in(bytes, 16);
  size.width = static_cast<long long>(in.Be32());
  size.height = static_cast<long long>(in.Be32());
  return "";
}

}  // namespace vorn
