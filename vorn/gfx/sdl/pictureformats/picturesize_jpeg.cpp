// What SDL_image's JPG loader (libjpeg) trusts, and the check:
//
// field              | the loader                                       | check
// -------------------+--------------------------------------------------+-----------------------------------------
// segment lengths    | skips segments by them; past the end of the file | whole up to the frame header
//                    |   it reads an EOI                                |
// frame width,       | allocates the surface and, for progressive and   | picture limits (each part's buffer, 2
//   height, parts    |   multi-scan files, a buffer of 2 bytes a pixel  |   bytes a pixel, is within the
//                    |   for each part (it takes 1, 3 or 4 parts)       |   picture's bytes)
// scans (SOS)        | goes over every block of the scan's parts for    | at most MAX_JPEG_SCANS, counted up to
//                    |   each, whatever data it holds (some 15 ms a     |   EOI as libjpeg finds markers
//                    |   scan at the largest picture)                   |

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// More scans than any encoder writes (a progressive picture has about
// ten); each costs a pass over the picture.
const int MAX_JPEG_SCANS = 500;

// The scans from here to EOI, found as libjpeg finds markers: bytes up to
// an 0xFF are skipped (the entropy-coded data among them, where 0xFF is
// followed by 0 or a restart marker), segments are skipped by their length.
int CountJpegScans(CPictureBytes& in) {
  int scans = 0;
  for (;;) {
    int c = in.Get();
    while (c >= 0 && c != 0xFF) c = in.Get();
    while (c == 0xFF) c = in.Get();
    if (c < 0 || c == 0xD9) return scans;
    if (c == 0x00 || c == 0x01 || c == 0xD8 || (c >= 0xD0 && c <= 0xD7)) continue;
    const unsigned long length = in.Be16();
    if (!in.Ok() || length < 2) return scans;
    if (c == 0xDA && ++scans > MAX_JPEG_SCANS) return scans;
    in.Skip(length - 2);
  }
}

}  // namespace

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
      const unsigned long long next = in.Pos() + length - 2;
      in.Skip(1);
      const unsigned long h = in.Be16(), w = in.Be16();
      if (!in.Ok()) return SizeUnreadable("JPG", "its frame header is cut short");
      size.width = w;
      size.height = h;
      in.Seek(next);
      if (CountJpegScans(in) > MAX_JPEG_SCANS)
        return "the JPG file has more than " + std::to_string(MAX_JPEG_SCANS) + " scans";
      return "";
    }
    in.Skip(length - 2);
  }
}

}  // namespace vorn
