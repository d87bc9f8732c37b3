#include "vorn/gfx/sdl/pictureformats/tiffstrips.h"

#include <algorithm>

#include "vorn/gfx/sdl/pictureformats/jpegscans.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"

namespace vorn {

namespace {

// A real file's strips do not overlap; twice its bytes leave room for
// blank strips that share theirs. Each read costs libtiff its bytes (8,000
// strips each naming all of a 60 KB file: half a gigabyte copied).
const unsigned long long TIFF_STRIP_BYTES_FACTOR = 2;
// libtiff's own cap on a JPEG strip: it gives up at scan 100, after the
// work of the 99 before it.
const int TIFF_JPEG_SCANS = 99;
// What the RGBA reader takes of planes stored apart: colour and alpha.
const unsigned long long TIFF_PLANES_READ = 4;

const unsigned long COMPRESSION_JPEG = 7;
const unsigned long PLANAR_SEPARATE = 2;

// The i-th value of a list of SHORTs or LONGs.
unsigned long long Value(const std::string& bytes, bool bigEndian, const CTiffList& list, unsigned long long i) {
  const unsigned long long width = list.type == 3 ? 2 : 4;
  CPictureBytes in(bytes, list.at + i * width);
  if (width == 2) return bigEndian ? in.Be16() : in.Le16();
  return bigEndian ? in.Be32() : in.Le32();
}

bool ListInFile(const std::string& bytes, const CTiffList& list) {
  if (list.type != 3 && list.type != 4) return false;
  CPictureBytes in(bytes, list.at);
  return list.count <= bytes.size() && in.Has((list.type == 3 ? 2 : 4) * list.count);
}

unsigned long long CeilDiv(unsigned long long a, unsigned long long b) { return b == 0 ? 0 : (a + b - 1) / b; }

}  // namespace

std::string CheckTiffStrips(const std::string& bytes, const CTiffLayout& layout) {
  if (!ListInFile(bytes, layout.offsets) || !ListInFile(bytes, layout.byteCounts)) return "";  // nothing is read
  const bool tiled = layout.tileWidth != 0 && layout.tileHeight != 0;
  const unsigned long long rows =
      layout.rowsPerStrip == 0 || layout.rowsPerStrip > layout.height ? layout.height : layout.rowsPerStrip;
  const unsigned long long perPlane = tiled ? CeilDiv(layout.width, layout.tileWidth) *
                                                  CeilDiv(layout.height, layout.tileHeight)
                                            : CeilDiv(layout.height, rows);
  const unsigned long long planes =
      layout.planar == PLANAR_SEPARATE ? std::min(std::max(layout.samples, 1ULL), TIFF_PLANES_READ) : 1;
  const unsigned long long listed = std::min(layout.offsets.count, layout.byteCounts.count);
  const char* kind = tiled ? "tiles" : "strips";

  // Each strip read, as a range of the file.
  auto eachRead = [&](auto visit) {
    for (unsigned long long p = 0; p < planes; ++p) {
      for (unsigned long long i = p * perPlane; i < std::min((p + 1) * perPlane, listed); ++i) {
        const unsigned long long at = Value(bytes, layout.bigEndian, layout.offsets, i);
        const unsigned long long count = Value(bytes, layout.bigEndian, layout.byteCounts, i);
        if (!visit(at, at >= bytes.size() ? 0 : std::min(count, bytes.size() - at))) return;
      }
    }
  };
  unsigned long long reads = 0, named = 0;
  eachRead([&](unsigned long long, unsigned long long length) {
    ++reads;
    named += length;
    return true;
  });
  if (named > TIFF_STRIP_BYTES_FACTOR * bytes.size())
    return "the TIF file's " + std::to_string(reads) + " " + kind + " name " + std::to_string(named) +
           " bytes in all, more than " + std::to_string(TIFF_STRIP_BYTES_FACTOR) + " times its " +
           std::to_string(bytes.size());
  if (layout.compression != COMPRESSION_JPEG) return "";

  CJpegFrame picture;
  picture.width = static_cast<unsigned long>(layout.width);
  picture.height = static_cast<unsigned long>(layout.height);
  picture.parts = static_cast<int>(std::min(std::max(layout.samples, 1ULL), 10ULL));
  const unsigned long long bound = JpegWorkBound(RealProgressiveJpegWork(picture));
  // Walked as often as read: the bytes walked are those named, at most
  // twice the file's.
  unsigned long long work = 0;
  eachRead([&](unsigned long long at, unsigned long long length) {
    work += PriceJpegDatastream(bytes, at, at + length, TIFF_JPEG_SCANS).work;
    return work <= bound;
  });
  if (work > bound)
    return "the TIF file's " + std::to_string(reads) + " JPEG " + kind + " cost libjpeg as much as " +
           std::to_string(JpegPasses(picture, work, true)) + " passes over its blocks, more than the " +
           std::to_string(JpegPasses(picture, bound, false)) + " a progressive JPEG of its pixels may";
  return "";
}

}  // namespace vorn
