// Sprites partly off an edge of the display show the part of their picture
// that lies on it. The reference is made without Draw: the background with
// the picture's known pixels written where they must land.

#include <sstream>
#include <string>

#include "spritefixture.h"
#include "vorn/gfx/cscreenlayer.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

const int DISPLAY_W = 64;
const int DISPLAY_H = 48;

// The known colour of picture column i, row j (never the key).
CColor Known(int i, int j) {
  return CColor(static_cast<types::uint8>(30 + 50 * i), static_cast<types::uint8>(20 + 60 * j), 90, 255);
}

enum Kind { KEYED, ALPHA, SHEET_FRAME };

const int SHEET_FRAMES = 3;
const int SHOWN_FRAME = 1;

// A w x h picture of known colours; as a sheet it is the middle of three
// frames side by side, the others in a colour that must never show.
IPixel* KnownPicture(Kind kind, int w, int h) {
  const int frames = kind == SHEET_FRAME ? SHEET_FRAMES : 1;
  IPixel* image = kind == ALPHA ? Gfx::NewBuffer(w * frames, h) : Gfx::NewBuffer(w * frames, h, COLOR_KEY);
  for (int f = 0; f < frames; ++f)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        bool shown = frames == 1 || f == SHOWN_FRAME;
        image->SetPixel(f * w + i, j, shown ? Known(i, j) : CColor(0, 250, 0, 255));
      }
  return image;
}

class SpriteEdgeTest : public CScreenFixture {
 protected:
  // The display as it must be: the background, and the picture's pixels
  // that land on the display at (x, y).
  IPixel* Reference(bool withPicture, int x, int y, int w, int h) {
    IPixel* reference = Gfx::NewBuffer(DISPLAY_W, DISPLAY_H, COLOR_KEY);
    PaintBackground(reference);
    if (!withPicture) return reference;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const int dx = x + i;
        const int dy = y + j;
        if (dx >= 0 && dx < DISPLAY_W && dy >= 0 && dy < DISPLAY_H) reference->SetPixel(dx, dy, Known(i, j));
      }
    return reference;
  }

  std::string Differences(IPixel* reference) {
    std::ostringstream out;
    int bad = 0;
    for (int y = 0; y < DISPLAY_H; ++y)
      for (int x = 0; x < DISPLAY_W; ++x) {
        CColor want = reference->GetPixel(x, y);
        CColor got = At(x, y);
        if (!SameColour(want, got) && bad++ < 4)
          out << "(" << x << ", " << y << ") want " << Describe(want) << " got " << Describe(got) << "; ";
      }
    if (bad > 0) out << bad << " pixels differ";
    Gfx::FreeImage(reference);
    return out.str();
  }
};

TEST_F(SpriteEdgeTest, ShowsThePartOfThePictureOnTheDisplayAndRestoresIt) {
  struct Case {
    const char* edge;
    int w, h;
    int x, y;
  };
  const Case cases[] = {
      // A 4 x 1 picture across the left edge, and just inside it.
      {"left", 4, 1, -1, 5}, {"left", 4, 1, -2, 5}, {"left", 4, 1, -3, 5},
      {"left", 4, 1, -4, 5}, {"left", 4, 1, -5, 5}, {"left", 4, 1, 0, 5},
      // A 1 x 4 picture across the top edge.
      {"top", 1, 4, 5, -1}, {"top", 1, 4, 5, -2}, {"top", 1, 4, 5, -3},
      {"top", 1, 4, 5, -4}, {"top", 1, 4, 5, -5}, {"top", 1, 4, 5, 0},
      // Across the right and the bottom edges.
      {"right", 4, 1, 60, 5}, {"right", 4, 1, 61, 5}, {"right", 4, 1, 62, 5},
      {"right", 4, 1, 63, 5}, {"right", 4, 1, 64, 5},
      {"bottom", 1, 4, 5, 44}, {"bottom", 1, 4, 5, 45}, {"bottom", 1, 4, 5, 46},
      {"bottom", 1, 4, 5, 47}, {"bottom", 1, 4, 5, 48},
      // Corners: both edges at once.
      {"top left", 4, 4, -2, -3}, {"bottom right", 4, 4, 62, 46},
      {"top right", 4, 4, 61, -1}, {"bottom left", 4, 4, -3, 45},
  };
  const struct {
    Kind kind;
    const char* name;
  } kinds[] = {{KEYED, "display-format picture"}, {ALPHA, "alpha picture"}, {SHEET_FRAME, "frame of a sheet"}};
  for (const auto& k : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << k.name << " across the " << c.edge << " edge at (" << c.x << ", "
                                        << c.y << ")");
      CSprite* s = new CSprite(KnownPicture(k.kind, c.w, c.h));
      if (k.kind == SHEET_FRAME) s->SetImageRect(CRect(SHOWN_FRAME * c.w, 0, c.w, c.h));
      s->MoveTo(c.x, c.y);
      s->SetZ(10);
      s->SetParent(Layer());
      Frame();
      EXPECT_EQ("", Differences(Reference(true, c.x, c.y, c.w, c.h))) << "drawn";
      s->MoveTo(20, 20);
      Frame();
      EXPECT_EQ("", Differences(Reference(true, 20, 20, c.w, c.h))) << "moved inside";
      s->MoveTo(c.x, c.y);
      Frame();
      EXPECT_EQ("", Differences(Reference(true, c.x, c.y, c.w, c.h))) << "moved back";
      delete s;
      Frame();
      EXPECT_EQ("", Differences(Reference(false, 0, 0, 0, 0))) << "deleted";
    }
  }
}

// The first case spelled out: columns 2 and 3 of a 4 x 1 picture at x = -2.
TEST_F(SpriteEdgeTest, AFourPixelPictureAtMinusTwoShowsItsLastTwoColumns) {
  CSprite* s = Add(KnownPicture(ALPHA, 4, 1), -2, 5, 10);
  Frame();
  EXPECT_COLOUR(Known(2, 0), At(0, 5));
  EXPECT_COLOUR(Known(3, 0), At(1, 5));
  EXPECT_COLOUR(BackgroundAt(2, 5), At(2, 5));
  delete s;
}

}  // namespace
