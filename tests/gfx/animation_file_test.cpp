/*
 * Loads animated-sprite XML files through the sprite factory and checks what survives loading. A
 * table of file texts, each with the results it should give, runs through one test. A second test
 * looks at the rects, lengths and sound names in the good file, and a third writes a sprite with
 * XmlSerialize and XmlWriteTree and loads it back. Each test first writes a 64 x 16 sheet into a
 * temporary directory, because every file names sheet.bmp.
 */
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "gfx/animation_fixture.h"
#include "support/tempdir.h"
#include "support/textencoding.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cframerect.h"
#include "vorn/gfx/cframesound.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {
namespace {

using testing::AnimationTest;
using testing::CLogLines;
using testing::CTempDir;
using testing::SheetFrame;
using testing::Updater;
using testing::WithCrLf;
using testing::WriteFile;

// Elements with attributes are closed by an end tag: the engine's reader
// does not take "/>" right after a quoted value as an empty element.

const char* const theRect0 = "<Frame type=\"frame_rect\"><Rect x=\"0\" y=\"0\" w=\"16\" h=\"16\"></Rect>"
                             "<FrameLength>100</FrameLength></Frame>";
// This is the second cell of the sheet, with length 120. It is the frame read back as
// SheetFrame(1) in GoodFileReadsRectsLengthsAndSounds.
const char* const theRect1 = "<Frame type=\"frame_rect\"><Rect x=\"16\" y=\"0\" w=\"16\" h=\"16\"></Rect>"
                             "<FrameLength>120</FrameLength></Frame>";

// The ImageRect of 5,6 64x16 set here is what every good case checks with GetRect.
std::string SpriteFile(const std::string& body) {
  return "<sprite type=\"sprite_animated\">\n<ImageFilename>sheet.bmp</ImageFilename>\n"
         "<ImageRect x=\"5\" y=\"6\" w=\"64\" h=\"16\"></Rect>\n<Z>50</Z>\n<Alpha>255</Alpha>\n" +
         body + "</sprite>\n";
}

void WriteSheet(const std::string& name) {
  // A 32-bit software surface of 64 x 16 with red, green and blue masks and no alpha mask, saved
  // as the BMP that the sprite files name.
  SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 16, 32, 0xff0000, 0xff00, 0xff, 0);
  ASSERT_NE(nullptr, sheet);
  ASSERT_EQ(0, SDL_SaveBMP(sheet, name.c_str()));
  SDL_FreeSurface(sheet);
}

// What a loaded file should give.
struct Expected {
  // A negative value marks a broken file. For that case the only checks are that it loads and that
  // nothing is left playing.
  int type;
  int animations;
  std::string current;
  std::vector<int> frameTypes;  // of the current animation, or of the first without one
  // Whether the updater counts the sprite as playing once it is loaded.
  bool registered;
  bool loop;  // of the first animation
  float multiplier;
};

struct FileCase {
  const char* what;
  std::string text;
  Expected expected;
};

// The file asks for frame 2, yet every case expects GetCurrentFrame to be 0 after loading. idle
// comes first and has loop="0", so the first animation does not loop.
const std::string theGood = SpriteFile(
    "<CurrentAnimation>walk</CurrentAnimation>\n<CurrentFrame>2</CurrentFrame>\n"
    "<MiniumUpdateTime>100</MiniumUpdateTime>\n<Play>1</Play>\n<TimeMultiply>1</TimeMultiply>\n"
    "<Animation name=\"idle\" loop=\"0\">" + std::string(theRect0) + "</Animation>\n"
    "<Animation name=\"walk\" loop=\"1\">" + theRect0 + theRect1 + theRect0 +
    "<Frame type=\"frame_sound\" sound_file=\"step.wav\"></Frame></Animation>\n");

// Worked example from the typed-frame case: of its three frames, the one without a type is
// dropped, frame_blob is read as a rect (0) and frame_sound as a sound (1), which gives {0, 1}.
// Play 1 without a current animation leaves the sprite unregistered, while an unknown current name
// leaves the name empty yet registered.
std::vector<FileCase> FileCases() {
  return {
      {"good", theGood, {4, 2, "walk", {0, 0, 0, 1}, true, false, 1.0f}},
      {"good with CRLF", WithCrLf(theGood), {4, 2, "walk", {0, 0, 0, 1}, true, false, 1.0f}},
      {"no current animation, Play 1",
       SpriteFile("<Play>1</Play><Animation name=\"a\">" + std::string(theRect0) + "</Animation>"),
       {4, 1, "", {0}, false, true, 1.0f}},
      {"frame without type skipped, unknown type is a rect",
       SpriteFile("<CurrentAnimation>a</CurrentAnimation><Animation name=\"a\" loop=\"0\">"
                  "<Frame><FrameLength>5</FrameLength></Frame>"
                  "<Frame type=\"frame_blob\"></Frame><Frame type=\"frame_sound\"></Frame></Animation>"),
       {4, 1, "a", {0, 1}, true, false, 1.0f}},
      {"current animation without frames",
       SpriteFile("<CurrentAnimation>empty</CurrentAnimation><Animation name=\"empty\"></Animation>"),
       {4, 1, "empty", {}, true, true, 1.0f}},
      {"booleans other than 1 and 0 are not read",
       SpriteFile("<Play>true</Play><Animation name=\"a\" loop=\"false\">" + std::string(theRect0) +
                  "</Animation>"),
       {4, 1, "", {0}, false, true, 1.0f}},
      {"time multiplier of 0 refused",
       SpriteFile("<CurrentAnimation>a</CurrentAnimation><TimeMultiply>0</TimeMultiply>"
                  "<Animation name=\"a\">" + std::string(theRect0) + "</Animation>"),
       {4, 1, "a", {0}, true, true, 1.0f}},
      {"time multiplier of 0.5",
       SpriteFile("<TimeMultiply>0.5</TimeMultiply><Animation name=\"a\">" + std::string(theRect0) +
                  "</Animation>"),
       {4, 1, "", {0}, false, true, 0.5f}},
      {"unknown current animation",
       SpriteFile("<CurrentAnimation>nope</CurrentAnimation><Animation name=\"a\">" +
                  std::string(theRect0) + "</Animation>"),
       {4, 1, "", {0}, true, true, 1.0f}},
      {"animation element cut short",
       "<sprite type=\"sprite_animated\"><Animation name=\"a\"><Frame type=\"frame_rect\"><Rect x=",
       {-1, 0, "", {}, false, true, 1.0f}},
  };
}

TEST_F(AnimationTest, AnimatedSpriteFiles) {
  CTempDir dir;
  WriteSheet("sheet.bmp");
  // One temporary directory and one sheet serve every case. anim.xml is overwritten each time
  // round.
  for (const FileCase& c : FileCases()) {
    WriteFile("anim.xml", c.text);
    CSprite* sprite = CSpriteFactory::GetSingletonPtr()->LoadSprite("anim.xml");
    // Even the file that is cut short has to give a sprite object.
    ASSERT_NE(nullptr, sprite) << c.what;
    const Expected& e = c.expected;
    if (e.type < 0) {
      // whatever survives of a broken file loads without crashing and plays nothing
      EXPECT_EQ(0, Updater()->GetPlayingCount()) << c.what;
      delete sprite;
      continue;
    }
    ASSERT_EQ(e.type, sprite->GetType()) << c.what;
    // The cast relies on the type checked just above.
    CAnimatedSprite* animated = static_cast<CAnimatedSprite*>(sprite);
    EXPECT_EQ(CRect(5, 6, 64, 16), animated->GetRect()) << c.what;
    ASSERT_EQ(e.animations, animated->GetAnimationCount()) << c.what;
    EXPECT_EQ(e.current, animated->GetCurrentAnimationName()) << c.what;
    EXPECT_EQ(e.registered, Updater()->IsPlaying(animated)) << c.what;
    EXPECT_EQ(0, animated->GetCurrentFrame()) << c.what;
    EXPECT_EQ(e.multiplier, animated->GetTimeMultiplier()) << c.what;
    const CAnimation* first = animated->GetAnimation(0);
    EXPECT_EQ(e.loop, first->IsLooping()) << c.what;
    // When no animation has the expected name, as when current is "", the frame types come from
    // the first animation.
    const CAnimation* shown = first;
    for (int i = 0; i < animated->GetAnimationCount(); ++i)
      if (animated->GetAnimation(i)->GetName() == e.current) shown = animated->GetAnimation(i);
    std::vector<int> types;
    for (int i = 0; i < shown->GetFrameCount(); ++i) types.push_back(shown->GetFrame(i)->GetType());
    EXPECT_EQ(e.frameTypes, types) << c.what;
    // a few frames of play must not trip over anything the file held
    for (types::ticks t = 1000; t < 1600; t += 50) Updater()->Update(t);
    delete sprite;
  }
}

TEST_F(AnimationTest, GoodFileReadsRectsLengthsAndSounds) {
  CTempDir dir;
  WriteSheet("sheet.bmp");
  WriteFile("anim.xml", WithCrLf(theGood));
  CSprite* sprite = CSpriteFactory::GetSingletonPtr()->LoadSprite("anim.xml");
  ASSERT_EQ(CAnimatedSprite::TYPE, sprite->GetType());
  // Index 1 is walk, because idle comes first in the file.
  const CAnimation* walk = static_cast<CAnimatedSprite*>(sprite)->GetAnimation(1);
  ASSERT_EQ(4, walk->GetFrameCount());
  const CFrameRect* second = static_cast<const CFrameRect*>(walk->GetFrame(1));
  EXPECT_EQ(SheetFrame(1), second->GetRect());
  EXPECT_EQ(120u, second->GetLength());
  EXPECT_EQ("step.wav", static_cast<const CFrameSound*>(walk->GetFrame(3))->GetSoundFile());
  // The sprite takes the name of the file it was loaded from.
  EXPECT_EQ("anim.xml", sprite->GetName());
  delete sprite;
}

TEST_F(AnimationTest, SavedSpriteLoadsBackTheSame) {
  CTempDir dir;
  WriteSheet("sheet.bmp");
  CAnimatedSprite original(Gfx::LoadImage("sheet.bmp", COLOR_KEY));
  CAnimation* walk = new CAnimation("walk", false);
  walk->AddFrame(new CFrameRect(80, SheetFrame(2)));
  CFrameSound* sound = new CFrameSound;
  sound->SetSoundFile("data/sfx/meow.wav");
  // This rect frame wraps the sound frame, and the reload has to keep that wrapping.
  walk->AddFrame(new CFrameRect(sound, 30, SheetFrame(1)));
  walk->AddFrame(new CFrameSound);
  original.AddAnimation(new CAnimation("idle"));
  original.AddAnimation(walk);
  original.PlayAnimation("walk");
  // The slowdown of 2.0 is saved and read back as a time multiplier of 0.5 (1 / 2.0).
  original.SetSlowdown(2.0f);
  original.Pause();

  // The tree belongs to the caller and is deleted once it has been written.
  CXmlNode* tree = XmlSerialize(original, "sprite");
  ASSERT_TRUE(XmlWriteTree(tree, "saved.xml"));
  delete tree;
  CSprite* loaded = CSpriteFactory::GetSingletonPtr()->LoadSprite("saved.xml");
  ASSERT_EQ(CAnimatedSprite::TYPE, loaded->GetType());
  CAnimatedSprite* copy = static_cast<CAnimatedSprite*>(loaded);
  EXPECT_EQ("walk", copy->GetCurrentAnimationName());
  EXPECT_EQ(0.5f, copy->GetTimeMultiplier());
  EXPECT_TRUE(copy->IsPlaying()) << "a current animation is played whatever Play said";
  ASSERT_EQ(2, copy->GetAnimationCount());
  EXPECT_EQ("idle", copy->GetAnimation(0)->GetName());
  // idle was made without a loop flag and reads back as looping. walk was made with false and
  // stays that way.
  EXPECT_TRUE(copy->GetAnimation(0)->IsLooping());
  const CAnimation* read = copy->GetAnimation(1);
  EXPECT_FALSE(read->IsLooping());
  ASSERT_EQ(3, read->GetFrameCount());
  const CFrameRect* first = static_cast<const CFrameRect*>(read->GetFrame(0));
  EXPECT_EQ(SheetFrame(2), first->GetRect());
  EXPECT_EQ(80u, first->GetLength());
  EXPECT_EQ(nullptr, first->GetWrapped());
  const CFrameRect* wrapping = static_cast<const CFrameRect*>(read->GetFrame(1));
  EXPECT_EQ(SheetFrame(1), wrapping->GetRect());
  ASSERT_NE(nullptr, wrapping->GetWrapped());
  ASSERT_EQ(IAnimationFrame::TYPE_SOUND, wrapping->GetWrapped()->GetType());
  EXPECT_EQ("data/sfx/meow.wav", static_cast<const CFrameSound*>(wrapping->GetWrapped())->GetSoundFile());
  EXPECT_EQ(IAnimationFrame::TYPE_SOUND, read->GetFrame(2)->GetType());
  delete loaded;
}

}  // namespace
}  // namespace vorn
