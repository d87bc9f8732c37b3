#include "vorn/gfx/sdl/pictureformats/pngcompressed.h"

#include "vorn/gfx/sdl/pictureformats/pnginflate.h"
#include "vorn/gfx/sdl/pictureformats/pnglimits.h"
#include "vorn/gfx/sdl/pictureformats/pngprofile.h"

namespace vorn {

namespace {

std::string Chunk(const std::string& name, unsigned long long at) {
  return "the PNG file's " + name + " chunk at byte " + std::to_string(at);
}

std::string OverBudget(const std::string& name, unsigned long long at) {
  return "the PNG file's compressed chunks take libpng more than " + std::to_string(MAX_PNG_INFLATED_BYTES) +
         " bytes to inflate, from its " + name + " chunk at byte " + std::to_string(at) + " on";
}

// The keyword that opens a text or profile chunk: its length up to its nul.
unsigned long KeywordLength(const unsigned char* data, unsigned long length) {
  unsigned long n = 0;
  while (n < length && data[n] != 0) ++n;
  return n;
}

// The bytes after `prefix` inflated as png_decompress_chunk does: once to
// find the length, and once more into a buffer of that length, which is
// kept. It stops at its cap for one chunk, less the prefix and a nul.
std::string InflateText(const std::string& name, const unsigned char* data, unsigned long length,
                        unsigned long prefix, unsigned long long at, unsigned long long& inflated) {
  const unsigned long long cap = LIBPNG_CHUNK_BYTES - prefix - 1;
  const unsigned long long room = (MAX_PNG_INFLATED_BYTES - inflated) / 2;
  const CPngInflation made = InflatePngStream(data + prefix, length - prefix, room < cap ? room : cap);
  if (made.result == CPngInflation::LONGER) {
    if (room < cap) return OverBudget(name, at);
    return Chunk(name, at) + " inflates to more than libpng keeps of a chunk (" + std::to_string(cap) + " bytes)";
  }
  if (made.result != CPngInflation::ENDED) return Chunk(name, at) + " holds a broken compressed stream";
  if (made.consumed != length - prefix) return Chunk(name, at) + " holds bytes past the end of its compressed stream";
  inflated += 2 * made.inflated;
  return "";
}

}  // namespace

std::string CheckPngTextChunk(const std::string& name, const unsigned char* data, unsigned long length,
                              unsigned long long at, unsigned long long& inflated) {
  const unsigned long keyword = KeywordLength(data, length);
  if (keyword < 1 || keyword > 79)
    return Chunk(name, at) + " has a keyword of " + std::to_string(keyword) + " bytes, where libpng takes 1 to 79";
  if (name == "zTXt") {
    if (keyword + 3 > length) return Chunk(name, at) + " is cut short";
    if (data[keyword + 1] != 0)
      return Chunk(name, at) + " has compression method " + std::to_string(data[keyword + 1]) + ", which libpng does not know";
    return InflateText(name, data, length, keyword + 2, at, inflated);
  }
  // iTXt: the compression flag and method, the language, the translated keyword, the text.
  if (keyword + 5 > length) return Chunk(name, at) + " is cut short";
  const unsigned flag = data[keyword + 1], method = data[keyword + 2];
  if (flag > 1 || (flag == 1 && method != 0))
    return Chunk(name, at) + " has compression flag " + std::to_string(flag) + " and method " + std::to_string(method) +
           ", which libpng does not know";
  unsigned long prefix = keyword + 3;
  for (int field = 0; field < 2; ++field) {
    while (prefix < length && data[prefix] != 0) ++prefix;
    ++prefix;
  }
  if (flag == 0) return prefix <= length ? "" : Chunk(name, at) + " is cut short";
  if (prefix >= length) return Chunk(name, at) + " is cut short";
  return InflateText(name, data, length, prefix, at, inflated);
}

std::string CheckPngProfileChunk(const unsigned char* data, unsigned long length, unsigned long long at, bool colour,
                                 unsigned long long& inflated) {
  // As png_handle_iCCP reads: a keyword of at most 79 bytes among the first
  // 81, its nul, the compression method and at least 11 bytes of stream.
  if (length < 14) return Chunk("iCCP", at) + " is " + std::to_string(length) + " bytes, fewer than libpng takes (14)";
  const unsigned long head = length < 81 ? length : 81;
  unsigned long keyword = 0;
  while (keyword < 80 && keyword < head && data[keyword] != 0) ++keyword;
  if (length - head < 11) return Chunk("iCCP", at) + " is cut short";
  if (keyword < 1 || keyword > 79)
    return Chunk("iCCP", at) + " has a keyword of " + std::to_string(keyword) + " bytes or more, where libpng takes 1 to 79";
  if (keyword + 1 >= head || data[keyword + 1] != 0) return Chunk("iCCP", at) + " has a compression method libpng does not know";
  CPngProfile profile(colour);
  const unsigned long long room = MAX_PNG_INFLATED_BYTES - inflated;
  bool over = false;
  // The profile says where libpng stops; what becomes of the stream after is libpng's one line.
  InflatePngStream(data + keyword + 2, length - keyword - 2, LIBPNG_CHUNK_BYTES,
                   [&](const unsigned char* bytes, std::size_t count) {
                     const bool more = profile.Take(bytes, count);
                     over = profile.Cost() > room;
                     return more && !over;
                   });
  if (over) return OverBudget("iCCP", at);
  if (profile.MisalignedTags() > MAX_PNG_MISALIGNED_PROFILE_TAGS)
    return Chunk("iCCP", at) + " holds a profile of " + std::to_string(profile.MisalignedTags()) +
           " tags whose data does not start on a multiple of 4 bytes, more than " +
           std::to_string(MAX_PNG_MISALIGNED_PROFILE_TAGS) + " (libpng warns of each)";
  inflated += profile.Cost();
  return "";
}

}  // namespace vorn
