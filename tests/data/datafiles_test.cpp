// The shipped data: every file the game and the widgets ask for exists, the
// XML files are in the form the engine writes, the pictures they name are
// there and hold their frames, and the arena's pictures match the physics.

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "data/datafiles.h"
#include "gorblin/physics/cphysicsworld.h"
#include "support/tempdir.h"
#include "vorn/utils/xml/cxmlwriter.h"

using namespace vorn;
using namespace vorn::testing;

namespace {

// The names the code asks for, exactly as it spells them.
const char* const kNamedFiles[] = {
    "data/gfx/gfx_resources.xml", "data/gfx/title_screen.xml", "data/gfx/help_screen.xml",
    "data/gfx/help_bubbles.xml", "data/gfx/gameover.xml", "data/gfx/background.xml",
    "data/gfx/score_sign.xml", "data/gfx/oven.xml", "data/gfx/kitten_signs.xml",
    "data/gfx/kittens_left.xml", "data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_hit_small.xml",
    "data/gfx/kitten_hit_big.xml", "data/gfx/hellfire.xml", "data/gfx/oven_burning.xml",
    "data/gfx/b_grilled_kitten.xml", "data/gfx/b_long_shot.xml", "data/gfx/b_wall_bounce.xml",
    "data/gfx/b_bashing.xml", "data/gfx/b_one_touch.xml", "data/gfx/b_expert_spinner.xml",
    "data/gfx/b_master_spinner.xml", "data/gfx/b_guru_spinner.xml",
    "data/gfx/kitten_01.xml", "data/gfx/kitten_02.xml", "data/gfx/kitten_03.xml",
    "data/gfx/kitten_01_spinning_easy.xml", "data/gfx/kitten_02_spinning_easy.xml",
    "data/gfx/kitten_03_spinning_easy.xml", "data/gfx/kitten_01_spinning_hard.xml",
    "data/gfx/kitten_02_spinning_hard.xml", "data/gfx/kitten_03_spinning_hard.xml",
    "data/gfx/numbers.ogf",
    "data/sfx/kitten_01.wav", "data/sfx/kitten_02.wav", "data/sfx/kitten_03.wav",
    "data/sfx/kitten_04.wav", "data/sfx/kitten_05.wav", "data/sfx/kitten_burn.wav",
    "data/gui/titlebar.gif", "data/gui/maximize.gif", "data/gui/close.gif",
    "data/gui/background.png", "data/gui/text_input.xml", "data/temp/football.png",
};

// True only for a regular file under the source folder, so a folder with that name does not count.
bool Exists(const std::string& relative) {
  return std::filesystem::is_regular_file(SourcePath(relative));
}

TEST(ShippedData, EveryNamedFileExists) {
  for (const char* name : kNamedFiles) EXPECT_TRUE(Exists(name)) << name;
}

// Each shipped XML file is read, written back with CXmlWriter and compared byte for byte with the
// file, so a file laid out in any other way fails. Requiring at least 30 files also catches a
// wrong source folder, where DataXmlFiles would find nothing.
TEST(ShippedData, XmlFilesAreInTheWritersOwnForm) {
  const std::vector<std::string> files = DataXmlFiles();
  ASSERT_GE(files.size(), 30u);
  for (const std::string& file : files) {
    XmlTree tree = ReadShippedTree(file);
    ASSERT_TRUE(tree) << file;
    std::ostringstream written;
    CXmlWriter writer;
    writer.WriteTree(tree.get(), written);
    EXPECT_EQ(ReadFile(SourcePath(file)), written.str()) << file;
  }
}

// Every sprite file names pictures that exist, and every frame of an
// animation lies inside its picture.
TEST(ShippedData, SpriteFilesNameWhatIsThere) {
  const std::set<std::string> types = {"sprite_base", "sprite_text", "sprite_animated"};
  for (const std::string& file : DataXmlFiles()) {
    // The registry is not a sprite and is checked by the registry tests instead.
    if (EndsWith(file, "gfx_resources.xml")) continue;
    SCOPED_TRACE(file);
    XmlTree tree = ReadShippedTree(file);
    ASSERT_TRUE(tree);
    // Every other XML file must carry exactly one of the three sprite type names.
    EXPECT_EQ(1u, types.count(Attribute(tree.get(), "type")));
    const std::string backdrop = Content(tree.get(), "BackdropFile");
    if (!backdrop.empty()) {
      EXPECT_TRUE(Exists(backdrop)) << backdrop;
    }
    const std::string image = Content(tree.get(), "ImageFilename");
    // Text sprites are checked only for type and backdrop; every other sprite must name a picture
    // that loads.
    if (Attribute(tree.get(), "type") == "sprite_text") continue;
    ASSERT_FALSE(image.empty());
    CPicture picture(SourcePath(image));
    ASSERT_TRUE(picture.IsLoaded()) << image;
    // ImageRect's w and h must fit inside the picture. Frames are counted only for frame_rect
    // children of Animation nodes.
    CXmlNode* rect = Child(tree.get(), "ImageRect");
    ASSERT_NE(nullptr, rect);
    EXPECT_LE(IntAttribute(rect, "w"), picture.Width());
    EXPECT_LE(IntAttribute(rect, "h"), picture.Height());
    int frames = 0;
    for (int a = 0; a < tree->GetChildCount(); ++a) {
      const CXmlNode* anim = tree->GetChild(a);
      if (anim->GetName() != "Animation") continue;
      for (int f = 0; f < anim->GetChildCount(); ++f) {
        const CXmlNode* frame = anim->GetChild(f);
        if (Attribute(frame, "type") != "frame_rect") continue;
        const CXmlNode* r = Child(frame, "Rect");
        ASSERT_NE(nullptr, r);
        EXPECT_GE(IntAttribute(r, "x"), 0);
        EXPECT_GE(IntAttribute(r, "y"), 0);
        // Each frame must lie wholly inside the picture; for example, x 60 and w 30 need a width
        // of at least 90.
        EXPECT_LE(IntAttribute(r, "x") + IntAttribute(r, "w"), picture.Width());
        EXPECT_LE(IntAttribute(r, "y") + IntAttribute(r, "h"), picture.Height());
        EXPECT_GT(std::atoi(Content(frame, "FrameLength").c_str()), 0);
        ++frames;
      }
    }
    // An animated sprite needs at least two frames in all and a named CurrentAnimation.
    if (Attribute(tree.get(), "type") == "sprite_animated") {
      EXPECT_GE(frames, 2);
      EXPECT_FALSE(Content(tree.get(), "CurrentAnimation").empty());
    }
  }
}

struct CRegistryEntry {
  int handle;
  std::string file;
};

// Reads the Sprite children of the registry as handle and file pairs, in file order. A registry
// that does not load gives an empty list, which the tests that use it reject.
std::vector<CRegistryEntry> ReadRegistry() {
  std::vector<CRegistryEntry> entries;
  XmlTree tree = ReadShippedTree("data/gfx/gfx_resources.xml");
  if (!tree) return entries;
  for (int i = 0; i < tree->GetChildCount(); ++i) {
    const CXmlNode* s = tree->GetChild(i);
    if (s->GetName() == "Sprite") entries.push_back({IntAttribute(s, "handle"), Attribute(s, "sprite_file")});
  }
  return entries;
}

TEST(ShippedData, RegistryGivesTheLevelThePlayerAndTheKittensTheirPictures) {
  const std::vector<CRegistryEntry> entries = ReadRegistry();
  ASSERT_FALSE(entries.empty());
  std::set<int> handles;
  int previous = -1;
  for (const CRegistryEntry& e : entries) {
    // Strictly rising handles also rule out repeats.
    EXPECT_GT(e.handle, previous) << "handles ascend";
    previous = e.handle;
    handles.insert(e.handle);
    EXPECT_TRUE(Exists(e.file)) << e.handle << " " << e.file;
  }
  // Each handle from 0 through 8 must be present.
  for (int h = 0; h <= 8; ++h) EXPECT_EQ(1u, handles.count(h)) << h;
  // Kittens spawned by console lines come behind the one in play.
  for (int h = 9; h < 100; ++h) EXPECT_EQ(1u, handles.count(h)) << h;
  for (const CRegistryEntry& e : entries) {
    // Every entry from handle 8 up must use the first kitten's sprite file.
    if (e.handle >= 8) {
      EXPECT_EQ("data/gfx/kitten_01.xml", e.file);
    }
  }
}

// Where a body's picture lands on the screen, as the game places it: its
// centre on the body's centre (screen = world x 6 + (400, 300)).
struct CPlaced {
  std::string image;
  int left, top;
};

// The picture's left and top are the body's screen centre minus half of ImageRect. A body at world
// (0, 0) with a 60 × 40 rect lands at (370, 280).
CPlaced PlaceBody(const RigidBody& body, const std::string& spriteFile) {
  XmlTree tree = ReadShippedTree(spriteFile);
  CPlaced placed{Content(tree.get(), "ImageFilename"), 0, 0};
  const CXmlNode* rect = Child(tree.get(), "ImageRect");
  const float sx = body.position.x * 6.0f + 400.0f, sy = body.position.y * 6.0f + 300.0f;
  placed.left = static_cast<int>(sx - IntAttribute(rect, "w") / 2.0);
  placed.top = static_cast<int>(sy - IntAttribute(rect, "h") / 2.0);
  return placed;
}

// Screen point (x, y) in the body's own frame, in world units.
void ToBody(const RigidBody& body, float x, float y, float& u, float& v) {
  // Undoes the screen mapping, then rotates by minus the orientation, so (u, v) run along the
  // body's own axes. At orientation 0, with the body at the origin, screen (406, 300) gives (1,
  // 0).
  const float wx = (x - 400.0f) / 6.0f - body.position.x, wy = (y - 300.0f) / 6.0f - body.position.y;
  const float c = std::cos(body.orientation), s = std::sin(body.orientation);
  u = wx * c + wy * s;
  v = -wx * s + wy * c;
}

TEST(ShippedData, WallAndDoorPicturesCoverTheirBoxes) {
  CPhysicsWorld world;
  world.Reset();
  const std::vector<CRegistryEntry> entries = ReadRegistry();
  // Bodies 0 to 3 are paired with registry entries 0 to 3 by index.
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    const RigidBody& body = world.GetBody(index);
    ASSERT_LT(static_cast<size_t>(index), entries.size());
    const CPlaced placed = PlaceBody(body, entries[index].file);
    CPicture picture(SourcePath(placed.image));
    ASSERT_TRUE(picture.IsLoaded());
    int inside = 0, outside = 0, wrong = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        float u, v;
        ToBody(body, placed.left + x + 0.5f, placed.top + y + 0.5f, u, v);
        // Pixels within 1.5 screen pixels of the box edge, on either side, are neither counted nor
        // judged.
        const float margin = 1.5f / 6.0f;
        // A pixel is inside when both offsets clear the half-extents by the margin, and outside
        // when either offset passes them by the margin.
        const bool in = std::fabs(u) < body.radius.x - margin && std::fabs(v) < body.radius.y - margin;
        const bool out = std::fabs(u) > body.radius.x + margin || std::fabs(v) > body.radius.y + margin;
        if (in) {
          ++inside;
          // A pixel inside must be nearly opaque (alpha at least 240), and one outside must be
          // nearly clear (alpha at most 5).
          if (picture.Alpha(x, y) < 240) ++wrong;
        } else if (out) {
          ++outside;
          if (picture.Alpha(x, y) > 5) ++wrong;
        }
      }
    }
    // Over 1000 judged pixels inside and some outside show that the picture really covers the box
    // and reaches past it.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 0);
    EXPECT_EQ(0, wrong);
  }
}

TEST(ShippedData, PlayerAndKittenPicturesAreTheSizeOfTheirBodies) {
  CPhysicsWorld world;
  world.Reset();
  const std::vector<CRegistryEntry> entries = ReadRegistry();
  ASSERT_GT(entries.size(), 8u);
  // The player: a disc of radius 5 (30 pixels) around its centre.
  {
    const RigidBody& player = world.GetBody(CPhysicsWorld::PLAYER_BODY);
    const CPlaced placed = PlaceBody(player, entries[CPhysicsWorld::PLAYER_BODY].file);
    CPicture picture(SourcePath(placed.image));
    ASSERT_TRUE(picture.IsLoaded());
    // cx and cy take the player's centre as screen (400, 300), the point of world (0, 0), and turn
    // it into picture pixels.
    const int cx = 400 - placed.left, cy = 300 - placed.top;
    for (int a = 0; a < 360; a += 15) {
      // Probes 24 points, one every 15 degrees, 2 pixels inside the rim: for radius.x 5 that is 5
      // × 6 − 2 = 28 pixels from the centre, and each point needs alpha of at least 250.
      const double r = player.radius.x * 6.0 - 2.0, t = a * M_PI / 180.0;
      EXPECT_LE(250, picture.Alpha(cx + static_cast<int>(r * std::cos(t)), cy + static_cast<int>(r * std::sin(t))))
          << a;
    }
  }
  // Kittens: boxes of 30 x 30 pixels, every look and damage state alike.
  for (const char* state : {"1", "2", "3"}) {
    for (const char* look : {"", "_spinning_easy", "_spinning_hard"}) {
      // Builds the nine names from state and look, for example
      // "data/gfx/kitten_02_spinning_easy.xml".
      const std::string file = std::string("data/gfx/kitten_0") + state + look + ".xml";
      XmlTree tree = ReadShippedTree(file);
      const CXmlNode* rect = Child(tree.get(), "ImageRect");
      EXPECT_NEAR(30, IntAttribute(rect, "w"), 2) << file;
      EXPECT_NEAR(30, IntAttribute(rect, "h"), 2) << file;
      CPicture picture(SourcePath(Content(tree.get(), "ImageFilename")));
      // The centre pixel must be fully opaque and the bottom-left corner fully clear.
      EXPECT_EQ(255, picture.Alpha(picture.Width() / 2, picture.Height() / 2)) << file;
      EXPECT_EQ(0, picture.Alpha(0, picture.Height() - 1)) << file << ": a corner is see-through";
    }
  }
}

// Sounds play through SDL_mixer: real WAV files of some length, not silent
// and not clipped all over.
TEST(ShippedData, SoundsAreAudibleWaves) {
  for (const char* name : {"data/sfx/kitten_01.wav", "data/sfx/kitten_02.wav", "data/sfx/kitten_03.wav",
                           "data/sfx/kitten_04.wav", "data/sfx/kitten_05.wav", "data/sfx/kitten_burn.wav"}) {
    SCOPED_TRACE(name);
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(nullptr, SDL_LoadWAV(SourcePath(name).c_str(), &spec, &buffer, &length)) << SDL_GetError();
    // Each wave must be 16-bit mono, so half the byte length is the sample count.
    EXPECT_EQ(AUDIO_S16LSB, spec.format);
    EXPECT_EQ(1, spec.channels);
    const int samples = static_cast<int>(length / 2);
    // The sound must last between a fifth of a second and three seconds: at 22050 Hz, more than
    // 4410 and fewer than 66150 samples.
    EXPECT_GT(samples, spec.freq / 5);
    EXPECT_LT(samples, spec.freq * 3);
    const Sint16* s = reinterpret_cast<const Sint16*>(buffer);
    int peak = 0, clipped = 0;
    for (int i = 0; i < samples; ++i) {
      const int a = std::abs(static_cast<int>(s[i]));
      peak = std::max(peak, a);
      if (a >= 32767) ++clipped;
    }
    // The loudest sample must pass 8000, and samples at full scale must stay under 1% of all
    // samples.
    EXPECT_GT(peak, 8000);
    EXPECT_LT(clipped, samples / 100);
    // The buffer filled by SDL_LoadWAV is released with SDL_FreeWAV.
    SDL_FreeWAV(buffer);
  }
}

}  // namespace
