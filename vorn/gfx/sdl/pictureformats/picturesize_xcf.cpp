// What SDL_image's XCF loader trusts, and the check:
//
// field                         | the loader                                  | check
// ------------------------------+---------------------------------------------+-------------------------------------
// canvas, layer, hierarchy and  | allocates its surfaces by them (a level is  | picture limits (the largest of all)
//   level width and height      |   drawn clipped to the canvas)              |
// property id and length        | reads properties up to an end mark and      | every property whole in the file
//                               |   skips the others (the end mark too) by    |
//                               |   their length                              |
// compression, colour, opacity, | reads them itself, whatever the length says | the length it reads: 1, 3, 4, 4, 8
//   visible, offsets            |   (the colour into 3 bytes)                 |
// colour map count              | allocates 3 x count, reads as many          | the length is 4 + 3 x count
// lists of layers, channels,    | reads offsets up to a 0, seeks to each      | lists end in the file, offsets point
//   levels and tiles            |                                             |   into it, at most a list entry for
//                               |                                             |   every 2 bytes of the file
// name length                   | allocates and reads it                      | inside the file
// layers and their levels       | decodes every level of every layer (also    | at most MAX_XCF_DRAWN_PIXELS
//                               |   shared ones, invisible ones) and draws    |   decoded and drawn in all
//                               |   each layer and channel over the canvas    |
// tile offset and the next      | allocates next - this in 32 bits (offsets   | in order; the tile's data, as the
//                               |   that run backwards wrap to ~4 GiB) or,    |   loader reads it, inside that length
//                               |   for the last, 6 bytes a pixel; reads what |   and inside the file; no more RLE
//                               |   the file has of it and decodes from it    |   data decoded in all than the file
//                               |   without looking at its end                |   holds
// bytes a pixel                 | draws 1 to 4 of them a pixel (others not at | 1 to 4 in a layer
//                               |   all), but decodes an RLE tile of any      |
//                               |   number into 64 x 64 x that many bytes     |
// image type "indexed"          | looks 1- and 2-byte pixels up in the colour | a colour map of at least one colour
//                               |   map (through null when there is none)     |
//
// Only layers are decoded: the hierarchies of channels and masks are walked
// for their sizes and lists, their tiles are not read. A level may have
// fewer tiles than it covers (GIMP writes its smaller levels with none):
// the loader draws the ones there are.

#include <algorithm>
#include <vector>

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/picturebytes.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

namespace {

// The pixels the loader may decode and draw for one file, summed over its
// layers (their levels, and the canvas each is drawn over) and channels.
// At this many (8 RLE layers of 8000 x 8000 over a canvas as large, a
// 64 MB file) a load through the engine takes 4.4 s (the median of 5 on
// an 8-core machine, 2.5 to 3.7 s through the game on another day) and
// 572 MiB at its peak.
const long long MAX_XCF_DRAWN_PIXELS = 16 * MAX_PICTURE_PIXELS;

// The properties whose data the loader reads itself rather than skipping
// them by their length, and that data's length (the colour map's is
// 4 + 3 x its colours).
enum { PROP_END = 0, PROP_COLORMAP = 1, PROP_OPACITY = 6, PROP_VISIBLE = 8, PROP_OFFSETS = 15,
       PROP_COLOR = 16, PROP_COMPRESSION = 17 };

enum { COMPRESSION_NONE = 0, COMPRESSION_RLE = 1 };
enum { IMAGE_INDEXED = 2 };

// The XCF tile's side.
const long long XCF_TILE = 64;

// What the loader keeps of the canvas's own properties (the last of each).
struct CXcfCanvas {
  unsigned long compression = COMPRESSION_NONE;
  unsigned long colours = 0;
};

// Walks everything the loader reads through its 32-bit offsets: the
// canvas, its properties and lists of layers and channels, each layer's
// and channel's properties, hierarchy and levels, and each level's tiles.
// The loader reads its lists and properties until an end mark, and past
// the end of the file takes the marks from uninitialised memory: it then
// loops for ever. Every list and property must therefore end inside the
// file, and every offset lie inside it.
class CXcfWalk {
 public:
  explicit CXcfWalk(const std::string& bytes)
      : myIn(bytes), myBudget(bytes.size() / 2 + 4096), myRunBudget(bytes.size() + 4096) {}

  std::string Walk(CPictureSize& size) {
    const std::string problem = WalkAll();
    size.width = myWidth;
    size.height = myHeight;
    return problem;
  }

 private:
  std::string WalkAll() {
    myIn.Seek(14);
    GrowByNext();
    if (IsPictureSizeAllowed(myWidth, myHeight)) myCanvasPixels = myWidth * myHeight;
    myImageType = myIn.Be32();
    if (!myIn.Ok()) return SizeUnreadable("XCF", "its header is cut short");
    std::vector<unsigned long> layers, channels;
    if (!Properties(&myCanvas) || !Offsets(layers, "layers") || !Offsets(channels, "channels")) return myProblem;
    for (unsigned long at : layers)
      if (!Drawable(at, true)) return myProblem;
    for (unsigned long at : channels)
      if (!Drawable(at, false)) return myProblem;
    return "";
  }

  // "the XCF file" and why, the first time.
  bool Fail(const std::string& why) {
    if (myProblem.empty()) myProblem = "the XCF file" + why;
    return false;
  }

  // A width and a height, read in that order.
  void GrowByNext() {
    const unsigned long w = myIn.Be32(), h = myIn.Be32();
    Grow(w, h);
  }

  void Grow(unsigned long w, unsigned long h) {
    myWidth = std::max(myWidth, static_cast<long long>(w));
    myHeight = std::max(myHeight, static_cast<long long>(h));
  }

  bool Draws(long long pixels) {
    myDrawn += pixels;
    if (myDrawn <= MAX_XCF_DRAWN_PIXELS) return true;
    return Fail("'s layers and channels come to more than " + std::to_string(MAX_XCF_DRAWN_PIXELS) +
                " pixels to decode and draw");
  }

  bool Properties(CXcfCanvas* canvas = nullptr) {
    for (;;) {
      const unsigned long long start = myIn.Pos();
      const unsigned long id = myIn.Be32(), length = myIn.Be32();
      if (!myIn.Ok()) return Fail(" ends inside its properties");
      // The loader skips the end mark's length too.
      if (!myIn.Has(length)) return Fail(" has a property at byte " + std::to_string(start) + " longer than the file");
      if (id == PROP_END) {
        myIn.Skip(length);
        return true;
      }
      CPictureBytes data = myIn;
      long long expected = -1;
      if (id == PROP_COMPRESSION) expected = 1;
      if (id == PROP_COLOR) expected = 3;  // read whole into a small buffer
      if (id == PROP_OPACITY || id == PROP_VISIBLE) expected = 4;
      if (id == PROP_OFFSETS) expected = 8;
      if (id == PROP_COLORMAP) expected = 4 + 3LL * static_cast<long long>(CPictureBytes(data).Be32());
      if (expected >= 0 && expected != static_cast<long long>(length))
        return Fail(" has a property " + std::to_string(id) + " of " + std::to_string(length) + " bytes at byte " +
                    std::to_string(start) + ", where the loader reads " + std::to_string(expected));
      if (canvas != nullptr && id == PROP_COMPRESSION) canvas->compression = data.U8();
      if (canvas != nullptr && id == PROP_COLORMAP) canvas->colours = data.Be32();
      myIn.Skip(length);
    }
  }

  bool Offsets(std::vector<unsigned long>& offsets, const char* what) {
    for (;;) {
      if (myBudget-- == 0) return Fail(" names its parts more often than it could hold them");
      const unsigned long at = myIn.Be32();
      if (!myIn.Ok()) return Fail(std::string(" ends inside its list of ") + what);
      if (at == 0) return true;
      if (at >= myIn.Size()) return Fail(std::string(" names ") + what + " past its end");
      offsets.push_back(at);
    }
  }

  // A layer (width, height, type) or a channel (width, height), its name,
  // properties, hierarchy and, for a layer, its mask, which is a channel.
  // Each is drawn over the canvas.
  bool Drawable(unsigned long at, bool layer) {
    if (++myDrawables > theMaxDrawables) return Fail(" has too many layers and channels");
    myIn.Seek(at);
    GrowByNext();
    if (layer) myIn.Skip(4);
    const unsigned long name = myIn.Be32();
    if (!myIn.Ok() || !myIn.Has(name)) return Fail(" ends inside a layer's header");
    myIn.Skip(name);
    if (!Properties()) return false;
    const unsigned long hierarchy = myIn.Be32();
    const unsigned long mask = layer ? myIn.Be32() : 0;
    if (!myIn.Ok()) return Fail(" ends inside a layer's header");
    if (IsPictureSizeAllowed(myWidth, myHeight) && !Draws(myCanvasPixels)) return false;
    if (!Hierarchy(hierarchy, layer)) return false;
    return mask == 0 || Drawable(mask, false);
  }

  // A hierarchy (width, height, bytes a pixel) and its levels; a layer's
  // levels are decoded, their tiles checked as the loader reads them.
  bool Hierarchy(unsigned long at, bool decoded) {
    myIn.Seek(at);
    GrowByNext();
    const unsigned long bpp = myIn.Be32();
    std::vector<unsigned long> levels;
    if (!myIn.Ok()) return Fail(" ends inside a layer's hierarchy");
    if (decoded && (bpp < 1 || bpp > 4))
      return Fail("'s layer has " + std::to_string(bpp) + " bytes a pixel, where the loader draws 1 to 4");
    if (decoded && myImageType == IMAGE_INDEXED && bpp <= 2 && myCanvas.colours == 0)
      return Fail(" is indexed but has no colour map");
    if (!Offsets(levels, "levels")) return false;
    for (unsigned long level : levels) {
      myIn.Seek(level);
      const unsigned long w = myIn.Be32(), h = myIn.Be32();
      Grow(w, h);
      if (!myIn.Ok()) return Fail(" ends inside a level");
      if (!IsPictureSizeAllowed(myWidth, myHeight)) return true;  // refused by its size
      std::vector<unsigned long> tiles;
      if (!Offsets(tiles, "tiles")) return false;
      if (decoded && (!Draws(static_cast<long long>(w) * h) || !Tiles(w, h, bpp, tiles))) return false;
    }
    return true;
  }

  // The tiles the loader reads, row by row: the level's, or fewer; at least
  // the first (of no pixels when the level has none).
  bool Tiles(long long w, long long h, unsigned long bpp, const std::vector<unsigned long>& tiles) {
    if (myCanvas.compression != COMPRESSION_NONE && myCanvas.compression != COMPRESSION_RLE) return true;
    long long x = 0, y = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const long long ox = x + XCF_TILE > w ? w % XCF_TILE : XCF_TILE;
      const long long oy = y + XCF_TILE > h ? h % XCF_TILE : XCF_TILE;
      const unsigned long long at = tiles[i];
      unsigned long long length = static_cast<unsigned long long>(ox * oy * 6);
      if (i + 1 < tiles.size()) {
        if (tiles[i + 1] < at)
          return Fail(" has tiles that run backwards (at byte " + std::to_string(at) + ", then at byte " +
                      std::to_string(tiles[i + 1]) + ")");
        length = tiles[i + 1] - at;
      }
      // The part of the loader's buffer that the file fills.
      const unsigned long long held = std::min(length, myIn.Size() - at);
      if (!Tile(at, held, ox * oy, bpp)) return false;
      x += XCF_TILE;
      if (x >= w) {
        x = 0;
        y += XCF_TILE;
      }
      if (y >= h) break;
    }
    return true;
  }

  bool Tile(unsigned long long at, unsigned long long held, long long pixels, unsigned long bpp) {
    const std::string tile = "'s tile at byte " + std::to_string(at);
    if (myCanvas.compression == COMPRESSION_NONE) {
      if (static_cast<unsigned long long>(pixels) * bpp <= held) return true;
      return Fail(tile + " holds " + std::to_string(held) + " bytes, fewer than its " + std::to_string(pixels) +
                  " pixels of " + std::to_string(bpp) + " bytes");
    }
    unsigned long long used = 0;
    if (!RunLengths(at, pixels, bpp, used)) return false;
    if (used <= held) return true;
    return Fail(tile + " runs past its " + std::to_string(held) + " bytes");
  }

  // The tile's channels one after the other, each as runs: a byte n below
  // 128 repeats the next byte n + 1 times, one of 128 or more copies the
  // 256 - n bytes after it; 127 and 128 take their count from the two bytes
  // after them. The loader gives up on a run longer than what is left of
  // its channel, which ends the tile. used: the bytes read, up to the end
  // of the file.
  bool RunLengths(unsigned long long at, long long pixels, unsigned long bpp, unsigned long long& used) {
    CPictureBytes in(myIn.Bytes(), at);
    bool more = true;
    for (unsigned long channel = 0; channel < bpp && more; ++channel) {
      for (long long left = pixels; left > 0 && more;) {
        more = in.Has(1);
        const unsigned long code = in.U8();
        const bool copy = code >= 128;
        long long count = copy ? 256 - static_cast<long long>(code) : static_cast<long long>(code) + 1;
        if (count == 128) count = static_cast<long long>(in.Be16());
        in.Skip(copy ? static_cast<unsigned long long>(count) : 1);
        if (count > left) more = false;
        left -= count;
      }
    }
    used = in.Pos() - at;
    if (used <= myRunBudget) {
      myRunBudget -= used;
      return true;
    }
    return Fail("'s layers decode more tile data than the file holds");
  }

  // Layers may share a mask or hierarchy; a file naming a mask of a mask
  // of ... is cut off here.
  static const int theMaxDrawables = 65536;

  CPictureBytes myIn;
  long long myWidth = 0;
  long long myHeight = 0;
  long long myCanvasPixels = 0;
  long long myDrawn = 0;
  unsigned long myImageType = 0;
  CXcfCanvas myCanvas;
  int myDrawables = 0;
  // List entries and tile bytes left to read: files whose parts share
  // lists or tiles are read in time bounded by their size.
  unsigned long long myBudget;
  unsigned long long myRunBudget;
  std::string myProblem;
};

}  // namespace

// "gimp xcf " and its version (14 bytes), the canvas's width and height;
// the loader allocates by the canvas and by every layer, hierarchy and
// level, so the size is the largest of them.
std::string ReadXcfSize(const std::string& bytes, CPictureSize& size) { return CXcfWalk(bytes).Walk(size); }

}  // namespace vorn
