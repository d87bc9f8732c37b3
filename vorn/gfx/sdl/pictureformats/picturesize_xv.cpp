// What SDL_image's XV loader would trust: its own test takes no file in
// this SDL_image, so no file reaches it; the reader stays for the size.
//
// field               | the loader                                        | check
// --------------------+---------------------------------------------------+---------------------------------------
// header lines        | reads them into a 1024-byte buffer                | read as it reads them
// width, height       | allocates the surface by them                     | picture limits

#include <cstdio>
#include <cstring>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

const int XV_LINE = 1024;

// A header line as the loader reads one into its 1024-byte buffer: "\r"
// dropped, "\n" ends it; false at the end of the file or when it is full.
bool ReadXvLine(CPictureBytes& in, char* line) {
  for (int used = 0; used < XV_LINE;) {
    const int c = in.Get();
    if (c < 0) return false;
    if (c == '\r') continue;
    if (c == '\n') {
      line[used] = '\0';
      return true;
    }
    line[used++] = static_cast<char>(c);
  }
  return false;
}

}  // namespace

// "P7 332", header lines up to "#END_OF_THUMBNAIL", then "<width> <height>".
std::string ReadXvSize(const std::string& bytes, CPictureSize& size) {
  CPictureBytes in(bytes);
  char line[XV_LINE + 1] = {};
  if (!ReadXvLine(in, line) || std::memcmp(line, "P7 332", 6) != 0)
    return SizeUnreadable("XV", "its first line is not \"P7 332\"");
  while (ReadXvLine(in, line)) {
    if (std::memcmp(line, "#BUILTIN:", 9) == 0) break;
    if (std::memcmp(line, "#END_OF_THUMBNAIL", 17) == 0) {
      int w = 0, h = 0;
      if (!ReadXvLine(in, line)) break;
      std::sscanf(line, "%d %d", &w, &h);
      if (w < 0 || h < 0) break;
      size.width = w;
      size.height = h;
      return "";
    }
  }
  return SizeUnreadable("XV", "its header holds no size");
}

}  // namespace vorn
