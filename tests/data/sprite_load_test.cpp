// Every sprite file under data/ loads through the engine's sprite factory
// as the game and the widgets load it: not empty, of the type it says, and
// without a warning; the effects play once and leave nothing behind.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "data/datafiles.h"
#include "gfx/gfxtestsupport.h"
#include "gorblin/game/cgfxresources.h"
#include "support/tempdir.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/font/cogffontloader.h"

using namespace vorn;
using namespace vorn::testing;

namespace {

// The data names its files relative to the checkout, as the program runs.
class CInCheckout {
 public:
  CInCheckout() {
    char old[4096];
    myOld = getcwd(old, sizeof(old)) ? old : "/";
    myOk = chdir(VORN_SOURCE_DIR) == 0;
  }
  ~CInCheckout() {
    if (chdir(myOld.c_str()) != 0) return;
  }
  bool Ok() const { return myOk; }

 private:
  std::string myOld;
  bool myOk;
};

// Collects the lines that report a problem: warnings, errors and the XML
// layer's notes.
class CComplaints : public ILogListener {
 public:
  CComplaints() { GetLogger()->AddListener(this); }
  ~CComplaints() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override {
    if (level >= CLogger::LEVEL_WARNING || line.find("Xml warning") != std::string::npos ||
        line.find("[ERROR]") != std::string::npos || line.find("Could not") != std::string::npos)
      myLines.push_back(line);
  }
  std::string All() const {
    std::string all;
    for (const std::string& l : myLines) all += l + "\n";
    return all;
  }

 private:
  std::vector<std::string> myLines;
};

std::string ExpectedType(const std::string& file) {
  XmlTree tree = ReadShippedTree(file);
  return Attribute(tree.get(), "type");
}

TEST(ShippedSprites, EverySpriteFileLoadsWithoutComplaint) {
  CInCheckout here;
  ASSERT_TRUE(here.Ok());
  std::vector<std::string> files = DataXmlFiles();
  ASSERT_GE(files.size(), 30u);
  for (const std::string& file : files) {
    if (EndsWith(file, "gfx_resources.xml")) continue;
    SCOPED_TRACE(file);
    CComplaints complaints;
    std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
    ASSERT_NE(nullptr, sprite);
    EXPECT_FALSE(sprite->IsEmpty());
    EXPECT_EQ(ExpectedType(file), CSpriteFactory::GetSingletonPtr()->GetSpriteTypeName(sprite->GetType()));
    EXPECT_GT(sprite->GetRect().w, 0);
    EXPECT_GT(sprite->GetRect().h, 0);
    if (sprite->GetType() == CSprite::TYPE_TEXT) {
      EXPECT_NE(nullptr, static_cast<CTextSprite*>(sprite.get())->GetFont());
    }
    if (sprite->GetType() == CAnimatedSprite::TYPE) {
      CAnimatedSprite* animated = static_cast<CAnimatedSprite*>(sprite.get());
      EXPECT_TRUE(CAnimationUpdater::GetSingletonPtr()->IsPlaying(animated));
      EXPECT_GE(animated->GetFrameCount(), 2);
    }
    sprite.reset();
    EXPECT_EQ("", complaints.All());
  }
}

// Emptied, every one of the game's XML files (the sprite registry too) loads
// nothing and says so in one warning naming it.
TEST(ShippedSprites, AnEmptiedFileIsOneWarningNamingIt) {
  std::vector<std::string> files = DataXmlFiles();
  ASSERT_GE(files.size(), 30u);
  CTempDir dir;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    WriteFile(file, "");
    CComplaints complaints;
    if (EndsWith(file, "gfx_resources.xml")) {
      CGfxResources registry;
      XmlLoad(registry, file, "GfxFactory");
      EXPECT_EQ(0, registry.GetCount());
    } else {
      std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
      EXPECT_TRUE(sprite->IsEmpty());
    }
    EXPECT_EQ("Xml warning, the file holds no element: " + file + "\n\n", complaints.All());
  }
}

// Effects are kept on screen for 2100 ms: each must have played to its end
// by then and stop on an empty frame, so it does not hang there frozen.
TEST(ShippedSprites, EffectsPlayOnceAndEndOnAnEmptyFrame) {
  CInCheckout here;
  ASSERT_TRUE(here.Ok());
  CAnimationUpdater* updater = CAnimationUpdater::GetSingletonPtr();
  for (const char* file : {"data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_hit_small.xml",
                           "data/gfx/kitten_hit_big.xml", "data/gfx/hellfire.xml",
                           "data/gfx/oven_burning.xml"}) {
    SCOPED_TRACE(file);
    const types::ticks start = updater->GetTime() + 1000;
    updater->Update(start);
    std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
    ASSERT_EQ(CAnimatedSprite::TYPE, sprite->GetType());
    CAnimatedSprite* animated = static_cast<CAnimatedSprite*>(sprite.get());
    types::ticks t = 0;
    for (; t <= 2100 && updater->IsPlaying(animated); t += 5) updater->Update(start + t);
    EXPECT_FALSE(updater->IsPlaying(animated)) << "still playing after 2100 ms";
    EXPECT_LT(t, 1800u);
    const CAnimation* animation = animated->GetAnimation(0);
    EXPECT_FALSE(animation->IsLooping());
    EXPECT_EQ(animation->GetFrameCount() - 1, animated->GetCurrentFrame());
    const CRect last = animated->GetImageRect();
    XmlTree tree = ReadShippedTree(file);
    CPicture picture(Content(tree.get(), "ImageFilename"));
    int seen = 0;
    for (int y = last.y; y < last.y + last.h; ++y)
      for (int x = last.x; x < last.x + last.w; ++x) seen += picture.Alpha(x, y) > 0;
    EXPECT_EQ(0, seen) << "the last frame shows something";
    EXPECT_GT(last.w, 0);
  }
}

TEST(ShippedSprites, ScoreFontHasEveryCharacterTheCountersShow) {
  CInCheckout here;
  ASSERT_TRUE(here.Ok());
  CComplaints complaints;
  CFont font;
  COgfFontLoader loader(&font, "data/gfx/numbers.ogf");
  EXPECT_EQ("", complaints.All());
  for (char c : std::string("0123456789+")) EXPECT_FALSE(font.GetCharRect(c).IsEmpty()) << c;
  // The counters are text sprites of 200 x 50 pixels.
  EXPECT_LE(font.GetLineHeight(), 50);
  EXPECT_GT(font.GetLineHeight(), 20);
  EXPECT_LE(font.GetTextWidth("9999999"), 200);
  EXPECT_GT(font.GetTextWidth("+1000"), font.GetTextWidth("+100"));
}

// The bodies turn their kittens: a turned kitten keeps see-through corners.
TEST(ShippedSprites, TurnedKittensStaySeeThroughAroundTheirPicture) {
  CInCheckout here;
  ASSERT_TRUE(here.Ok());
  for (const char* file : {"data/gfx/kitten_01.xml", "data/gfx/kitten_02_spinning_easy.xml",
                           "data/gfx/kitten_03_spinning_hard.xml"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
    const int w = sprite->GetRect().w;
    sprite->Rotate(30.0f);
    IPixel* turned = sprite->GetPixelData(sprite.get());
    ASSERT_NE(nullptr, turned);
    ASSERT_GT(turned->GetWidth(), w) << "the picture was not turned";
    const int right = turned->GetWidth() - 1, bottom = turned->GetHeight() - 1;
    for (const CColor& c : {turned->GetPixel(0, 0), turned->GetPixel(right, 0), turned->GetPixel(0, bottom),
                            turned->GetPixel(right, bottom)}) {
      EXPECT_EQ(0, c.a) << Describe(c);
    }
    EXPECT_EQ(255, turned->GetPixel(turned->GetWidth() / 2, turned->GetHeight() / 2).a);
  }
}

}  // namespace
