#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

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
