// What SDL_image's PNG loader (libpng) trusts, and the check. SDL_image
// calls png_read_info, which reads every chunk up to the first IDAT, then
// png_read_image, which reads the IDAT chunks; never png_read_end. It sets
// no handler of its own: libpng's warnings and errors go to standard error.
//
// field             | the loader                                         | check
// ------------------+----------------------------------------------------+-----------------------------------------
// IHDR width,       | allocates the surface by them                      | picture limits; libpng's own checks
//   height, depth,  |                                                    |   of the IHDR (one error line and a
//   colour type     |                                                    |   warning for each fault)
// chunk length      | reads or skips each chunk by it up to the image    | every chunk up to the image data and
//                   |   data, then the image data's chunks and, when it  |   the image data's lie whole in the
//                   |   needs more, the next chunk's header; past the    |   file, and the header of the chunk
//                   |   end of the file it is handed the bytes it read   |   after them; no chunk longer than
//                   |   last, and reads the same chunk for ever; warns   |   libpng reads without a warning
//                   |   of a chunk longer than its cap                   |
// chunk name        | stops at one of other than letters, and at an      | 4 letters; no unknown critical chunk
//                   |   unknown critical chunk                           |
// chunk CRC         | warns of each ancillary chunk whose CRC fails and  | each chunk's CRC holds
//                   |   skips it; stops at a critical one                |
// ancillary chunks  | warns of each one out of place, repeated, of the   | CPngChunks: refused as libpng would
//                   |   wrong length or of a value it refuses; keeps     |   warn of them; at most 998 text and
//                   |   the text and suggested palettes of up to 998     |   palette chunks
// zTXt, iTXt, iCCP  | inflates each: a text twice (up to its cap of      | inflated here, stopping at the bound:
//                   |   8,000,000 bytes a chunk) and keeps it, each      |   what libpng inflates from them all
//                   |   profile after checking its header and tag table, |   within MAX_PNG_INFLATED_BYTES; one
//                   |   keeping the last                                 |   profile

#include <cstring>

#include <zlib.h>

#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/gfx/sdl/pictureformats/pngchunks.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

namespace {

bool IsLetters(const std::string& name) {
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The chunk's CRC, over its name and data, as it stands after them.
bool CrcHolds(const std::string& bytes, unsigned long long start, unsigned long long length) {
  const unsigned char* chunk = reinterpret_cast<const unsigned char*>(bytes.data()) + start + 4;
  uLong crc = crc32(0L, Z_NULL, 0);
  unsigned long long left = length + 4;
  for (const unsigned char* p = chunk; left > 0;) {
    const uInt piece = static_cast<uInt>(left < (1ULL << 30) ? left : (1ULL << 30));
    crc = crc32(crc, p, piece);
    p += piece;
    left -= piece;
  }
  CPictureBytes stored(bytes, start + 8 + length);
  return stored.Be32() == crc;
}

// The header libpng reads of a chunk: 4 letters and a length it takes.
std::string HeaderProblem(CPngChunks& chunks, const std::string& name, unsigned long long length,
                          unsigned long long start) {
  if (!IsLetters(name))
    return "the PNG file's chunk at byte " + std::to_string(start) + " is named \"" + LogExcerpt(name) +
           "\", not 4 letters";
  const unsigned long long longest = chunks.LongestChunk(name == "IDAT");
  if (length > longest)
    return "the PNG file's " + name + " chunk at byte " + std::to_string(start) + " is " + std::to_string(length) +
           " bytes, more than libpng reads of one (" + std::to_string(longest) + ")";
  return "";
}

}  // namespace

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
  CPngChunks chunks;
  bool data = false;
  while (in.Has(1)) {
    const unsigned long long start = in.Pos();
    const unsigned long long length = in.Be32();
    if (!in.Ok() || !in.Has(4)) return "the PNG file ends inside the chunk header at byte " + std::to_string(start);
    const std::string name = bytes.substr(in.Pos(), 4);
    const bool idat = name == "IDAT";
    if (data && !idat) return HeaderProblem(chunks, name, length, start);
    if (!in.Has(length + 8))
      return "the PNG file's " + LogExcerpt(name) + " chunk at byte " + std::to_string(start) + " is longer than the file";
    std::string problem = HeaderProblem(chunks, name, length, start);
    if (problem.empty() && !CrcHolds(bytes, start, length))
      problem = "the PNG file's " + name + " chunk at byte " + std::to_string(start) + " fails its CRC";
    const unsigned char* content = reinterpret_cast<const unsigned char*>(bytes.data()) + start + 8;
    if (problem.empty())
      problem = start == 8 ? chunks.Header(content, static_cast<unsigned long>(length))
                : idat     ? (data ? "" : chunks.ImageData())
                           : chunks.Chunk(name, content, static_cast<unsigned long>(length), start);
    if (!problem.empty()) return problem;
    data = data || idat;
    in.Skip(length + 8);
  }
  return data ? "the PNG file ends before the chunk after its image data" : "the PNG file ends before its image data";
}

}  // namespace vorn
