// What SDL_image's XPM loader trusts, and the check:
//
// field                | the loader                                      | check
// ---------------------+-------------------------------------------------+--------------------------------------
// width, height        | allocates the surface by them                   | picture limits
// characters a pixel   | allocates colours x characters for its keys (in | at most MAX_XPM_CHARS_PER_PIXEL
//                      |   an int) and reads each row as width x them    |
// colours              | allocates its colour table by them before it    | at most the pixels, at most
//                      |   reads one (24 bytes a colour, 2^31 colours    |   MAX_XPM_COLOURS, and as many
//                      |   loop for ever)                                |   strings as that after the header
// colour strings       | takes each string's first characters as its key | longer than the key (it refuses
//                      |   and parses the colour after it                |   one that is not itself)
// rows                 | reads each from the next '"' (crashes when the  | each whole inside the file, each
//                      |   file ends first) and looks each pixel's key   |   pixel's key one of a colour
//                      |   up (crashes on a key of no colour)            |

#include <cstdio>
#include <unordered_set>

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// More characters a pixel than any picture needs: eight characters of even
// a small alphabet name more colours than a picture may have pixels, and
// the loader's key table (colours x characters, in an int) stays far from
// overflowing.
const long MAX_XPM_CHARS_PER_PIXEL = 8;

// The loader's colour table takes 24 bytes a colour, allocated at once: it
// may be no larger than the largest picture.
const long long XPM_COLOUR_ENTRY_BYTES = 24;
const long long MAX_XPM_COLOURS = MAX_PICTURE_BYTES / XPM_COLOUR_ENTRY_BYTES;

// The loader's strings: from the next '"' to the one after; false when the
// file ends first.
bool NextXpmString(const std::string& bytes, std::string::size_type& at, std::string* text) {
  const std::string::size_type open = bytes.find('"', at);
  if (open == std::string::npos) return false;
  const std::string::size_type close = bytes.find('"', open + 1);
  if (close == std::string::npos) return false;
  if (text != nullptr) text->assign(bytes, open + 1, close - open - 1);
  at = close + 1;
  return true;
}

}  // namespace

// The first string holds "<width> <height> <colours> <characters a pixel>",
// read with sscanf as the loader does; a string for each colour and one
// for each row follow.
// The loader sizes its colour table by the count before reading any (2^31
// colours make it loop for ever), so the count may not exceed the strings
// that follow, nor the pixels (no picture uses more colours than it has).
std::string ReadXpmSize(const std::string& bytes, CPictureSize& size) {
  std::string::size_type at = 0;
  std::string header;
  if (!NextXpmString(bytes, at, &header)) return SizeUnreadable("XPM", "it has no header string");
  int w = 0, h = 0, colours = 0, chars = 0;
  if (std::sscanf(header.c_str(), "%d %d %d %d", &w, &h, &colours, &chars) != 4 || w <= 0 || h <= 0 ||
      colours <= 0 || chars <= 0)
    return SizeUnreadable("XPM", "its header string is not four numbers above 0");
  size.width = w;
  size.height = h;
  if (chars > MAX_XPM_CHARS_PER_PIXEL)
    return "the XPM file has " + std::to_string(chars) + " characters a pixel, more than " +
           std::to_string(MAX_XPM_CHARS_PER_PIXEL);
  if (!IsPictureSizeAllowed(size.width, size.height)) return "";  // refused by its size
  if (colours > size.width * size.height)
    return "the XPM file declares " + std::to_string(colours) + " colours, more than its " +
           std::to_string(size.width * size.height) + " pixels";
  if (colours > MAX_XPM_COLOURS)
    return "the XPM file declares " + std::to_string(colours) + " colours, more than " +
           std::to_string(MAX_XPM_COLOURS);
  // The loader keys each colour by the first characters of its string and
  // crashes on a pixel whose key no colour has.
  std::unordered_set<std::string> keys;
  long found = 0;
  std::string colour;
  while (found < colours && NextXpmString(bytes, at, &colour)) {
    ++found;
    if (colour.size() <= static_cast<std::string::size_type>(chars))
      return "the XPM file's colour string " + std::to_string(found) + " is no longer than its key";
    keys.insert(colour.substr(0, static_cast<std::string::size_type>(chars)));
  }
  if (found < colours)
    return "the XPM file declares " + std::to_string(colours) + " colours but holds " + std::to_string(found) +
           " strings after its header";
  // Each row is read as its characters and the three after them ('"', ','
  // and a line end) from the next '"' on; the loader crashes when the file
  // ends inside one.
  const std::string::size_type rowBytes = static_cast<std::string::size_type>(w) * chars + 3;
  for (int row = 0; row < h; ++row) {
    const std::string::size_type open = bytes.find('"', at);
    if (open == std::string::npos || bytes.size() - open - 1 < rowBytes)
      return "the XPM file ends inside its row " + std::to_string(row + 1) + " of " + std::to_string(h);
    for (std::string::size_type x = 0; x + 3 < rowBytes; x += static_cast<std::string::size_type>(chars)) {
      if (keys.count(bytes.substr(open + 1 + x, static_cast<std::string::size_type>(chars))) == 0)
        return "the XPM file's row " + std::to_string(row + 1) + " has a pixel of no colour";
    }
    at = open + 1 + rowBytes;
  }
  return "";
}

}  // namespace vorn
