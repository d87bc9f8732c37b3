// What SDL_image's JPG loader (libjpeg) trusts, and the check:
//
// field              | the loader                                       | check
// -------------------+--------------------------------------------------+-----------------------------------------
// segment lengths    | skips segments by them; past the end of the file | whole up to the frame header
//                    |   it reads an EOI                                |
// frame width,       | allocates the surface and, for progressive and   | picture limits (each part's buffer, 2
//   height, parts    |   multi-scan files, a buffer of 2 bytes a pixel  |   bytes a pixel, is within the
//                    |   for each part (it takes 1, 3 or 4 parts)       |   picture's bytes)
// scans (SOS), their | goes over every block of the scan's parts for    | the work of all scans, priced by their
//   parts, band,     |   each, whatever data it holds: some 30 ns a     |   blocks and kind as libjpeg meets them
//   kind; restart    |   block for an AC refinement in a few bytes      |   (jpegscans.h), within what a real
//   intervals (DRI)  |                                                  |   progressive file of the frame may cost
//
// SDL_image's error manager prints nothing: libjpeg's warnings (a scan out
// of progression order, data cut short) reach neither standard error nor
// the log.

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/jpegscans.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

// libjpeg allocates by the first frame header (SOF) before the scan data.
std::string ReadJpegSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes, 2);
  for (;;) {
    int marker = in.Get();
    if (marker != 0xFF) return SizeUnreadable("JPG", "its segments are broken");
    while (marker == 0xFF) marker = in.Get();
    if (marker < 0) return SizeUnreadable("JPG", "it ends before its frame header");
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return SizeUnreadable("JPG", "it has no frame header before its data");
    const unsigned long length = in.Be16();
    if (!in.Ok() || length < 2) return SizeUnreadable("JPG", "its segments are broken");
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      in.Skip(1);
      const unsigned long h = in.Be16(), w = in.Be16();
      if (!in.Ok()) return SizeUnreadable("JPG", "its frame header is cut short");
      size.width = w;
      size.height = h;
      if (!IsPictureSizeAllowed(size.width, size.height)) return "";  // refused by its size
      const CJpegWork walk = PriceJpegDatastream(bytes, 0, bytes.size());
      if (!walk.framed) return "";  // libjpeg refuses it before its scans
      const unsigned long long bound = JpegWorkBound(RealProgressiveJpegWork(walk.frame));
      if (walk.work <= bound) return "";
      return "the JPG file's " + std::to_string(walk.scans) + " scans cost libjpeg as much as " +
             std::to_string(JpegPasses(walk.frame, walk.work, true)) + " passes over its blocks, more than the " +
             std::to_string(JpegPasses(walk.frame, bound, false)) + " a progressive file of its pixels may";
    }
    in.Skip(length - 2);
  }
}

}  // namespace vorn
