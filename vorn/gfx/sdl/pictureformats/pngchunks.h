#ifndef VORN_GFX_SDL_PICTUREFORMATS_PNGCHUNKS_H
#define VORN_GFX_SDL_PICTUREFORMATS_PNGCHUNKS_H

#include <set>
#include <string>

namespace vorn {

// The chunks libpng 1.6's png_read_info reads before a PNG's image data,
// judged one by one as its handlers judge them: each that libpng would
// warn about (a warning it writes to standard error, once a chunk, however
// often the file repeats it) or stop at (an error) gives the reason to
// refuse the file. What a real file never holds is refused: a second copy
// of a chunk a file holds once, a chunk out of its place, one of a length
// or value libpng rejects, an unknown critical chunk, more text chunks than
// libpng keeps, compressed chunks that inflate past MAX_PNG_INFLATED_BYTES.
// Left to libpng, one line each at most, are the judgements of a chunk's
// content that only one chunk of the file can bring (the colour space of
// gAMA, cHRM, sRGB and iCCP, the numbers of pCAL and sCAL). Time and memory
// go by the chunks' bytes, plus a few kilobytes to inflate.
class CPngChunks {
 public:
  // The IHDR chunk's data, first of all; "" when libpng takes it.
  std::string Header(const unsigned char* data, unsigned long length);

  // The next chunk before the image data, at byte `at` of the file.
  std::string Chunk(const std::string& name, const unsigned char* data, unsigned long length, unsigned long long at);

  // At the first IDAT chunk: whether libpng has what it needs to read it.
  std::string ImageData() const;

  // The longest chunk libpng reads without a warning ("chunk data is too
  // large"): for an IDAT chunk it allows the picture's bytes and zlib's.
  unsigned long long LongestChunk(bool idat) const;

 private:
  std::string Known(const std::string& name, const unsigned char* data, unsigned long length, unsigned long long at);
  std::string Once(const std::string& name, const unsigned char* data, unsigned long length, unsigned long long at);

  unsigned long myWidth = 0, myHeight = 0;
  unsigned myDepth = 0, myColour = 0, myInterlace = 0, myChannels = 1;
  bool myPalette = false;        // a PLTE chunk was read
  unsigned long myEntries = 0;   // its colours, as libpng keeps them
  std::set<std::string> mySeen;  // the chunks a file holds once, so far
  unsigned long myTexts = 0;     // the text and suggested-palette chunks
  unsigned long long myInflated = 0;
};

}  // namespace vorn

#endif
