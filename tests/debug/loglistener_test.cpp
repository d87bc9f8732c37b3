// The console's log listener and the text sprite it feeds: line heights,
// redraw marking, the view at the end of the text, and drawing without a
// renderer.

#include <gtest/gtest.h>

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/gfx/gfx.h"
#include "vorn/tasks/task_debug/clotsatextsprite.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"

namespace vorn {
namespace testing {
namespace {

// Holds a font filled by the system font loader and a listener that starts without a renderer.
// WriteLines logs the same text count times at the normal level.
class CListenerTest : public ::testing::Test {
 protected:
  CListenerTest() { CSystemFontLoader loader(&myFont, ""); }

  void WriteLines(int count, const std::string& text = "a log line\n") {
    for (int i = 0; i < count; ++i) myListener.Write(text, CLogger::LEVEL_NORMAL);
  }
  int LineHeight() const { return myFont.GetLineHeight(); }

  CFont myFont;
  CLogListenerForConsole myListener;
};

// Rows of the image holding a pixel that is not fully transparent.
std::vector<int> InkedRows(IPixel* image) {
  std::vector<int> rows;
  for (int y = 0; y < image->GetHeight(); ++y) {
    for (int x = 0; x < image->GetWidth(); ++x) {
      if (image->GetPixel(x, y).a != 0) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// With no renderer each Write counts as one pixel and nothing is painted. A forced Draw returns
// true; an unforced one returns false while nothing has changed.
TEST_F(CListenerTest, WithoutARendererEveryLineIsOnePixelAndDrawingEnds) {
  WriteLines(5);
  EXPECT_EQ(5, myListener.GetTotalHeight());
  IPixel* image = Gfx::NewBuffer(40, 10);
  EXPECT_TRUE(myListener.Draw(image, CRect(0, 0, 40, 10), true)) << "and returns";
  EXPECT_TRUE(InkedRows(image).empty());
  EXPECT_FALSE(myListener.Draw(image, CRect(0, 0, 40, 10), false)) << "nothing changed";
  Gfx::FreeImage(image);
}

// Setting a renderer measures the kept lines again. A two-line write adds two line heights and a
// write with no line end adds one pixel. Removing the renderer goes back to one pixel per write: 4
// + 1 + 1 = 6.
TEST_F(CListenerTest, TheRendererMeasuresEveryLineAgain) {
  WriteLines(4);
  myListener.SetDefaultRenderer(&myFont);
  ASSERT_GT(LineHeight(), 1);
  EXPECT_EQ(4 * LineHeight(), myListener.GetTotalHeight()) << "lines kept before it are remeasured";
  WriteLines(1, "two\nlines\n");
  EXPECT_EQ(6 * LineHeight(), myListener.GetTotalHeight());
  WriteLines(1, "no line end");
  EXPECT_EQ(6 * LineHeight() + 1, myListener.GetTotalHeight()) << "a line of no height keeps a place";
  myListener.SetDefaultRenderer(nullptr);
  EXPECT_EQ(6, myListener.GetTotalHeight());
}

// Without a renderer the height counts the kept writes, so 2 means the normal line was dropped.
TEST_F(CListenerTest, LinesBelowTheMinimumLevelAreNotKept) {
  myListener.SetMinLevel(CLogger::LEVEL_WARNING);
  myListener.Write("normal\n", CLogger::LEVEL_NORMAL);
  myListener.Write("warning\n", CLogger::LEVEL_WARNING);
  myListener.Write("error\n", CLogger::LEVEL_ERROR);
  ASSERT_EQ(2, myListener.GetTotalHeight());
  EXPECT_EQ("warning\n", myListener.GetLines().begin()->second.text);
}

// Twenty lines of height h, and the end view covers the last five. A forced Draw clears the change
// mark, and a new line sets it again only for the end view, which an unforced Draw then redraws.
TEST_F(CListenerTest, ALineMarksARedrawOnlyWhileTheViewShowsTheEnd) {
  myListener.SetDefaultRenderer(&myFont);
  const int h = LineHeight();
  WriteLines(20);
  IPixel* image = Gfx::NewBuffer(200, 5 * h);
  const CRect atEnd(0, 15 * h, 200, 5 * h);
  const CRect atTop(0, 0, 200, 5 * h);
  const struct {
    const char* what;
    CRect view;
    bool changed;
  } cases[] = {{"view at the end", atEnd, true}, {"view elsewhere", atTop, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(myListener.Draw(image, c.view, true));
    EXPECT_FALSE(myListener.IsChanged());
    WriteLines(1);
    EXPECT_EQ(c.changed, myListener.IsChanged());
    EXPECT_EQ(c.changed, myListener.Draw(image, c.view, false));
  }
  Gfx::FreeImage(image);
}

// The view's bottom meets the end of the text: 3 lines in a sprite 12 lines tall put the view at
// 3h - 12h, above the text, and nothing is drawn. With exactly 12 lines the view starts at 0, with
// the first W line at the top and the last in the bottom row. Three more empty lines move that
// last W line up to row 8.
TEST_F(CListenerTest, TheSpriteShowsNothingUntilTheTextFillsItThenTheNewestAtTheBottom) {
  myListener.SetDefaultRenderer(&myFont);
  const int h = LineHeight();
  CLotsaTextSprite sprite(200, 12 * h);
  sprite.SetTextSource(&myListener);
  IPixel* image = sprite.GetBaseImage();

  WriteLines(3, "WWWWWW\n");
  EXPECT_EQ(CRect(0, 3 * h - 12 * h, 200, 12 * h), sprite.GetView()) << "scrolled above the text";
  sprite.Run();
  EXPECT_TRUE(InkedRows(image).empty()) << "less text than fills the sprite shows nothing";

  WriteLines(8, "\n");
  WriteLines(1, "WWWWWW\n");
  EXPECT_EQ(CRect(0, 0, 200, 12 * h), sprite.GetView());
  sprite.Run();
  std::vector<int> rows = InkedRows(image);
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.front(), 3 * h) << "the oldest lines at the top";
  EXPECT_GE(rows.back(), 11 * h) << "the newest line at the bottom";

  WriteLines(3, "\n");
  sprite.Run();
  rows = InkedRows(image);
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.back(), 9 * h) << "scrolled up by the three empty lines";
  EXPECT_GE(rows.back(), 8 * h);
}

// The resize makes a new 100-wide image and places the view at the end of the 10 lines, at 10h -
// 4h = 6h.
TEST_F(CListenerTest, ResizingTheSpriteRedrawsAtTheNewSize) {
  myListener.SetDefaultRenderer(&myFont);
  const int h = LineHeight();
  WriteLines(10, "WWWWWW\n");
  CLotsaTextSprite sprite(200, 2 * h);
  sprite.SetTextSource(&myListener);
  sprite.Resize(100, 4 * h);
  IPixel* image = sprite.GetBaseImage();
  EXPECT_EQ(100, image->GetWidth());
  EXPECT_EQ(4 * h, image->GetHeight());
  EXPECT_EQ(CRect(0, 6 * h, 100, 4 * h), sprite.GetView());
  EXPECT_FALSE(InkedRows(image).empty()) << "drawn at once";
  sprite.Resize(100, 4 * h);
  EXPECT_EQ(image, sprite.GetBaseImage()) << "the same size keeps the image";
}

}  // namespace
}  // namespace testing
}  // namespace vorn
