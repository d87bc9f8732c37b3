#ifndef VORN_GFX_SDL_PICTUREFORMATS_TIFFSTRIPS_H
#define VORN_GFX_SDL_PICTUREFORMATS_TIFFSTRIPS_H

// The strips or tiles libtiff's RGBA reader (SDL_image's TIF loader) reads
// and what they cost: it reads each strip of the picture's rows (or each
// tile over it) once, for every plane it takes (at most 4) when the planes
// are stored apart, whatever further strips the file lists; each read
// takes the bytes the strip names, and with JPEG compression each is a
// datastream of its own that libjpeg decodes, scans and all (libtiff stops
// one at its 100th scan). Two strips may name the same bytes: they are
// read and decoded twice. The check reads the strip arrays and walks each
// JPEG strip as often as it is read, after the bytes named are bounded by
// the file's: it costs no more than libtiff's reads of them.

#include <string>

namespace vorn {

// An entry's list of values (SHORT or LONG) as it lies in the file.
struct CTiffList {
  unsigned long type = 0;
  unsigned long long count = 0;
  unsigned long long at = 0;  // where the values lie
};

struct CTiffLayout {
  bool bigEndian = false;
  unsigned long long width = 0, height = 0, samples = 1;
  unsigned long long rowsPerStrip = 0, tileWidth = 0, tileHeight = 0;  // tiled when both tile sides are set
  unsigned long long compression = 1, planar = 1;
  CTiffList offsets, byteCounts;  // of the strips, or of the tiles
};

// "" or the reason libtiff's reads of the strips or tiles cost more than a
// real file's: they name more bytes than the file holds (twice over), or
// their JPEG datastreams cost libjpeg more than a progressive JPEG of the
// picture's pixels may.
std::string CheckTiffStrips(const std::string& bytes, const CTiffLayout& layout);

}  // namespace vorn

#endif
