// Sprite files that name themselves or hold too much: cycles of files, long
// chains of files, frames wrapped deep inside frames and very many frames
// end in one error line naming the file, and the program goes on.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "spritefixture.h"
#include "support/tempdir.h"
#include "support/xmltext.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cframefactory.h"
#include "vorn/gfx/cframerect.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/cspritefilereading.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

// The warning and error lines written while it exists.
class CProblems : public ILogListener {
 public:
  CProblems() { GetLogger()->AddListener(this); }
  ~CProblems() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override {
    if (level >= CLogger::LEVEL_WARNING) lines.push_back(line.substr(0, line.size() - 1));
  }
  std::vector<std::string> lines;
};

// A text sprite file whose backdrop is the named file.
std::string TextSpriteNaming(const std::string& backdrop) {
  return "<t type=\"sprite_text\"><ImageRect w=\"8\" h=\"4\"></ImageRect><BackdropFile>" + backdrop +
         "</BackdropFile><FontFile>x</FontFile></t>\n";
}

const char* const PLAIN_SPRITE = "<s type=\"sprite_base\"><Z>5</Z></s>\n";

// How many text sprites stand in the chain of backdrops from `sprite` on.
int TextSpritesInChain(const CSprite* sprite) {
  int count = 0;
  while (const CTextSprite* text = dynamic_cast<const CTextSprite*>(sprite)) {
    ++count;
    sprite = text->GetBackdrop();
  }
  return count;
}

class SpriteFileLimitsTest : public CScreenFixture {
 protected:
  CSprite* Load(const std::string& name) { return CSpriteFactory::GetSingletonPtr()->LoadSprite(name); }
  CTempDir myDir;
};

TEST_F(SpriteFileLimitsTest, FilesThatNameThemselvesAreReadOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    int textSprites;    // the chain of backdrops that loads
    std::string error;  // the one error line, "" for none
  };
  const std::string cycle = " is already being read: it names itself, directly or through other sprite files";
  const Case cases[] = {
      {"names itself", {{"a.xml", TextSpriteNaming("a.xml")}}, 1,
       "CSpriteFactory::LoadSprite() - a.xml" + cycle},
      {"names itself by another spelling", {{"a.xml", TextSpriteNaming("./a.xml")}}, 1,
       "CSpriteFactory::LoadSprite() - ./a.xml" + cycle},
      {"two name each other", {{"a.xml", TextSpriteNaming("b.xml")}, {"b.xml", TextSpriteNaming("a.xml")}}, 2,
       "CSpriteFactory::LoadSprite() - a.xml" + cycle},
      {"a chain back to its second file",
       {{"a.xml", TextSpriteNaming("b.xml")}, {"b.xml", TextSpriteNaming("c.xml")}, {"c.xml", TextSpriteNaming("b.xml")}},
       3, "CSpriteFactory::LoadSprite() - b.xml" + cycle},
      {"a chain without a cycle",
       {{"a.xml", TextSpriteNaming("b.xml")}, {"b.xml", TextSpriteNaming("c.xml")}, {"c.xml", PLAIN_SPRITE}}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : c.files) WriteFile(file.first, file.second);
    CProblems problems;
    std::unique_ptr<CSprite> sprite(Load("a.xml"));
    EXPECT_EQ(c.textSprites, TextSpritesInChain(sprite.get()));
    if (c.error.empty()) {
      EXPECT_TRUE(problems.lines.empty());
    } else {
      ASSERT_EQ(1u, problems.lines.size());
      EXPECT_EQ(c.error + "; an empty sprite takes its place", problems.lines[0]);
    }
    EXPECT_EQ(nullptr, CSpriteFileReading::Innermost());
    // Loading again behaves the same: nothing stays marked as being read.
    std::unique_ptr<CSprite> again(Load("a.xml"));
    EXPECT_EQ(c.textSprites, TextSpritesInChain(again.get()));
  }
}

TEST_F(SpriteFileLimitsTest, ChainsOfFilesEndAtTheirDepthLimit) {
  const int max = CSpriteFileReading::MAX_FILE_DEPTH;
  ASSERT_EQ(32, max);
  for (int files : {max, max + 1}) {
    SCOPED_TRACE(files);
    // f1 names f2 and so on; the last one is a plain sprite.
    for (int i = 1; i < files; ++i)
      WriteFile("f" + std::to_string(i) + ".xml", TextSpriteNaming("f" + std::to_string(i + 1) + ".xml"));
    WriteFile("f" + std::to_string(files) + ".xml", PLAIN_SPRITE);
    CProblems problems;
    std::unique_ptr<CSprite> sprite(Load("f1.xml"));
    EXPECT_EQ(files - 1, TextSpritesInChain(sprite.get()));
    const CSprite* last = sprite.get();
    while (const CTextSprite* text = dynamic_cast<const CTextSprite*>(last)) last = text->GetBackdrop();
    ASSERT_NE(nullptr, last);
    if (files == max) {
      EXPECT_TRUE(problems.lines.empty());
      EXPECT_EQ(5, last->GetZ());
    } else {
      ASSERT_EQ(1u, problems.lines.size());
      EXPECT_EQ("CSpriteFactory::LoadSprite() - f33.xml is named through more than 32 sprite files; an empty "
                "sprite takes its place",
                problems.lines[0]);
      EXPECT_EQ(100, last->GetZ());  // not read
    }
  }
}

// An animated sprite file with one animation whose one frame wraps
// `depth - 1` frames inside one another.
std::string NestedFrames(int depth) {
  std::string text = "<s type=\"sprite_animated\"><Animation name=\"a\">";
  text.reserve(text.size() + depth * 60);
  text += "<Frame type=\"frame_rect\"><FrameLength>1</FrameLength>";
  for (int i = 1; i < depth; ++i) text += "<Wrapped type=\"frame_rect\"><FrameLength>1</FrameLength>";
  for (int i = 1; i < depth; ++i) text += "</Wrapped>";
  text += "</Frame></Animation></s>\n";
  return text;
}

int NestingOf(const IAnimationFrame* frame) {
  int depth = 0;
  for (; frame != nullptr; ++depth) {
    const CFrameRect* rect = dynamic_cast<const CFrameRect*>(frame);
    frame = rect != nullptr ? rect->GetWrapped() : nullptr;
  }
  return depth;
}

TEST_F(SpriteFileLimitsTest, FramesWrapInsideFramesDownToTheLimit) {
  const int max = CFrameFactory::MAX_FRAME_NESTING;
  ASSERT_EQ(64, max);
  struct Case {
    const char* name;
    int depth;
    int kept;
  };
  // 50 000 levels used to run the reader out of stack.
  const Case cases[] = {{"just under", max - 1, max - 1}, {"at the limit", max, max},
                        {"just over", max + 1, max}, {"far over", 50000, max}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("deep.xml", NestedFrames(c.depth));
    CProblems problems;
    std::unique_ptr<CSprite> sprite(Load("deep.xml"));
    CAnimatedSprite* animated = dynamic_cast<CAnimatedSprite*>(sprite.get());
    ASSERT_NE(nullptr, animated);
    ASSERT_EQ(1, animated->GetAnimationCount());
    ASSERT_EQ(1, animated->GetAnimation(0)->GetFrameCount());
    EXPECT_EQ(c.kept, NestingOf(animated->GetAnimation(0)->GetFrame(0)));
    if (c.depth <= max) {
      EXPECT_TRUE(problems.lines.empty());
    } else {
      ASSERT_EQ(1u, problems.lines.size());
      EXPECT_EQ("ReadFrameElement - deep.xml wraps frames more than 64 deep; the deeper frames are dropped",
                problems.lines[0]);
    }
  }
}

// Read from a tree rather than a file, the nesting is bounded the same way,
// with one line for each frame at the top.
TEST_F(SpriteFileLimitsTest, NestingIsBoundedOutsideFilesToo) {
  const std::string text = NestedFrames(1000);
  std::unique_ptr<CXmlNode> root = ParseXmlText(text);
  ASSERT_NE(nullptr, root);
  for (int i = 0; i < 2; ++i) {
    CProblems problems;
    CAnimation animation;
    XmlDeserialize(root->GetChild(0), animation);
    ASSERT_EQ(1, animation.GetFrameCount());
    EXPECT_EQ(CFrameFactory::MAX_FRAME_NESTING, NestingOf(animation.GetFrame(0)));
    ASSERT_EQ(1u, problems.lines.size());
    EXPECT_EQ("ReadFrameElement - a sprite wraps frames more than 64 deep; the deeper frames are dropped",
              problems.lines[0]);
  }
}

CXmlNode* NewElement(const std::string& name, const std::string& type = "") {
  CXmlNode* node = new CXmlNode;
  node->SetName(name);
  if (!type.empty()) node->AddAttributeText("type", type);
  return node;
}

// Read while a file is being read, as the sprite factory reads it: the tree
// of an animated sprite with two animations of sound frames, at the limit and
// one frame past it (built directly, the parser is not what is tested here).
TEST_F(SpriteFileLimitsTest, AFileHoldsAtMostItsFrameLimit) {
  const int max = CSpriteFileReading::MAX_FRAMES;
  ASSERT_EQ(100000, max);
  CXmlNode root;
  root.SetName("s");
  root.AddAttributeText("type", "sprite_animated");
  CXmlNode* animations[2] = {NewElement("Animation"), NewElement("Animation")};
  for (CXmlNode* animation : animations) {
    root.AddChild(animation);
    for (int i = 0; i < max / 2; ++i) animation->AddChild(NewElement("Frame", "frame_sound"));
  }
  for (int frames : {max, max + 1}) {
    SCOPED_TRACE(frames);
    if (frames > max) animations[1]->AddChild(NewElement("Frame", "frame_sound"));
    CProblems problems;
    CSpriteFileReading reading("many.xml");
    ASSERT_TRUE(reading.IsEntered());
    CAnimatedSprite sprite;
    XmlDeserialize(&root, sprite);
    ASSERT_EQ(2, sprite.GetAnimationCount());
    EXPECT_EQ(max / 2, sprite.GetAnimation(0)->GetFrameCount());
    EXPECT_EQ(max / 2, sprite.GetAnimation(1)->GetFrameCount());
    if (frames == max) {
      EXPECT_TRUE(problems.lines.empty());
    } else {
      ASSERT_EQ(1u, problems.lines.size());
      EXPECT_EQ("ReadFrameElement - many.xml holds more than 100000 animation frames; the rest are dropped",
                problems.lines[0]);
    }
  }
  // Outside a file reading nothing counts the frames.
  CAnimatedSprite unbounded;
  XmlDeserialize(&root, unbounded);
  EXPECT_EQ(max / 2 + 1, unbounded.GetAnimation(1)->GetFrameCount());
}

}  // namespace
