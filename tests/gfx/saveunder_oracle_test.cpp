// Save-under against an oracle: after any sequence of sprite operations the
// display equals the same scene drawn from scratch over the background.

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "spritefixture.h"
#include "vorn/gfx/cscreenlayer.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

class SaveUnderOracle : public CScreenFixture {
 protected:
  // Remaining sprites are deleted before the fixture's own teardown, while the layer they joined
  // through Add still exists; deleting a sprite takes it out of that layer's lists.
  void TearDown() override {
    for (CSprite* s : mySprites) delete s;
    mySprites.clear();
    CScreenFixture::TearDown();
  }

  // Differences between the display and the scene drawn from scratch: the
  // layer's visible children, back to front, over the background.
  std::string Compare() {
    // The reference is a fresh buffer of the same 64 x 48 area the loops below compare, painted by
    // the same PaintBackground as the display.
    IPixel* reference = Gfx::NewBuffer(64, 48, COLOR_KEY);
    reference->SetParam(IPixel::PARAM_COLOR_KEY, CAnyContainer(false));
    PaintBackground(reference);
    CSprite target(reference);
    const std::list<CSprite*>& children = Layer()->GetChildren();
    // Children are kept front to back (lowest Z first), so walking them in reverse paints back to
    // front and nearer sprites cover farther ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Draw(&target);
    std::ostringstream out;
    int bad = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        CColor want = reference->GetPixel(x, y);
        CColor got = At(x, y);
        // Every differing pixel is counted but only the first five are described; for example, 12
        // bad pixels give five entries and then "12 pixels differ". An empty string means the two
        // match.
        if (!SameColour(want, got) && bad++ < 5)
          out << "(" << x << ", " << y << ") want " << Describe(want) << " got " << Describe(got) << "; ";
      }
    if (bad > 0) out << bad << " pixels differ";
    return out.str();
  }

  // Random picture of 4 to 23 pixels on each side in one opaque colour, alpha-blended or
  // colour-keyed with equal odds.
  IPixel* Picture(std::mt19937& rng) {
    CColor c(static_cast<types::uint8>(rng() % 256), static_cast<types::uint8>(rng() % 256),
             static_cast<types::uint8>(rng() % 200), 255);
    int w = 4 + static_cast<int>(rng() % 20);
    int h = 4 + static_cast<int>(rng() % 20);
    return rng() % 2 ? AlphaPicture(w, h, c) : KeyedPicture(w, h, c);
  }

  // Sprites alive in the scene and owned here: the random test adds and deletes through this list,
  // and TearDown deletes what is left.
  std::vector<CSprite*> mySprites;
};

TEST_F(SaveUnderOracle, RandomSequenceMatchesTheSceneDrawnFromScratch) {
  std::mt19937 rng(20261215);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string history;
  for (int op = 0; op < 4000; ++op) {
    // Until three sprites exist only additions happen, so s is never used while null: with an
    // empty list kind is 0, and case 0 ignores s.
    int kind = mySprites.size() < 3 ? 0 : pick(12);
    CSprite* s = mySprites.empty() ? nullptr : mySprites[pick(static_cast<int>(mySprites.size()))];
    std::ostringstream step;
    switch (kind) {
      case 0:
        // At most 14 sprites; past that an add does nothing and its step is empty.
        if (mySprites.size() < 14) {
          // x in -20..69 and y in -15..54 against a 64 x 48 display, so sprites may start partly
          // or wholly off it; Z is one of 0, 10, ..., 40, so equal Z values are frequent.
          mySprites.push_back(Add(Picture(rng), pick(90) - 20, pick(70) - 15, pick(5) * 10));
          step << "add";
        }
        break;
      // Two of the twelve kinds move, making a move twice as likely as any other single step.
      case 1:
      case 2:
        s->MoveTo(pick(100) - 25, pick(80) - 20);
        step << "move";
        break;
      case 3:
        s->SetZ(pick(5) * 10);
        step << "z";
        break;
      case 4:
        // Toggles: a sprite without a parent is taken as hidden and shown again, and any other
        // sprite is hidden.
        s->SetVisible(s->GetParent() == nullptr);
        step << "visible";
        break;
      case 5:
        s->SetAlpha(static_cast<types::uint8>(pick(4) * 85));
        step << "alpha";
        break;
      case 6:
        s->Resize(3 + pick(30), 3 + pick(30));
        step << "resize";
        break;
      case 7:
        s->Rotate(static_cast<float>(pick(8) * 45));
        step << "rotate";
        break;
      case 8: {
        auto it = std::find(mySprites.begin(), mySprites.end(), s);
        mySprites.erase(it);
        delete s;
        step << "delete";
        break;
      }
      case 9:
        s->SetImage(Picture(rng));
        step << "image";
        break;
      case 10:
        s->MoveTo(s->GetX() + pick(5) - 2, s->GetY() + pick(5) - 2);
        step << "nudge";
        break;
      default:
        Frame();
        step << "frame";
        break;
    }
    history += step.str() + " ";
    // The scene is checked every seventh operation and after every frame step; unless this step
    // already drew a frame, one is drawn first so that pending changes reach the display.
    if (kind == 11 || op % 7 == 0) {
      if (kind != 11) Frame();
      std::string diff = Compare();
      // The message keeps only the last 300 characters of the step history.
      ASSERT_EQ("", diff) << "after operation " << op << "; the last ones: "
                          << history.substr(history.size() > 300 ? history.size() - 300 : 0);
    }
  }
}

// Hand-made cases, each a short script of steps; after the last frame the
// display must equal the scene.
TEST_F(SaveUnderOracle, HandMadeCases) {
  // Capture-free lambdas convert to this plain function pointer; each script fills the vector with
  // the sprites it adds so the loop can delete them.
  struct Case {
    const char* name;
    void (*run)(SaveUnderOracle&, std::vector<CSprite*>&);
  };
  const Case cases[] = {
      {"a sprite changed twice while off the display is drawn when it comes back",
       [](SaveUnderOracle& f, std::vector<CSprite*>& v) {
         v.push_back(f.Add(KeyedPicture(8, 8, CColor(0, 200, 0, 255)), 10, 10, 10));
         f.Frame();
         // x 200..220 lies wholly off the 64-wide display, so these moves change the sprite while
         // nothing of it is shown.
         v[0]->MoveTo(200, 10);
         f.Frame();
         v[0]->MoveTo(210, 10);
         f.Frame();
         v[0]->MoveTo(220, 10);
         f.Frame();
         v[0]->MoveTo(20, 20);
       }},
      {"a sprite over magenta background pixels leaves no trail",
       [](SaveUnderOracle& f, std::vector<CSprite*>& v) {
         v.push_back(f.Add(AlphaPicture(10, 10, CColor(0, 0, 250, 255)), 0, 0, 10));
         f.Frame();
         v[0]->MoveTo(30, 20);
       }},
      {"a translucent sprite in front of one that moves",
       [](SaveUnderOracle& f, std::vector<CSprite*>& v) {
         v.push_back(f.Add(KeyedPicture(20, 20, CColor(200, 0, 0, 255)), 5, 5, 50));
         v.push_back(f.Add(AlphaPicture(20, 20, CColor(0, 200, 0, 255)), 10, 10, 10));
         // v[1] has the lower Z and is therefore in front, half transparent over v[0]; v[0] moves
         // behind it and then comes to the front with Z 0.
         v[1]->SetAlpha(128);
         f.Frame();
         v[0]->MoveTo(15, 12);
         f.Frame();
         v[0]->SetZ(0);
       }},
      {"hiding, deleting behind and showing again",
       [](SaveUnderOracle& f, std::vector<CSprite*>& v) {
         v.push_back(f.Add(KeyedPicture(20, 20, CColor(200, 0, 0, 255)), 5, 5, 50));
         v.push_back(f.Add(AlphaPicture(20, 20, CColor(0, 200, 0, 255)), 10, 10, 10));
         f.Frame();
         v[1]->SetVisible(false);
         f.Frame();
         delete v[0];
         // After this erase, v[0] is the hidden sprite that was v[1].
         v.erase(v.begin());
         f.Frame();
         v[0]->SetVisible(true);
       }},
      {"a sprite partly off every edge grows by rotation",
       [](SaveUnderOracle& f, std::vector<CSprite*>& v) {
         // The first sprite starts past the top and left edges, and the second reaches past the
         // right and bottom (50 + 30 and 30 + 30); rotating enlarges both bounding rectangles.
         v.push_back(f.Add(AlphaPicture(30, 30, CColor(0, 100, 200, 255)), -10, -10, 10));
         v.push_back(f.Add(KeyedPicture(30, 30, CColor(90, 90, 0, 255)), 50, 30, 20));
         f.Frame();
         v[0]->Rotate(45);
         v[1]->Rotate(30);
         f.Frame();
         v[0]->Resize(5, 5);
       }},
  };
  for (const Case& c : cases) {
    std::vector<CSprite*> sprites;
    c.run(*this, sprites);
    // Each script ends with a change not yet drawn; this frame draws it before the comparison.
    Frame();
    EXPECT_EQ("", Compare()) << c.name;
    // Deleting every sprite and drawing again must leave the bare background.
    for (CSprite* s : sprites) delete s;
    Frame();
    EXPECT_EQ("", Compare()) << c.name << ", after deleting its sprites";
  }
}

}  // namespace
