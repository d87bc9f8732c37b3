// What SDL_image's PNG loader (libpng) trusts, and the check:
//
// field             | the loader                                         | check
// ------------------+----------------------------------------------------+-----------------------------------------
// IHDR width,       | allocates the surface by them                      | picture limits
//   height          |                                                    |
// chunk length      | reads or skips each chunk by it up to the image    | every chunk up to the image data and
//                   |   data, then the image data's chunks and, when it  |   the image data's lie whole in the
//                   |   needs more, the next chunk's header; past the    |   file, and the header of the chunk
//                   |   end of the file it is handed the bytes it read   |   after them
//                   |   last, and reads the same chunk for ever          |
// ancillary chunks  | (libpng bounds what it keeps of them)              | -

#include <cstring>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

// libpng reads the IHDR chunk first of all, right after the signature.
std::string ReadPngSize(const std::string& bytes, CPictureSize& size) {
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return SizeUnreadable("PNG", "it does not start with its IHDR chunk");
  CPictureBytes in(bytes, 16);
  size.width = static_cast<long long>(in.Be32());
  size.height = static_cast<long long>(in.Be32());
  // The chunks up to the image data and the image data's own, each whole,
  // then the header of the chunk after them.
  in.Seek(8);
  bool data = false;
  while (in.Has(1)) {
    const unsigned long long start = in.Pos();
    const unsigned long long length = in.Be32();
    if (!in.Ok() || !in.Has(4)) return "the PNG file ends inside the chunk header at byte " + std::to_string(start);
    const std::string name = bytes.substr(in.Pos(), 4);
    const bool idat = name == "IDAT";
    if (data && !idat) return "";
    if (!in.Has(length + 8))
      return "the PNG file's " + LogExcerpt(name) + " chunk at byte " + std::to_string(start) + " is longer than the file";
    data = data || idat;
    in.Skip(length + 8);
  }
  return data ? "the PNG file ends before the chunk after its image data" : "the PNG file ends before its image data";
}

}  // namespace vorn
