/*
 * Finds a JPEG's size by walking its marker segments, starting after the start marker, up to the
 * first frame header, which holds the height and then the width.
 */
#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

// libjpeg allocates by the first frame header (SOF) before the scan data.
std::string ReadJpegSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 2);
  for (;;) {
    int marker = in.Get();
    if (marker != 0xFF) return SizeUnreadable("JPG", "its segments are broken");
    while (marker == 0xFF) marker = in.Get();
    if (marker < 0) return SizeUnreadable("JPG", "it ends before its frame header");
    // Standalone markers carry no length and are passed over.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return SizeUnreadable("JPG", "it has no frame header before its data");
    const unsigned long length = in.Be16();
    if (!in.Ok() || length < 2) return SizeUnreadable("JPG", "its segments are broken");
    // Every SOF marker except C4, C8 and CC, which are other kinds of segment.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Skips the sample precision.
      in.Skip(1);
      const unsigned long h = in.Be16(), w = in.Be16();
      if (!in.Ok()) return SizeUnreadable("JPG", "its frame header is cut short");
      size.width = w;
      size.height = h;
      return "";
    }
    // The length counts its own two bytes.
    in.Skip(length - 2);
  }
}

}  // namespace vorn
