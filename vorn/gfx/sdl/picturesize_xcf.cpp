#include <algorithm>
#include <vector>

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/picturebytes.h"
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

namespace {

// The properties whose data the loader reads itself rather than skipping
// them by their length, and that data's length (the colour map's is
// 4 + 3 x its colours).
enum { PROP_END = 0, PROP_COLORMAP = 1, PROP_OPACITY = 6, PROP_VISIBLE = 8, PROP_OFFSETS = 15,
       PROP_COLOR = 16, PROP_COMPRESSION = 17 };

// The XCF tile's side.
const long long XCF_TILE = 64;

// Walks everything the loader reads through its 32-bit offsets: the
// canvas, its properties and lists of layers and channels, each layer's
// and channel's properties, hierarchy and levels, and each level's tiles.
// The loader reads its lists and properties until an end mark, and past
// the end of the file takes the marks from uninitialised memory: it then
// loops for ever. Every list and property must therefore end inside the
// file, and every offset lie inside it.
class CXcfWalk {
 public:
  explicit CXcfWalk(const std::string& bytes) : myIn(bytes), myBudget(bytes.size() / 2 + 4096) {}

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
    myIn.Skip(4);
    if (!myIn.Ok()) return SizeUnreadable("XCF", "its header is cut short");
    std::vector<unsigned long> layers, channels;
    if (!Properties() || !Offsets(layers, "layers") || !Offsets(channels, "channels")) return myProblem;
    for (unsigned long at : layers)
      if (!Drawable(at, true)) return myProblem;
    for (unsigned long at : channels)
      if (!Drawable(at, false)) return myProblem;
    return "";
  }

  bool Fail(const std::string& why) {
    if (myProblem.empty()) myProblem = "the XCF file " + why;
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

  bool Properties() {
    for (;;) {
      const unsigned long long start = myIn.Pos();
      const unsigned long id = myIn.Be32(), length = myIn.Be32();
      if (!myIn.Ok()) return Fail("ends inside its properties");
      // The loader skips the end mark's length too.
      if (!myIn.Has(length)) return Fail("has a property at byte " + std::to_string(start) + " longer than the file");
      if (id == PROP_END) {
        myIn.Skip(length);
        return true;
      }
      long long expected = -1;
      if (id == PROP_COMPRESSION) expected = 1;
      if (id == PROP_COLOR) expected = 3;  // read whole into a small buffer
      if (id == PROP_OPACITY || id == PROP_VISIBLE) expected = 4;
      if (id == PROP_OFFSETS) expected = 8;
      if (id == PROP_COLORMAP) {
        CPictureBytes colours = myIn;
        expected = 4 + 3LL * static_cast<long long>(colours.Be32());
      }
      if (expected >= 0 && expected != static_cast<long long>(length))
        return Fail("has a property " + std::to_string(id) + " of " + std::to_string(length) + " bytes at byte " +
                    std::to_string(start) + ", where the loader reads " + std::to_string(expected));
      myIn.Skip(length);
    }
  }

  bool Offsets(std::vector<unsigned long>& offsets, const char* what) {
    for (;;) {
      if (myBudget-- == 0) return Fail("names its parts more often than it could hold them");
      const unsigned long at = myIn.Be32();
      if (!myIn.Ok()) return Fail(std::string("ends inside its list of ") + what);
      if (at == 0) return true;
      if (at >= myIn.Size()) return Fail(std::string("names ") + what + " past its end");
      offsets.push_back(at);
    }
  }

  // A layer (width, height, type) or a channel (width, height), its name,
  // properties, hierarchy and, for a layer, its mask, which is a channel.
  bool Drawable(unsigned long at, bool layer) {
    if (++myDrawables > theMaxDrawables) return Fail("has too many layers and channels");
    myIn.Seek(at);
    GrowByNext();
    if (layer) myIn.Skip(4);
    const unsigned long name = myIn.Be32();
    if (!myIn.Ok() || !myIn.Has(name)) return Fail("ends inside a layer's header");
    myIn.Skip(name);
    if (!Properties()) return false;
    const unsigned long hierarchy = myIn.Be32();
    const unsigned long mask = layer ? myIn.Be32() : 0;
    if (!myIn.Ok()) return Fail("ends inside a layer's header");
    if (!Hierarchy(hierarchy)) return false;
    return mask == 0 || Drawable(mask, false);
  }

  bool Hierarchy(unsigned long at) {
    myIn.Seek(at);
    GrowByNext();
    myIn.Skip(4);
    std::vector<unsigned long> levels;
    if (!myIn.Ok()) return Fail("ends inside a layer's hierarchy");
    if (!Offsets(levels, "levels")) return false;
    for (unsigned long level : levels) {
      myIn.Seek(level);
      const unsigned long w = myIn.Be32(), h = myIn.Be32();
      Grow(w, h);
      if (!myIn.Ok()) return Fail("ends inside a level");
      if (!IsPictureSizeAllowed(myWidth, myHeight)) return true;  // refused by its size
      std::vector<unsigned long> tiles;
      if (!Offsets(tiles, "tiles")) return false;
      const long long needed = ((w + XCF_TILE - 1) / XCF_TILE) * ((h + XCF_TILE - 1) / XCF_TILE);
      if (static_cast<long long>(tiles.size()) < needed)
        return Fail("has a level of " + std::to_string(w) + " x " + std::to_string(h) + " pixels with " +
                    std::to_string(tiles.size()) + " tiles, fewer than " + std::to_string(needed));
    }
    return true;
  }

  // Layers may share a mask or hierarchy; a file naming a mask of a mask
  // of ... is cut off here.
  static const int theMaxDrawables = 65536;

  CPictureBytes myIn;
  long long myWidth = 0;
  long long myHeight = 0;
  int myDrawables = 0;
  // List entries left to read: files whose parts share lists are read in
  // time bounded by their size.
  unsigned long long myBudget;
  std::string myProblem;
};

}  // namespace

// "gimp xcf " and its version (14 bytes), the canvas's width and height;
// the loader allocates by the canvas and by every layer, hierarchy and
// level, so the size is the largest of them.
std::string ReadXcfSize(const std::string& bytes, CPictureSize& size) { return CXcfWalk(bytes).Walk(size); }

}  // namespace vorn
