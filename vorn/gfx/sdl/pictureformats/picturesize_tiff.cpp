// What SDL_image's TIF loader (libtiff's RGBA reader) trusts, and the check:
//
// field               | the loader                                      | check
// --------------------+-------------------------------------------------+-----------------------------------------
// width, length       | allocates the surface by them                   | picture limits
// samples, bits       | sizes its strip and tile buffers by them        | at most 8 samples of 16 bits
// rows a strip        | decodes a whole strip into one buffer:          | a strip's decoded bytes, width x rows x
//                     |   width x rows x samples x bits                 |   samples x bits, within the picture's
//                     |                                                 |   bytes (MAX_PICTURE_BYTES)
// tile width, length  | decodes a whole tile into one buffer            | as a picture, and its decoded bytes
//                     |                                                 |   within the picture's bytes
// strip and tile byte | reads each strip (tile) of the picture once a    | the bytes named by the strips read are
//   counts, offsets   |   plane it takes, the data it finds by them,    |   at most twice the file's
//                     |   even where strips name the same bytes         |   (tiffstrips.h)
// JPEG strips, tiles  | decodes each as a JPEG of its own, every scan   | their work summed as read, within what
//   (compression 7)   |   over every block (up to 99 scans a strip)     |   a progressive JPEG of the picture's
//                     |                                                 |   pixels may cost (jpegscans.h)
// JPEG tables         | reads them once, before the first strip         | - (their bytes only)
// old-style JPEG (6)  | decodes one sequential scan of the whole        | - (the bytes named, as above)
//                     |   picture; refuses progressive and part scans   |
// strip count beyond  | reads no strip past the picture's rows          | -
//   the rows          |                                                 |
// directory entries   | reads the first directory                       | inside the file

#include <algorithm>

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/gfx/sdl/pictureformats/tiffstrips.h"

namespace vorn {

namespace {

// More samples a pixel than the RGBA reader makes sense of (colour, alpha
// and a few extra channels); it sizes its strip buffers by them.
const unsigned long long MAX_TIFF_SAMPLES_PER_PIXEL = 8;

enum {
  TAG_WIDTH = 256,
  TAG_LENGTH = 257,
  TAG_BITS_PER_SAMPLE = 258,
  TAG_SAMPLES_PER_PIXEL = 277,
  TAG_COMPRESSION = 259,
  TAG_STRIP_OFFSETS = 273,
  TAG_ROWS_PER_STRIP = 278,
  TAG_STRIP_BYTE_COUNTS = 279,
  TAG_PLANAR_CONFIG = 284,
  TAG_TILE_WIDTH = 322,
  TAG_TILE_LENGTH = 323,
  TAG_TILE_OFFSETS = 324,
  TAG_TILE_BYTE_COUNTS = 325
};

// Reads classic TIFF numbers in the file's byte order.
class CTiffReader {
 public:
  CTiffReader(const std::string& bytes, bool bigEndian) : myIn(bytes), myBig(bigEndian) {}
  CPictureBytes& In() { return myIn; }
  unsigned long U16() { return myBig ? myIn.Be16() : myIn.Le16(); }
  unsigned long U32() { return myBig ? myIn.Be32() : myIn.Le32(); }

  // The largest of an entry's values of an integer type; false for other
  // types or values outside the file. Signed values below 0 give false.
  bool Largest(unsigned long type, unsigned long count, unsigned long long& value) {
    const unsigned long long width = type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4 : 0;
    if (width == 0 || count == 0) return false;
    const unsigned long long inPlace = myIn.Pos();
    if (width * count > 4) myIn.Seek(U32());
    if (!myIn.Has(width * count)) return false;
    value = 0;
    for (unsigned long i = 0; i < count; ++i) {
      long long v = width == 1 ? static_cast<long long>(myIn.U8()) : width == 2 ? static_cast<long long>(U16()) : static_cast<long long>(U32());
      if (type == 6 && v >= 0x80) v -= 0x100;
      if (type == 8 && v >= 0x8000) v -= 0x10000;
      if (type == 9) v = CPictureBytes::Signed(static_cast<unsigned long>(v));
      if (v < 0) return false;
      if (static_cast<unsigned long long>(v) > value) value = static_cast<unsigned long long>(v);
    }
    myIn.Seek(inPlace + 4);
    return true;
  }

  // Where an entry's values lie: in place, or where it points.
  CTiffList List(unsigned long type, unsigned long count) {
    CTiffList list;
    list.type = type;
    list.count = count;
    const unsigned long long width = type == 3 ? 2 : 4;
    const unsigned long long inPlace = myIn.Pos();
    list.at = width * count > 4 ? U32() : inPlace;
    myIn.Seek(inPlace + 4);
    return list;
  }

 private:
  CPictureBytes myIn;
  bool myBig;
};

}  // namespace

// "II" or "MM", 42, and the offset of the first directory, whose entries
// give the width and length the picture is allocated by, and the samples,
// bits and tiles libtiff's RGBA reader sizes its buffers by.
std::string ReadTiffSize(const std::string& bytes, CPictureSize& size) {
  CTiffReader tiff(bytes, bytes.size() >= 2 && bytes[0] == 'M');
  CPictureBytes& in = tiff.In();
  in.Seek(4);
  in.Seek(tiff.U32());
  const unsigned long entries = tiff.U16();
  if (!in.Ok() || !in.Has(12ULL * entries)) return SizeUnreadable("TIF", "its first directory lies outside the file");
  unsigned long long w = 0, h = 0, samples = 1, bits = 1, tileW = 0, tileH = 0, rows = 0xFFFFFFFFULL;
  unsigned long long compression = 1, planar = 1;
  CTiffList stripOffsets, stripCounts, tileOffsets, tileCounts;
  bool haveW = false, haveH = false;
  for (unsigned long i = 0; i < entries; ++i) {
    const unsigned long long entry = in.Pos();
    const unsigned long tag = tiff.U16(), type = tiff.U16(), count = tiff.U32();
    unsigned long long* field = tag == TAG_WIDTH ? &w : tag == TAG_LENGTH ? &h : tag == TAG_BITS_PER_SAMPLE ? &bits
                                : tag == TAG_SAMPLES_PER_PIXEL ? &samples : tag == TAG_TILE_WIDTH ? &tileW
                                : tag == TAG_TILE_LENGTH ? &tileH : tag == TAG_ROWS_PER_STRIP ? &rows : nullptr;
    if (field != nullptr && !tiff.Largest(type, count, *field))
      return SizeUnreadable("TIF", "its tag " + std::to_string(tag) + " is not a number");
    // libtiff ignores a compression or plane layout of another type.
    if ((tag == TAG_COMPRESSION || tag == TAG_PLANAR_CONFIG) && !tiff.Largest(type, count, tag == TAG_COMPRESSION ? compression : planar))
      (tag == TAG_COMPRESSION ? compression : planar) = 1;
    if (tag == TAG_STRIP_OFFSETS) stripOffsets = tiff.List(type, count);
    if (tag == TAG_STRIP_BYTE_COUNTS) stripCounts = tiff.List(type, count);
    if (tag == TAG_TILE_OFFSETS) tileOffsets = tiff.List(type, count);
    if (tag == TAG_TILE_BYTE_COUNTS) tileCounts = tiff.List(type, count);
    if (tag == TAG_WIDTH) haveW = true;
    if (tag == TAG_LENGTH) haveH = true;
    in.Seek(entry + 12);
  }
  if (!haveW || !haveH) return SizeUnreadable("TIF", "its first directory has no width and length");
  size.width = static_cast<long long>(w);
  size.height = static_cast<long long>(h);
  if (!IsPictureSizeAllowed(size.width, size.height)) return "";  // refused by its size
  if (samples > MAX_TIFF_SAMPLES_PER_PIXEL || bits > 16)
    return "the TIF file has " + std::to_string(samples) + " samples of " + std::to_string(bits) +
           " bits a pixel, more than " + std::to_string(MAX_TIFF_SAMPLES_PER_PIXEL) + " of 16";
  if (!IsPictureSizeAllowed(static_cast<long long>(tileW), static_cast<long long>(tileH)))
    return "the TIF file's tiles are " + std::to_string(tileW) + " x " + std::to_string(tileH) +
           " pixels, more than a picture may have";
  // Each decoded whole: a strip of width x rows, or a tile.
  const bool tiled = tileW != 0 && tileH != 0;
  const unsigned long long blockW = tiled ? tileW : w, blockH = tiled ? tileH : std::min(rows, h);
  const unsigned long long blockBytes = (blockW * samples * bits + 7) / 8 * blockH;
  if (blockBytes > static_cast<unsigned long long>(MAX_PICTURE_BYTES))
    return std::string("the TIF file's ") + (tiled ? "tiles" : "strips") + " of " + std::to_string(blockW) + " x " +
           std::to_string(blockH) + " pixels decode to " + std::to_string(blockBytes) + " bytes, more than " +
           std::to_string(MAX_PICTURE_BYTES);
  CTiffLayout layout;
  layout.bigEndian = bytes.size() >= 2 && bytes[0] == 'M';
  layout.width = w;
  layout.height = h;
  layout.samples = samples;
  layout.rowsPerStrip = rows;
  layout.tileWidth = tiled ? tileW : 0;
  layout.tileHeight = tiled ? tileH : 0;
  layout.compression = compression;
  layout.planar = planar;
  layout.offsets = tiled ? tileOffsets : stripOffsets;
  layout.byteCounts = tiled ? tileCounts : stripCounts;
  return CheckTiffStrips(bytes, layout);
}

}  // namespace vorn
