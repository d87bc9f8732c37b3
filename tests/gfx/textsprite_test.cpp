/*
 * Tests of text sprites. Their canvas must match what the built-in font draws by itself, edits
 * must mark the sprite only when the text changes, and a backdrop must sit under the text without
 * keeping earlier text. The file tests load text sprites through the sprite factory: any FontFile
 * gives the built-in font, and a backdrop file that cannot be opened yields one error line.
 * BuiltInFont, Expected and CountDifferences build the reference canvases and compare them pixel
 * by pixel. The screen fixture supplies the layer that Frame() updates.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spritefixture.h"
#include "support/tempdir.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

// The loader fills the font with the system font when it is built, and it goes out of scope once
// that is done. The caller receives the new font; Expected owns its copy through a unique_ptr.
CFont* BuiltInFont() {
  CFont* font = new CFont;
  CSystemFontLoader loader(font, "");
  return font;
}

// Differences between two images of the same size.
int CountDifferences(IPixel* a, IPixel* b) {
  // Walks a's size only, so b must be at least as large as a.
  int bad = 0;
  for (int y = 0; y < a->GetHeight(); ++y)
    for (int x = 0; x < a->GetWidth(); ++x)
      if (!SameColour(a->GetPixel(x, y), b->GetPixel(x, y))) ++bad;
  return bad;
}

// A canvas with the text drawn once by the font itself.
IPixel* Expected(const std::string& text, int w, int h) {
  // The font draws into the whole w x h rectangle starting at (0, 0), the same layout the sprite
  // uses by default, so a correct canvas matches this image pixel for pixel.
  IPixel* canvas = Gfx::NewBuffer(w, h);
  std::unique_ptr<CFont> font(BuiltInFont());
  font->Draw(canvas, text, CRect(0, 0, w, h), CVector2<int>(0, 0));
  return canvas;
}

class TextSpriteTest : public CScreenFixture {};

TEST_F(TextSpriteTest, RendersTheTextWithTheFontOntoItsCanvas) {
  CTextSprite sprite(BuiltInFont(), 40, 16);
  sprite.SetText("Hi!");
  CImage expected(Expected("Hi!", 40, 16));
  EXPECT_EQ(0, CountDifferences(expected.get(), sprite.GetPixelData(&sprite)));
  // A blank canvas must differ from the expected one, or the zero above would prove nothing.
  EXPECT_GT(CountDifferences(expected.get(), CImage(Gfx::NewBuffer(40, 16)).get()), 0);
}

TEST_F(TextSpriteTest, EditsThatChangeNothingDoNotMarkTheSprite) {
  struct Case {
    const char* name;
    void (*edit)(CTextSprite&);
    const char* text;
    bool dirty;
  };
  // Starting from "abc": an insert at position 3 appends. Position 4, or -1 cast to unsigned (a
  // huge value), lies past the length and changes nothing. Erase(1, 10) is cut to the end and
  // leaves "a", and an edit that keeps the text leaves the sprite unmarked.
  const Case cases[] = {
      {"same text", [](CTextSprite& s) { s.SetText("abc"); }, "abc", false},
      {"new text", [](CTextSprite& s) { s.SetText("xy"); }, "xy", true},
      {"insert at the length appends", [](CTextSprite& s) { s.Insert(3, "d"); }, "abcd", true},
      {"insert past the length", [](CTextSprite& s) { s.Insert(4, "d"); }, "abc", false},
      {"insert at a negative position", [](CTextSprite& s) { s.Insert(static_cast<unsigned>(-1), "d"); }, "abc",
       false},
      {"insert of nothing", [](CTextSprite& s) { s.Insert(0, ""); }, "abc", false},
      {"insert in the middle", [](CTextSprite& s) { s.Insert(1, "XY"); }, "aXYbc", true},
      {"erase nothing", [](CTextSprite& s) { s.Erase(0, 0); }, "abc", false},
      {"erase past the end", [](CTextSprite& s) { s.Erase(4, 1); }, "abc", false},
      {"erase more than there is", [](CTextSprite& s) { s.Erase(1, 10); }, "a", true},
      {"erase last", [](CTextSprite& s) { s.EraseLast(); }, "ab", true},
      {"append nothing", [](CTextSprite& s) { s.Append(""); }, "abc", false},
      {"append", [](CTextSprite& s) { s.Append("!"); }, "abc!", true},
  };
  for (const Case& c : cases) {
    // Each case starts from a new sprite on the layer. The frame drawn before the edit clears its
    // registration, so any mark seen afterwards comes from the edit alone.
    CTextSprite* s = new CTextSprite(BuiltInFont(), 60, 16);
    s->SetText("abc");
    s->SetParent(Layer());
    Frame();
    ASSERT_FALSE(s->IsDirtyRegistered()) << c.name;
    c.edit(*s);
    EXPECT_EQ(c.text, s->GetText()) << c.name;
    // Length() must agree with the size of the text in bytes.
    EXPECT_EQ(static_cast<int>(std::string(c.text).size()), s->Length()) << c.name;
    EXPECT_EQ(c.dirty, s->IsDirtyRegistered()) << c.name;
    delete s;
  }
  CTextSprite empty(BuiltInFont(), 10, 10);
  // EraseLast on empty text leaves it empty.
  empty.EraseLast();
  EXPECT_EQ("", empty.GetText());
}

// A font rectangle equal to the whole sprite, (0, 0, 100, 20), grows with a resize to (0, 0, 150,
// 30). An inset one is left as it was set.
TEST_F(TextSpriteTest, ResizeCarriesAFontRectangleAsLargeAsTheSprite) {
  CTextSprite full(BuiltInFont(), 100, 20);
  full.Resize(150, 30);
  EXPECT_EQ(CRect(0, 0, 150, 30), full.FontRect);
  EXPECT_EQ(CRect(0, 0, 150, 30), full.GetRect());
  CTextSprite inset(BuiltInFont(), 100, 20);
  inset.FontRect = CRect(2, 2, 96, 16);
  inset.Resize(150, 30);
  EXPECT_EQ(CRect(2, 2, 96, 16), inset.FontRect);
}

// The backdrop is translucent (alpha 100). Drawing "i" over the remains of "WWW" would blend
// differently from drawing it once, so the canvas must be rebuilt from the backdrop on each
// change.
TEST_F(TextSpriteTest, ATranslucentBackdropLeavesNoGhostOfTheTextBefore) {
  IPixel* backdrop = Gfx::NewBuffer(40, 16);
  Fill(backdrop, CColor(0, 0, 200, 100));
  CTextSprite sprite(BuiltInFont(), 40, 16, new CSprite(backdrop));
  sprite.SetText("WWW");
  sprite.SetText("i");

  IPixel* fresh = Gfx::NewBuffer(40, 16);
  Fill(fresh, CColor(0, 0, 200, 100));
  CTextSprite once(BuiltInFont(), 40, 16, new CSprite(fresh));
  once.SetText("i");
  EXPECT_EQ(0, CountDifferences(once.GetPixelData(&once), sprite.GetPixelData(&sprite)));
}

// With no font the text is still kept, but the sprite counts as empty and Draw reports that
// nothing was drawn.
TEST_F(TextSpriteTest, WithoutAFontItIsEmptyAndDrawsNothing) {
  CTextSprite sprite;
  EXPECT_TRUE(sprite.IsEmpty());
  sprite.SetText("x");
  EXPECT_EQ("x", sprite.GetText());
  EXPECT_FALSE(sprite.Draw(Layer()->GetTarget()));
  EXPECT_EQ(CSprite::TYPE_TEXT, sprite.GetType());
}

class TextSpriteFileTest : public TextSpriteTest {
 protected:
  // Always writes text.xml in the temporary directory and loads it by its full path.
  CSprite* Load(const std::string& content) {
    WriteFile(myDir.File("text.xml"), content);
    return CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("text.xml"));
  }
  CTempDir myDir;
};

TEST_F(TextSpriteFileTest, AnyFontFileGivesTheBuiltInFontAndNoneGivesNothing) {
  std::unique_ptr<CSprite> with(Load(
      "<t type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"40\" h=\"16\"></ImageRect><Alpha>50</Alpha>"
      "<Text>Hi!</Text><FontFile>whatever.ogf</FontFile></t>"));
  CTextSprite* text = dynamic_cast<CTextSprite*>(with.get());
  ASSERT_NE(nullptr, text);
  ASSERT_NE(nullptr, text->GetFont());
  EXPECT_EQ(50, text->GetAlpha());
  CImage expected(Expected("Hi!", 40, 16));
  // Shown at full alpha: the canvas replaces the faded copy.
  EXPECT_EQ(0, CountDifferences(expected.get(), text->GetPixelData(text)));

  // Without a FontFile element the sprite has no font, so it is empty.
  std::unique_ptr<CSprite> without(
      Load("<t type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"40\" h=\"16\"></ImageRect><Text>Hi!</Text></t>"));
  EXPECT_TRUE(without->IsEmpty());
}

// FontStartPosition, the rectangle, the text and the drawn canvas all survive a save and a reload.
TEST_F(TextSpriteFileTest, SavedWithTheBuiltInFontItReloadsWithIt) {
  CTextSprite original(BuiltInFont(), 40, 16);
  original.FontStartPosition = CVector2<int>(2, 1);
  original.SetText("ok");
  XmlSave(original, myDir.File("saved.xml"), "TextSprite");
  std::unique_ptr<CSprite> back(CSpriteFactory::GetSingletonPtr()->LoadSprite(myDir.File("saved.xml")));
  CTextSprite* text = dynamic_cast<CTextSprite*>(back.get());
  ASSERT_NE(nullptr, text);
  ASSERT_NE(nullptr, text->GetFont());
  EXPECT_EQ("ok", text->GetText());
  EXPECT_EQ(CVector2<int>(2, 1), text->FontStartPosition);
  EXPECT_EQ(CRect(0, 0, 40, 16), text->GetRect());
  EXPECT_EQ(0, CountDifferences(original.GetPixelData(&original), text->GetPixelData(text)));
}

TEST_F(TextSpriteFileTest, ABackdropFromAFileIsDrawnUnderTheTextOnly) {
  // The 8 x 8 green picture is saved as back.bmp for the sprite file to name.
  IPixel* picture = Gfx::NewBuffer(8, 8, COLOR_KEY);
  Fill(picture, CColor(0, 150, 0, 255));
  ASSERT_TRUE(picture->SaveToFile(myDir.File("back.bmp")));
  Gfx::FreeImage(picture);
  std::unique_ptr<CSprite> s(
      Load("<t type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"20\" h=\"10\"></ImageRect>"
           "<BackdropFile>" + myDir.File("back.bmp") + "</BackdropFile><FontFile>x</FontFile></t>"));
  CTextSprite* text = dynamic_cast<CTextSprite*>(s.get());
  ASSERT_NE(nullptr, text);
  ASSERT_NE(nullptr, text->GetBackdrop());
  // The backdrop has no parent, so only the text sprite is a child of the layer.
  EXPECT_EQ(nullptr, text->GetBackdrop()->GetParent());
  ASSERT_EQ(1u, Layer()->GetChildren().size());
  EXPECT_EQ(s.get(), Layer()->GetChildren().front());
  EXPECT_EQ(CRect(0, 0, 20, 10), text->GetBackdrop()->GetRect());
  // (19, 9) is the bottom-right pixel of the 20 x 10 canvas, beyond the backdrop picture's own 8 x
  // 8 size.
  EXPECT_COLOUR(CColor(0, 150, 0, 255), text->GetPixelData(text)->GetPixel(19, 9));
}

// A backdrop that cannot be opened is named in one error line, and the
// text sprite goes on without one; a FIFO is not waited on.
TEST_F(TextSpriteFileTest, ABackdropThatCannotBeOpenedIsNamedInOneErrorLine) {
  // loop1.xml and loop2.xml point at each other, so opening either fails with too many levels of
  // links.
  ASSERT_EQ(0, mkfifo(myDir.File("fifo.xml").c_str(), 0644));
  ASSERT_EQ(0, symlink(myDir.File("loop2.xml").c_str(), myDir.File("loop1.xml").c_str()));
  ASSERT_EQ(0, symlink(myDir.File("loop1.xml").c_str(), myDir.File("loop2.xml").c_str()));
  struct Case {
    const char* file;
    const char* reason;
  };
  // The missing and looping files give the system's error text. The FIFO is refused as not a
  // regular file instead of being opened, which could wait for a writer.
  const Case cases[] = {{"missing.xml", "No such file or directory"},
                        {"missing.bmp", "No such file or directory"},
                        {"fifo.xml", "it is not a regular file"},
                        {"loop1.xml", "Too many levels of symbolic links"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CLogLines log;
    std::unique_ptr<CSprite> s(Load("<t type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"20\" h=\"10\"></ImageRect>"
                                    "<BackdropFile>" + myDir.File(c.file) + "</BackdropFile></t>"));
    CTextSprite* text = dynamic_cast<CTextSprite*>(s.get());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(nullptr, text->GetBackdrop());
    EXPECT_EQ(1, log.CountOf("CTextSprite::Serialize - the backdrop " + myDir.File(c.file) + " cannot be opened: " +
                                 c.reason,
                             CLogger::LEVEL_ERROR));
    // The error line must be the only log line written for the case.
    EXPECT_EQ(1u, log.Count());
  }
}

// SDL keeps a row's bytes in 16 bits: a canvas of 16384 pixels at 4 bytes
// cannot be made, and says so with the limit.
TEST_F(TextSpriteTest, ACanvasWiderThanSdlsRowsIsRefusedWithTheLimit) {
  // Builds the sprite once without a backdrop argument and once with an explicit nullptr backdrop.
  // Both must refuse the canvas the same way.
  for (int backdrop = 0; backdrop < 2; ++backdrop) {
    SCOPED_TRACE(backdrop);
    CLogLines log;
    // 16384 pixels of 4 bytes make 65536 bytes a row, one over the 65535 that a 16-bit row length
    // holds.
    std::unique_ptr<CTextSprite> sprite(backdrop ? new CTextSprite(BuiltInFont(), 16384, 8, nullptr)
                                                 : new CTextSprite(BuiltInFont(), 16384, 8));
    sprite->SetText("wide");
    // Either no pixel data or a null buffer is accepted as the refused canvas.
    EXPECT_TRUE(sprite->GetPixelData(sprite.get()) == nullptr || sprite->GetPixelData(sprite.get())->IsNullBuffer());
    EXPECT_EQ(1, log.CountOf("CGfxFactorySDL - no canvas of 16384 x 8 pixels: 16384 pixels wide is more than SDL's "
                             "surfaces hold (16383 pixels of 4 bytes, rows of at most 65535 bytes)",
                             CLogger::LEVEL_WARNING));
    EXPECT_EQ(1u, log.Count());
  }
}

}  // namespace
