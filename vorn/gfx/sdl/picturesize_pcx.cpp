#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

// A 128-byte header; the picture is the window from (Xmin, Ymin) to
// (Xmax, Ymax), both ends included.
std::string ReadPcxSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 4);
  const long long xMin = in.Le16(), yMin = in.Le16(), xMax = in.Le16(), yMax = in.Le16();
  if (!in.Ok() || bytes.size() < 128) return SizeUnreadable("PCX", "its header is cut short");
  if (xMax < xMin || yMax < yMin) return SizeUnreadable("PCX", "its window ends before it starts");
  size.width = xMax - xMin + 1;
  size.height = yMax - yMin + 1;
  return "";
}

}  // namespace vorn
