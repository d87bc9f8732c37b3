// Sprite XML files and pictures loaded through the sprite factory.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "spritefixture.h"
#include "support/bmpfile.h"
#include "support/tempdir.h"
#include "support/textencoding.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

// Every case in this fixture reads the same 6 x 4 picture, pic.bmp, from a fresh temporary
// directory; the later tests expect each of its pixels to show as opaque (0, 0, 200).
class SpriteFileTest : public CScreenFixture {
 protected:
  void SetUp() override {
    CScreenFixture::SetUp();
    // An ASSERT here stops the test before any case runs, since nothing below means anything
    // without the picture.
    ASSERT_TRUE(WriteBmp(myDir.File("pic.bmp"), 6, 4, 0, 0, 200));
  }
  // Writes `content` into the temporary directory and loads it by its full path, so the sprite's
  // name is that path; callers wrap the result in a unique_ptr and so delete it.
  CSprite* Load(const std::string& content, const std::string& name = "sprite.xml") {
    WriteFile(myDir.File(name), content);
    return CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File(name));
  }
  CTempDir myDir;
};

// Each case names the sprite type number (0 plain, 1 layer, 3 text, as TypeNamesAndNumbers shows)
// and what must be read. A value absent from the file or unreadable leaves its default, Z 100 and
// alpha 255. A root that parses gives pixel data even with no ImageFilename, while text that is
// not XML, or an empty file, gives none.
TEST_F(SpriteFileTest, SpriteFilesGoodAndMalformed) {
  struct Case {
    const char* name;
    std::string content;
    int type;
    bool hasImage;
    CRect rect;
    int z;
    int alpha;
  };
  const std::string pic = myDir.File("pic.bmp");
  const Case cases[] = {
      {"plain sprite", "<s type=\"sprite_base\"><ImageFilename>" + pic +
                           "</ImageFilename><ImageRect x=\"3\" y=\"4\" w=\"6\" h=\"4\"></ImageRect><Z>7</Z><Alpha>200</Alpha></s>",
       0, true, CRect(3, 4, 6, 4), 7, 200},
      {"no type attribute", "<s><ImageFilename>" + pic + "</ImageFilename><Z>-3</Z></s>", 0, true,
       CRect(0, 0, 6, 4), -3, 255},
      {"alpha above 255 is clamped", "<s><ImageFilename>" + pic + "</ImageFilename><Alpha>300</Alpha></s>", 0,
       true, CRect(0, 0, 6, 4), 100, 255},
      {"negative alpha is clamped", "<s><Alpha>-5</Alpha></s>", 0, true, CRect(0, 0, 0, 0), 100, 0},
      {"unknown type name", "<s type=\"sprite_nothing\"><Z>5</Z></s>", 0, true, CRect(0, 0, 0, 0), 5, 255},
      {"text sprite", "<s type=\"sprite_text\"><ImageRect w=\"20\" h=\"10\"></ImageRect><Text>hi</Text></s>", 3, true,
       CRect(0, 0, 20, 10), 100, 255},
      {"a layer", "<s type=\"sprite_layer\"><Z>4</Z></s>", 1, false, CRect(0, 0, 0, 0), 4, 255},
      {"CRLF line ends", WithCrLf("<s type=\"sprite_base\">\n<ImageFilename>" + pic +
                                  "</ImageFilename>\n<Z>9</Z>\n</s>\n"),
       0, true, CRect(0, 0, 6, 4), 9, 255},
      {"not XML at all", "this is no xml <<<", 0, false, CRect(0, 0, 0, 0), 100, 255},
      {"empty file", "", 0, false, CRect(0, 0, 0, 0), 100, 255},
      {"unclosed root", "<s type=\"sprite_base\"><Z>8</Z>", 0, true, CRect(0, 0, 0, 0), 8, 255},
      {"Z that is no number", "<s><Z>abc</Z></s>", 0, true, CRect(0, 0, 0, 0), 100, 255},
  };
  // All cases write the same sprite.xml, each overwriting the last, which is why every loaded
  // sprite carries that one name.
  for (const Case& c : cases) {
    std::unique_ptr<CSprite> s(Load(c.content));
    ASSERT_NE(nullptr, s) << c.name;
    EXPECT_EQ(c.type, s->GetType()) << c.name;
    // Layers (type 1) are not checked for pixel data.
    if (c.type != 1) {
      EXPECT_EQ(c.hasImage, s->GetPixelData(s.get()) != nullptr) << c.name;
    }
    EXPECT_EQ(c.rect, s->GetRect()) << c.name;
    EXPECT_EQ(c.z, s->GetZ()) << c.name;
    EXPECT_EQ(c.alpha, s->GetAlpha()) << c.name;
    // A sprite loaded from any of these files, even one that failed to parse, ends up on the
    // screen layer.
    EXPECT_EQ(Layer(), s->GetParent()) << c.name;
    EXPECT_EQ(myDir.File("sprite.xml"), s->GetName()) << c.name;
  }
}

// A sprite made from a file keeps what it covers and puts it back when it
// moves, as a sprite made in code does: after the move its old place shows
// the background again and the new one the picture.
TEST_F(SpriteFileTest, ASpriteReadFromAFileRestoresItsBackgroundWhenItMoves) {
  const std::string pic = myDir.File("pic.bmp");
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"plain sprite", "<s type=\"sprite_base\"><ImageFilename>" + pic + "</ImageFilename><ImageRect x=\"5\" y=\"6\" w=\"6\" h=\"4\"></ImageRect></s>"},
      {"animated sprite", "<s type=\"sprite_animated\"><ImageFilename>" + pic +
                              "</ImageFilename><ImageRect x=\"5\" y=\"6\" w=\"6\" h=\"4\"></ImageRect>"
                              "<Animation name=\"a\"><Frame type=\"frame_rect\"><Rect x=\"0\" y=\"0\" w=\"6\" h=\"4\"></Rect>"
                              "<FrameLength>100</FrameLength></Frame></Animation></s>"},
  };
  const CColor blue(0, 0, 200, 255);
  // Returns "" when the 6 x 4 area at (left, top) is all the picture's blue, otherwise the first
  // pixel that differs, so a failure names the spot.
  auto picture = [&](int left, int top) {
    for (int y = top; y < top + 4; ++y)
      for (int x = left; x < left + 6; ++x)
        if (!SameColour(blue, At(x, y))) return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Describe(At(x, y));
    return std::string();
  };
  // The same check against the fixture's background, which holds magenta, so a restore that skips
  // key-coloured pixels shows here.
  auto background = [&](int left, int top) {
    for (int y = top; y < top + 4; ++y)
      for (int x = left; x < left + 6; ++x)
        if (!SameColour(BackgroundAt(x, y), At(x, y))) return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Describe(At(x, y));
    return std::string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CSprite> s(Load(c.content));
    ASSERT_NE(nullptr, s);
    Frame();
    EXPECT_EQ("", picture(5, 6));
    s->MoveTo(30, 20);
    Frame();
    EXPECT_EQ("", background(5, 6));
    EXPECT_EQ("", picture(30, 20));
    // The old place spans x 30..35, y 20..23 and the new one x 33..38, y 22..25. (30, 20) lies
    // only in the old place, so it must show the background again.
    s->MoveTo(33, 22);  // overlapping its last place
    Frame();
    EXPECT_EQ("", picture(33, 22));
    EXPECT_TRUE(SameColour(BackgroundAt(30, 20), At(30, 20))) << Describe(At(30, 20));
    // Deleting the sprite must also put back what its last place covered.
    s.reset();
    Frame();
    EXPECT_EQ("", background(33, 22)) << "and when it goes";
  }
}

// The screen layer is a singleton, so a file asking for one gets a new empty plain sprite instead.
// Its Z of 3 is not read and stays 100.
TEST_F(SpriteFileTest, ScreenLayerTypeGivesAnEmptyPlainSpriteWithAWarning) {
  CLogLines log;
  std::unique_ptr<CSprite> s(Load("<s type=\"sprite_screenlayer\"><Z>3</Z></s>"));
  EXPECT_NE(static_cast<CSprite*>(Layer()), s.get());
  EXPECT_EQ(0, s->GetType());
  EXPECT_TRUE(s->IsEmpty());
  EXPECT_EQ(100, s->GetZ());
  EXPECT_TRUE(log.Has("screen layer", CLogger::LEVEL_WARNING));
}

TEST_F(SpriteFileTest, PicturesAndNamesThatAreNotSpriteFiles) {
  std::unique_ptr<CSprite> s(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("pic.bmp")));
  EXPECT_EQ(0, s->GetType());
  EXPECT_EQ(CRect(0, 0, 6, 4), s->GetRect());
  EXPECT_EQ(Layer(), s->GetParent());
  EXPECT_EQ(myDir.File("pic.bmp"), s->GetName());
  Frame();
  // (5, 3) is the bottom-right pixel of the 6 x 4 picture placed at (0, 0).
  EXPECT_COLOUR(CColor(0, 0, 200, 255), At(5, 3));

  // Upper-case XML is a picture name, so the sprite file is not read.
  WriteFile(myDir.File("upper.XML"), "<s><Z>5</Z></s>");
  // The extension test is case-sensitive, so this file is not read as XML and its Z of 5 never
  // applies.
  std::unique_ptr<CSprite> upper(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("upper.XML")));
  EXPECT_EQ(100, upper->GetZ());
  // A sprite file that does not exist still gives a sprite, an empty plain one, not nullptr.
  std::unique_ptr<CSprite> missing(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("none.xml")));
  EXPECT_EQ(0, missing->GetType());
  EXPECT_TRUE(missing->IsEmpty());
}

// A scroll rectangle with zero width and height counts as absent, so none is set.
TEST_F(SpriteFileTest, ScrollRectangleIsReadOnlyWhenNotEmpty) {
  std::unique_ptr<CSprite> none(Load("<s><ScrollRect x=\"1\" y=\"1\" w=\"0\" h=\"0\"></ScrollRect></s>"));
  EXPECT_FALSE(none->HasScrollRect());
  std::unique_ptr<CSprite> some(Load("<s><ScrollRect x=\"1\" y=\"2\" w=\"3\" h=\"4\"></ScrollRect></s>"));
  EXPECT_EQ(CRect(1, 2, 3, 4), some->GetScrollRect());
}

// A saved sprite reloads with its position, Z, alpha, scroll rectangle and picture file. Its
// rectangle combines the position (5, 6) with the picture's size 6 x 4.
TEST_F(SpriteFileTest, WrittenSpriteReadsBackTheSame) {
  std::unique_ptr<CSprite> s(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("pic.bmp")));
  s->MoveTo(5, 6);
  s->SetZ(12);
  s->SetAlpha(90);
  s->SetScrollRect(CRect(0, 0, 30, 30));
  XmlSave(*s, myDir.File("out.xml"), "sprite");
  std::string text = ReadFile(myDir.File("out.xml"));
  EXPECT_NE(std::string::npos, text.find("type=\"sprite_base\"")) << text;
  std::unique_ptr<CSprite> back(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("out.xml")));
  EXPECT_EQ(CRect(5, 6, 6, 4), back->GetRect());
  EXPECT_EQ(12, back->GetZ());
  EXPECT_EQ(90, back->GetAlpha());
  EXPECT_EQ(CRect(0, 0, 30, 30), back->GetScrollRect());
  EXPECT_EQ(myDir.File("pic.bmp"), back->GetBaseImage()->GetFileName());
}

// This test has no fixture, so it deletes the screen layer itself. CreateSprite(2) hands back the
// singleton rather than a new sprite, which is why that result is not put in a unique_ptr.
TEST(SpriteFactory, TypeNamesAndNumbers) {
  CSpriteFactory* f = CSpriteFactory::GetSingletonPtr();
  const char* names[] = {"sprite_base", "sprite_layer", "sprite_screenlayer", "sprite_text", "sprite_animated"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(names[i], f->GetSpriteTypeName(i));
    EXPECT_EQ(i, f->GetSpriteTypeNumber(names[i]));
  }
  // Numbers outside 0..4 have no name. Name lookup is exact, so "Sprite_Text" falls back to 0, the
  // plain sprite.
  EXPECT_EQ("", f->GetSpriteTypeName(5));
  EXPECT_EQ("", f->GetSpriteTypeName(-1));
  EXPECT_EQ(0, f->GetSpriteTypeNumber("Sprite_Text"));
  EXPECT_EQ(nullptr, f->CreateSprite(5));
  EXPECT_EQ(nullptr, f->CreateSprite(-1));
  EXPECT_EQ(CScreenLayer::GetSingletonPtr(), f->CreateSprite(2));
  std::unique_ptr<CSprite> text(f->CreateSprite(3));
  EXPECT_EQ(3, text->GetType());
  CScreenLayer::Delete();
}

}  // namespace
