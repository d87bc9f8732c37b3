/*
 * Tests bitmap font text. CFont draws glyph rectangles from a sheet and returns the pen position,
 * a text aligner splits text into lines that fit a box and places each line, and two loaders fill
 * a CFont, either from an OGF description line plus a picture or from the built-in sheet.
 * CRecordingFont gives every letter a fixed size and records the DrawText calls an aligner makes,
 * so line breaks and positions can be checked without pixels. The OGF tests run in temporary
 * folders and watch the log, covering parse errors, tinting, picture scaling and reporting a
 * failing file once.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "support/tempdir.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/cogffontloader.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/gfx/font/ctextaligner.h"
#include "vorn/gfx/font/systemfontdata.h"
#include "vorn/utils/string/string.h"

namespace {

using vorn::CColor;
using vorn::CFont;
using vorn::COgfDescription;
using vorn::COgfFontLoader;
using vorn::CRect;
using vorn::IPixel;
using Point = vorn::CVector2<int>;
using vorn::testing::CImage;
namespace Gfx = vorn::Gfx;

// A font whose letters a-z are 5 pixels wide and 10 high, spacing 1, space
// width 4, line height 15, that records every DrawText call.
class CRecordingFont : public CFont {
 public:
  // One recorded line: the text handed to DrawText and the pen position it started at.
  struct Call {
    std::string text;
    int x, y;
  };
  CRecordingFont() {
    for (int c = 'a'; c <= 'z'; ++c) SetCharRect(static_cast<unsigned char>(c), CRect(0, 0, 5, 10));
    SetSpacing(1);
    SetSpaceWidth(4);
    SetLineHeight(15);
  }
  // Records, then draws as usual, so the aligners behave as with a plain font.
  Point DrawText(IPixel* target, const std::string& text, int x, int y) override {
    myCalls.push_back(Call{text, x, y});
    return CFont::DrawText(target, text, x, y);
  }
  std::vector<Call> myCalls;
};

TEST(CFont, DrawTextAdvancesThePen) {
  CRecordingFont font;
  struct Case {
    std::string text;
    int x, y;
    Point end;
  };
  // Each glyph advances its width 5 plus spacing 1, a space 4 and a tab 16, and a line break
  // returns x to the start and adds the line height 15; e.g. "ab\nc" from (10, 20) ends at (10 +
  // 6, 20 + 15). Empty text returns (0, 0), not the start.
  const Case cases[] = {
      {"", 10, 20, Point(0, 0)},
      {"ab", 10, 20, Point(22, 20)},
      {"a b", 0, 0, Point(16, 0)},
      {"a\tb", 0, 0, Point(6 + 16 + 6, 0)},
      {"ab\nc", 10, 20, Point(16, 35)},
      {"a~", 0, 0, Point(6, 0)},  // no glyph: no advance
  };
  for (const Case& c : cases) {
    Point end = font.DrawText(nullptr, c.text, c.x, c.y);
    EXPECT_EQ(c.end, end) << c.text;
  }
  EXPECT_EQ(16, font.GetTextWidth("a b"));
  // GetTextWidth of "a\t\nb" is 12, the two glyphs only, although DrawText moves the pen 16 for a
  // tab.
  EXPECT_EQ(12, font.GetTextWidth("a\t\nb"));
}

// Positions near the ends of the int range stay at its ends instead of
// wrapping around (a text sprite's start position comes from its file).
TEST(CFont, PositionsAtTheIntLimitsDoNotWrap) {
  CRecordingFont font;
  const int max = INT_MAX;
  const int min = INT_MIN;
  struct Case {
    const char* name;
    std::string text;
    int x, y;
    Point end;
  };
  // Pen arithmetic saturates: "ab" from INT_MAX - 13 adds 12 and ends at INT_MAX - 1, while from
  // INT_MAX it stays there instead of wrapping negative; a line break at y = INT_MAX keeps y
  // there.
  const Case cases[] = {
      {"glyphs at the right end", "ab", max, 0, Point(max, 0)},
      {"glyphs just short of it", "ab", max - 13, 5, Point(max - 1, 5)},
      {"a space and a tab", " \t", max - 1, 0, Point(max, 0)},
      {"a line break at the bottom", "a\nb", 0, max, Point(6, max)},
      {"a line break just above it", "a\nb", 0, max - 15, Point(6, max)},
      {"at the left end", "ab", min, min, Point(min + 12, min)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.end, font.DrawText(nullptr, c.text, c.x, c.y));
  }
  CImage target(Gfx::NewBuffer(4, 4));
  // Drawing at the limits into a real 4 x 4 target still returns the saturated position.
  EXPECT_EQ(Point(max, max), font.DrawText(target.get(), "ab\ncd", max, max));

  // A negative spacing walks left, down to the left end.
  font.SetSpacing(-1000000000);
  // Each advance here is 5 - 1000000000, so from INT_MIN + 10 the first glyph already clamps at
  // INT_MIN.
  EXPECT_EQ(Point(min, 0), font.DrawText(nullptr, "abc", min + 10, 0));
  // Widths add up without wrapping either.
  CFont wide;
  wide.SetCharRect('w', CRect(0, 0, 1 << 30, 1));
  // Three glyphs of 2^30 would need 3 * 2^30, more than INT_MAX, so the width is clamped.
  EXPECT_EQ(max, wide.GetTextWidth("www"));
  EXPECT_EQ((1 << 30) * 1, wide.GetTextWidth("w"));
  wide.SetSpacing(max);
  // DrawChar returns the glyph's advance, here 2^30 + INT_MAX clamped to INT_MAX.
  EXPECT_EQ(max, wide.DrawChar(nullptr, 'w', 0, 0));
}

TEST(CFont, GlyphsSitOnTheLineBottom) {
  CFont font;
  IPixel* sheet = Gfx::NewBuffer(4, 10);
  vorn::testing::Fill(sheet, CColor(255, 0, 0, 255));
  font.SetImage(sheet);
  font.SetCharRect('x', CRect(0, 0, 2, 10));
  font.SetLineHeight(15);
  CImage target(Gfx::NewBuffer(4, 120));
  // A 10-pixel glyph on a 15-pixel line drawn at y = 100 lands on rows 105 to 114, so it is pushed
  // down by line height minus glyph height.
  EXPECT_EQ(2, font.DrawChar(target.get(), 'x', 1, 100));
  for (int y = 95; y < 120; ++y) {
    bool inked = y >= 105 && y < 115;
    EXPECT_EQ(inked ? 255 : 0, target->GetPixel(1, y).a) << y;
    EXPECT_EQ(inked ? 255 : 0, target->GetPixel(2, y).a) << y;
  }
  EXPECT_EQ(0, target->GetPixel(3, 110).a);
  // A character without a rectangle draws nothing and advances 0; a null target still reports the
  // advance.
  EXPECT_EQ(0, font.DrawChar(target.get(), 'y', 0, 0));
  EXPECT_EQ(2, font.DrawChar(nullptr, 'x', 0, 0));
}

TEST(CTextAligner, FitLine) {
  CRecordingFont font;
  vorn::CTextAlignerLeft aligner;
  struct Case {
    std::string text;
    int width, start, count, lineWidth;
    bool lineEnd;
  };
  // FitLine returns how many characters from `start` fit, the line's width and whether the line
  // ended at a break or the text end. Lines only break at spaces, so at width 20 nothing fits,
  // "hello " fits 40 with width 34 (five glyphs of 6 plus the space's 4), and "hello world" needs
  // the full 64.
  const Case cases[] = {
      {"hello world", 20, 0, 0, 0, false},
      {"hello world", 100, 0, 11, 64, true},
      {"hello world", 40, 0, 6, 34, false},
      {"hello world", 40, 6, 5, 30, true},
      {"hello\nworld", 100, 0, 6, 30, true},
      {"\nab", 100, 0, 1, 0, true},
      // Exactly as wide as the box still fits; one pixel narrower does not.
      {"hello", 30, 0, 5, 30, true},
      {"hello", 29, 0, 0, 0, false},
      {"hello world", 64, 0, 11, 64, true},
      {"hello world", 63, 0, 6, 34, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.count, aligner.FitLine(&font, c.text, CRect(0, 0, c.width, 50), c.start)) << c.text << c.width;
    EXPECT_EQ(c.lineWidth, aligner.GetLineWidth()) << c.text << c.width;
    EXPECT_EQ(c.lineEnd, aligner.IsLineEnd()) << c.text << c.width;
  }
}

TEST(CTextAligner, LinePositions) {
  struct Case {
    int aligner;
    std::string text;
    CRect rect;
    std::vector<CRecordingFont::Call> calls;
    Point end;
  };
  // In a box of width w a line of width lw starts at the box's x for aligner 0 and at x + w - lw
  // for aligner 2, e.g. 100 - 64 = 36; aligner 1 lands between, at 17 in the wide box. The
  // returned end is the box's x and the y below the last line, 5 + 2 * 15 = 35 in the narrow box.
  const CRect wide(0, 0, 100, 60), narrow(10, 5, 40, 60);
  const Case cases[] = {
      {0, "hello world", wide, {{"hello world", 0, 0}}, Point(0, 15)},
      {1, "hello world", wide, {{"hello world", 17, 0}}, Point(0, 15)},
      {2, "hello world", wide, {{"hello world", 36, 0}}, Point(0, 15)},
      {0, "hello world", narrow, {{"hello ", 10, 5}, {"world", 10, 20}}, Point(10, 35)},
      {1, "hello world", narrow, {{"hello ", 12, 5}, {"world", 14, 20}}, Point(10, 35)},
      {2, "hello world", narrow, {{"hello ", 16, 5}, {"world", 20, 20}}, Point(10, 35)},
      {0, "a\tb", wide, {{"a    b", 0, 0}}, Point(0, 15)},
      // Justified: the gap spreads the words over the width; the last line stands.
      {3, "aa bb cc dd", narrow, {{"aa", 10, 5}, {"bb", 38, 5}, {"cc dd", 10, 20}}, Point(10, 35)},
      // Height used up: the rest is not drawn.
      {0, "aa bb cc", CRect(0, 0, 20, 15), {{"aa ", 0, 0}}, Point(0, 15)},
  };
  // In the justified case "bb" starts at 38 so that it ends at 10 + 40 = 50, the box's right edge;
  // the tab case shows a tab drawn as four spaces.
  for (const Case& c : cases) {
    CRecordingFont font;
    // SetAligner takes an index: 0 to 3 give aligners, and 7 gives none, as checked at the end.
    font.SetAligner(c.aligner);
    ASSERT_NE(nullptr, font.GetAligner());
    Point end = font.Draw(nullptr, c.text, c.rect);
    EXPECT_EQ(c.end, end) << c.aligner << " " << c.text;
    // The words of a justified line come one by one.
    const std::vector<CRecordingFont::Call>& lines = font.myCalls;
    ASSERT_EQ(c.calls.size(), lines.size()) << c.aligner << " " << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(c.calls[i].text, lines[i].text) << c.aligner << " line " << i;
      EXPECT_EQ(c.calls[i].x, lines[i].x) << c.aligner << " line " << i;
      EXPECT_EQ(c.calls[i].y, lines[i].y) << c.aligner << " line " << i;
    }
  }
  CFont plain;
  plain.SetAligner(7);
  EXPECT_EQ(nullptr, plain.GetAligner());
}

TEST(CTextAligner, AWordAsWideAsTheBoxStaysOnOneLine) {
  // "hello" is 30 pixels wide; each aligner draws it as one line.
  for (int aligner = 0; aligner < 4; ++aligner) {
    CRecordingFont font;
    font.SetAligner(aligner);
    // A word exactly as wide as the box fits, so no aligner pushes it to a second line or splits
    // it.
    font.Draw(nullptr, "hello", CRect(0, 0, 30, 60));
    ASSERT_EQ(1u, font.myCalls.size()) << aligner;
    EXPECT_EQ("hello", font.myCalls[0].text) << aligner;
    EXPECT_EQ(0, font.myCalls[0].y) << aligner;
  }
}

TEST(CTextAligner, LinesThatNeverFitEnd) {
  for (int aligner = 0; aligner < 4; ++aligner) {
    CRecordingFont font;
    font.SetAligner(aligner);
    // A word wider than the box: every line stays empty until the height is used.
    EXPECT_EQ(Point(0, 1000000005), font.Draw(nullptr, "toolongword", CRect(0, 0, 10, 1000000000)));
    EXPECT_TRUE(font.myCalls.empty());
    // With line height 0 the pen cannot move down, yet Draw still returns, leaving y at the box's
    // top, 7.
    font.SetLineHeight(0);
    Point end = font.Draw(nullptr, "toolongword", CRect(3, 7, 10, 100));
    EXPECT_EQ(7, end.y);
    EXPECT_TRUE(font.myCalls.empty());
  }
}

// --- OGF files ---------------------------------------------------------------

TEST(COgfFontLoader, ParsesGoodLines) {
  struct Case {
    std::string line;
    int columns, rows, cellWidth, cellHeight, count;
    std::string tint, order, widths, picture;
  };
  // Empty fields are skipped and a leading space in a number is accepted, as the third line shows.
  // The order may contain ';' when the char count needs it, and a fourth tint digit and fields
  // past the picture are ignored.
  const Case cases[] = {
      {"OGF;16;16;8;8;3;888;abc;646432;sheet.png", 16, 16, 8, 8, 3, "888", "abc", "646432", "sheet.png"},
      {"OGF;1;4;8;8;3;488;a;b;646464;s.png", 1, 4, 8, 8, 3, "488", "a;b", "646464", "s.png"},
      {";;OGF;2;;1; 8;8;1;999;;;x;64;p.tga;ignored", 2, 1, 8, 8, 1, "999", "x", "64", "p.tga"},
      {"OGF;2;1;8;8;2;8880;xy;6464;p.tga", 2, 1, 8, 8, 2, "888", "xy", "6464", "p.tga"},
  };
  for (const Case& c : cases) {
    COgfDescription d;
    std::string error;
    ASSERT_TRUE(COgfFontLoader::ParseLine(c.line, "f.ogf", d, error)) << c.line << ": " << error;
    EXPECT_EQ(c.columns, d.columns) << c.line;
    EXPECT_EQ(c.rows, d.rows) << c.line;
    EXPECT_EQ(c.cellWidth, d.cellWidth) << c.line;
    EXPECT_EQ(c.cellHeight, d.cellHeight) << c.line;
    EXPECT_EQ(c.count, d.charCount) << c.line;
    // The tint is stored as three single digits.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.tint[i] - '0', d.tint[i]) << c.line;
    EXPECT_EQ(c.order, d.order) << c.line;
    EXPECT_EQ(c.widths, d.widths) << c.line;
    EXPECT_EQ(c.picture, d.picture) << c.line;
  }
}

TEST(COgfFontLoader, RefusesMalformedLines) {
  struct Case {
    std::string line, error;
  };
  // The first field must be exactly OGF, and numbers that do not parse read as 0. A grid whose
  // sheet size overflows an int, 2000000 * 2000 pixels wide or 65536 rows of 65536, is refused
  // like a zero one.
  const Case cases[] = {
      {"", "f.ogf is probably not a ogf file"},
      {"OGG;16;16;8;8;3;888;abc;646432;s.png", "f.ogf is probably not a ogf file"},
      {"ogf;16;16;8;8;3;888;abc;646432;s.png", "f.ogf is probably not a ogf file"},
      {"OGF;16;16;8;8",
       "f.ogf Error, the ogf description has 5 fields, fewer than the 8 it needs up to the character order"},
      {"OGF;16;16;8;8;3;888",
       "f.ogf Error, the ogf description has 7 fields, fewer than the 8 it needs up to the character order"},
      {"OGF;0;16;8;8;3;888;abc;646432;s.png", "f.ogf Error, the glyph grid (0 x 16 cells of 8 x 8) is not usable"},
      {"OGF;x;16;8;8;3;888;abc;646432;s.png", "f.ogf Error, the glyph grid (0 x 16 cells of 8 x 8) is not usable"},
      {"OGF;16;16;0;8;3;888;abc;646432;s.png", "f.ogf Error, the glyph grid (16 x 16 cells of 0 x 8) is not usable"},
      // A sheet of columns * cell width pixels that no int holds.
      {"OGF;2000000;1;2000;8;1;888;a;64;s.png",
       "f.ogf Error, the glyph grid (2000000 x 1 cells of 2000 x 8) is not usable"},
      {"OGF;1;65536;8;65536;1;888;a;64;s.png",
       "f.ogf Error, the glyph grid (1 x 65536 cells of 8 x 65536) is not usable"},
      {"OGF;16;16;8;8;3;88;abc;646432;s.png", "f.ogf Error, the tint (88) needs three digits"},
      {"OGF;16;16;8;8;4;888;abc;64643232;s.png",
       "f.ogfError, the char count (4) and numbers of charachters (12) don't match"},
      {"OGF;16;16;8;8;2;888;abc;6464;s.png", "f.ogfError, the char count (2) and numbers of charachters (3) don't match"},
      {"OGF;16;16;8;8;-1;888;abc;6464;s.png",
       "f.ogfError, the char count (-1) and numbers of charachters (3) don't match"},
      {"OGF;16;16;8;8;9;888;ab;cd", "f.ogfError, the char count (9) and numbers of charachters (5) don't match"},
      {"OGF;16;16;8;8;5;888;ab;cd",
       "f.ogf Error, the ogf description has 9 fields, the character widths or the picture are missing"},
      {"OGF;16;16;8;8;3;888;abc;646432",
       "f.ogf Error, the ogf description has 9 fields, the character widths or the picture are missing"},
      {"OGF;16;16;8;8;3;888;abc;6464;s.png",
       "f.ogf Error, the number of character width's ( 4) doesn't match the number of characters (3) times two"},
  };
  for (const Case& c : cases) {
    COgfDescription d;
    // A failing parse must leave the description untouched, shown by the preset column count.
    d.columns = 77;
    std::string error;
    EXPECT_FALSE(COgfFontLoader::ParseLine(c.line, "f.ogf", d, error)) << c.line;
    EXPECT_EQ(c.error, error) << c.line;
    EXPECT_EQ(77, d.columns) << c.line;
  }
}

// Writes a 32-bit TGA sheet: cell a holds a translucent white pixel, cell b
// an opaque (200, 100, 50) one.
void WriteSheet(const std::string& name, int w, int h) {
  // Pixel (0, 0) starts cell a and (w / 2, 0) starts cell b on a two-column sheet.
  CImage sheet(Gfx::NewBuffer(w, h));
  SDL_Surface* s = vorn::gfx_cast(sheet.get())->GetRawSurface();
  vorn::PutPixel(s, 0, 0, SDL_MapRGBA(s->format, 255, 255, 255, 128));
  vorn::PutPixel(s, w / 2, 0, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  ASSERT_TRUE(sheet->SaveToFile(name));
}

TEST(COgfFontLoader, LoadsGlyphsAndTintsTheSheet) {
  vorn::testing::CTempDir dir;
  WriteSheet("sheet.tga", 16, 8);
  // CR LF line end, and a tint that overflows red and halves green.
  vorn::testing::WriteFile("font.ogf", "OGF;2;1;8;8;3;948;ab ;643232;sheet.tga\r\nsecond line\n");
  vorn::testing::CLogLines log;
  CFont font;
  COgfFontLoader loader(&font, "font.ogf");
  EXPECT_EQ("ogf", loader.GetName());
  EXPECT_EQ("font.ogf", font.GetFileName());
  ASSERT_NE(nullptr, font.GetImage());
  // Width pairs 64 and 32 give glyphs 8 and 4 pixels wide in 8-pixel cells.
  EXPECT_EQ(CRect(0, 0, 8, 8), font.GetCharRect('a'));
  EXPECT_EQ(CRect(8, 0, 4, 8), font.GetCharRect('b'));
  // The third glyph wraps to the second row because the grid has 2 columns.
  EXPECT_EQ(CRect(0, 8, 4, 8), font.GetCharRect(' '));  // the third glyph starts the second row
  // The space glyph's width becomes the space width, and the cell height becomes the line height.
  EXPECT_EQ(4, font.GetSpaceWidth());
  EXPECT_EQ(8, font.GetLineHeight());
  // Tint digits 9, 4 and 8 are logged as factors 1.125, 0.5 and 1, each digit over 8.
  EXPECT_TRUE(log.Has("Red: 1.125Green: 0.5Blue: 1"));
  // Stored, not blended: a translucent pixel keeps its alpha.
  EXPECT_COLOUR(CColor(255, 127, 255, 128), font.GetImage()->GetPixel(0, 0));
  // 200 * 1.125 = 225, 100 * 0.5 = 50, 50 * 1 = 50.
  EXPECT_COLOUR(CColor(225, 50, 50, 255), font.GetImage()->GetPixel(8, 0));
}

TEST(COgfFontLoader, ScalesASheetOfAnotherSize) {
  vorn::testing::CTempDir dir;
  WriteSheet("big.tga", 32, 16);
  vorn::testing::WriteFile("font.ogf", "OGF;2;1;8;8;2;888;ab;6464;big.tga\n");
  vorn::testing::CLogLines log;
  CFont font;
  COgfFontLoader(&font, "font.ogf");
  ASSERT_NE(nullptr, font.GetImage());
  // A 32 x 16 picture for a 2 x 1 grid of 8 x 8 cells is scaled to 16 x 8, and glyph rectangles
  // use the grid's sizes.
  EXPECT_EQ(16, font.GetImage()->GetWidth());
  EXPECT_EQ(8, font.GetImage()->GetHeight());
  EXPECT_EQ(CRect(8, 0, 8, 8), font.GetCharRect('b'));
  // Without a space glyph the space width is 0, and tint 888 logs no factors.
  EXPECT_EQ(0, font.GetSpaceWidth());
  EXPECT_FALSE(log.Has("Red: "));
}

TEST(COgfFontLoader, FailuresLeaveTheFontUnchanged) {
  vorn::testing::CTempDir dir;
  vorn::testing::WriteFile("empty.ogf", "");
  vorn::testing::WriteFile("bad.ogf", "OGF;16;16\n");
  vorn::testing::WriteFile("nopic.ogf", "OGF;2;1;8;8;2;888;ab;6464;absent.png\n");
  struct Case {
    std::string file, line;
  };
  const Case cases[] = {
      {"missing.ogf", "Could not open ogf file: missing.ogf for loading"},
      {"empty.ogf", "Could not open ogf file: empty.ogf for loading"},
      {"bad.ogf", "bad.ogf Error, the ogf description has 3 fields"},
      {"nopic.ogf", "Could not load imageabsent.png"},
  };
  for (const Case& c : cases) {
    vorn::testing::CLogLines log;
    CFont font;
    // An empty file fails like a missing one, and every failure leaves image, line height and
    // glyphs unset.
    COgfFontLoader(&font, c.file);
    EXPECT_TRUE(log.Has(c.line)) << c.file;
    EXPECT_EQ(nullptr, font.GetImage()) << c.file;
    EXPECT_EQ(0, font.GetLineHeight()) << c.file;
    EXPECT_TRUE(font.GetCharRect('a').IsEmpty()) << c.file;
  }
}

// A font file that keeps failing is reported once, however often it is
// loaded (every score popup loads its font); one that changes is reported
// anew, and one that loads again is forgotten.
TEST(COgfFontLoader, AFailingFileIsReportedOnce) {
  vorn::testing::CTempDir dir;
  vorn::testing::WriteFile("bad.ogf", "OGF;16;16\n");
  vorn::testing::WriteFile("nopic.ogf", "OGF;2;1;8;8;2;888;ab;6464;absent.png\n");
  struct Case {
    std::string file, line;
  };
  const Case cases[] = {
      {"missing.ogf", "Could not open ogf file: missing.ogf for loading"},
      {"bad.ogf", "bad.ogf Error, the ogf description has 3 fields"},
      {"nopic.ogf", "absent.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    vorn::testing::CLogLines log;
    // Five loads of the same failing file produce one log line, while each font still records the
    // file name.
    for (int i = 0; i < 5; ++i) {
      CFont font;
      COgfFontLoader(&font, c.file);
      EXPECT_EQ(nullptr, font.GetImage());
      EXPECT_EQ(c.file, font.GetFileName());
    }
    EXPECT_TRUE(log.Has(c.line));
    // "nopic.ogf" also costs the picture loader's own line, once.
    EXPECT_EQ(c.file == "nopic.ogf" ? 2u : 1u, log.Count());
  }

  // Another failure of the same file is news; so is one in another folder.
  vorn::testing::CLogLines log;
  // A different error in the same file is logged, and so is the same error in another folder,
  // giving two lines.
  vorn::testing::WriteFile("bad.ogf", "OGF;16;16;8\n");
  CFont again;
  COgfFontLoader(&again, "bad.ogf");
  EXPECT_TRUE(log.Has("bad.ogf Error, the ogf description has 4 fields"));
  {
    vorn::testing::CTempDir other;
    vorn::testing::WriteFile("bad.ogf", "OGF;16;16;8\n");
    CFont elsewhere;
    COgfFontLoader(&elsewhere, "bad.ogf");
  }
  EXPECT_EQ(2u, log.Count());

  // Mended, it loads; broken again the same way as before, it is reported again.
  WriteSheet("sheet.tga", 16, 8);
  vorn::testing::WriteFile("bad.ogf", "OGF;2;1;8;8;2;888;ab;6464;sheet.tga\n");
  CFont good;
  // A successful load clears the remembered failure, so breaking the file the same way again logs
  // a third line.
  COgfFontLoader(&good, "bad.ogf");
  EXPECT_NE(nullptr, good.GetImage());
  vorn::testing::WriteFile("bad.ogf", "OGF;16;16;8\n");
  CFont broken;
  COgfFontLoader(&broken, "bad.ogf");
  EXPECT_EQ(3u, log.Count());
}

// --- the built-in font ---------------------------------------------------------

TEST(CSystemFontLoader, BuildsTheBuiltInFont) {
  // The stored runs cover the sheet exactly (the unpacking adds a final 0).
  std::vector<int> runs = vorn::ConvertStringToNumbers(vorn::SYSTEM_FONT_RUNS);
  ASSERT_GE(runs.size(), 2u);
  // The first run and every middle run plus one are summed, leaving out the final element, and
  // must cover the 1789 x 15 sheet.
  long long pixels = runs[0];
  for (size_t i = 1; i + 1 < runs.size(); ++i) pixels += runs[i] + 1;
  EXPECT_EQ(1789LL * 15, pixels);

  CFont font;
  vorn::CSystemFontLoader loader(&font, "ignored");
  EXPECT_EQ("system", loader.GetName());
  IPixel* sheet = font.GetImage();
  ASSERT_NE(nullptr, sheet);
  ASSERT_EQ(1789, sheet->GetWidth());
  ASSERT_EQ(15, sheet->GetHeight());
  // Characters 33 to 254 lie side by side, 8 pixels wide, from x = 6: 'A' (65) starts at 6 + 8 *
  // 32 = 262 and 254 at 6 + 8 * 221.
  EXPECT_EQ(CRect(262, 0, 8, 15), font.GetCharRect('A'));
  EXPECT_EQ(CRect(6, 0, 8, 15), font.GetCharRect(33));
  EXPECT_EQ(CRect(6 + 8 * 221, 0, 8, 15), font.GetCharRect(254));
  // Space and 255 have no glyph, yet the space width is 8, so "AB C" measures 4 * 8 = 32.
  EXPECT_TRUE(font.GetCharRect(' ').IsEmpty());
  EXPECT_TRUE(font.GetCharRect(255).IsEmpty());
  EXPECT_EQ(15, font.GetLineHeight());
  EXPECT_EQ(8, font.GetSpaceWidth());
  EXPECT_EQ(32, font.GetTextWidth("AB C"));

  int inkA = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 1789; ++x) {
      CColor c = sheet->GetPixel(x, y);
      bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
      bool clear = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
      // Every sheet pixel is either opaque white or fully clear.
      ASSERT_TRUE(white || clear) << x << "," << y;
      if (white && x >= 262 && x < 270) ++inkA;
    }
  }
  // 'A' must have some ink in its 8 columns, and the 6 columns before the first glyph must have
  // none.
  EXPECT_GT(inkA, 10);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(0, sheet->GetPixel(x, y).a);

  // Drawing copies the glyph's pixels.
  CImage target(Gfx::NewBuffer(8, 15));
  // Drawing copies the alpha of each glyph pixel into the target and advances the pen 8.
  EXPECT_EQ(Point(8, 0), font.DrawText(target.get(), "A", 0, 0));
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(sheet->GetPixel(262 + x, y).a, target->GetPixel(x, y).a);
}

}  // namespace
