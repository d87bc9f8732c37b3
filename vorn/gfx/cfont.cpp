/*
 * Draws text with a bitmap font whose glyphs are rectangles on one sheet. The width-table
 * constructor lays out a 16 by 16 grid of 16 pixel cells and takes each glyph width from the file.
 * DrawText moves a pen across the string, handles tab, newline and space itself, and draws other
 * bytes through DrawChar. Draw passes the work to the aligner when one is set. Sums are kept in
 * long long and clamped to int.
 */
#include "vorn/gfx/cfont.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "vorn/gfx/font/ctextaligner.h"
#include "vorn/gfx/gfx.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// A position or width kept inside the int range, so that text placed far
// off the canvas stays far off instead of wrapping around.
int ToIntRange(long long value) {
  // Example: INT_MAX plus 10 comes back as INT_MAX.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

CFont::CFont() : myLineHeight(0), mySpacing(0), mySpaceWidth(0) {
  // Each code starts with an empty rectangle, so DrawChar and GetTextWidth skip it until it is
  // set.
  for (int i = 0; i < 256; ++i) myCharPositions[i] = CRect(0, 0, 0, 0);
}

CFont::CFont(const std::string& widthTableFile, const std::string& sheetFile) : CFont() {
  myFileName = widthTableFile;
  myImage.reset(Gfx::LoadImage(sheetFile, COLOR_KEY));
  // Only the first 257 bytes are used.
  unsigned char widths[257];
  std::size_t count = 0;
  std::FILE* in = std::fopen(widthTableFile.c_str(), "rb");
  if (in != nullptr) {
    // A short file leaves the later bytes unread, and those codes get width 0 below.
    count = std::fread(widths, 1, sizeof widths, in);
    const bool failed = std::ferror(in) != 0;
    // errno is taken before fclose can overwrite it.
    const int error = errno;
    std::fclose(in);
    if (failed) {
      GetLogger()->Warning() << "CFont::CFont - cannot read the width table " << widthTableFile << ": "
                             << std::strerror(error) << std::endl;
    } else {
      for (std::size_t i = 0; i < 256; ++i) {
        // Byte 0 is skipped because glyph i uses byte i + 1. Code 65 reads byte 66 and sits in the
        // cell at x 16, y 64.
        const int w = i + 1 < count ? widths[i + 1] : 0;
        myCharPositions[i] = CRect((i % 16) * 16, (i / 16) * 16, w, 16);
      }
    }
  }
  // The aligner and line height are set even when the file could not be opened.
  myAligner.reset(CreateTextAligner(0));
  myLineHeight = 16;
  mySpacing = 0;
  // The width read for code 32, or 0 when there is no table.
  mySpaceWidth = myCharPositions[32].w;
}

CFont::~CFont() = default;

void CFont::SetImage(IPixel* image) {
  // Resetting to the pointer already held would free the image it keeps.
  if (image != myImage.get()) myImage.reset(image);
}

CVector2<int> CFont::Draw(IPixel* target, const std::string& text, const CRect& rect,
                          const CVector2<int>& start) {
  // With an aligner, `start` is ignored.
  if (myAligner != nullptr) return myAligner->Draw(this, target, text, rect);
  return DrawText(target, text, start.x, start.y);
}

CVector2<int> CFont::Draw(IPixel* target, const std::string& text, const CRect& rect) {
  return Draw(target, text, rect, CVector2<int>(rect.x, rect.y));
}

CVector2<int> CFont::DrawText(IPixel* target, const std::string& text, int x, int y) {
  if (text.empty()) return CVector2<int>(0, 0);
  long long p = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      // A tab advances four space widths.
      p += 4LL * mySpaceWidth;
    } else if (c == '\n') {
      // A newline returns the pen to x and moves down one line height.
      p = 0;
      y = ToIntRange(static_cast<long long>(y) + myLineHeight);
    } else if (c == ' ') {
      p += mySpaceWidth;
    } else {
      p += DrawChar(target, c, ToIntRange(x + p), y);
    }
  }
  // The end pen position, where the next character would go.
  return CVector2<int>(ToIntRange(x + p), y);
}

CVector2<int> CFont::DrawText(IPixel* target, const std::string& text) { return DrawText(target, text, 0, 0); }

void CFont::SetAligner(int number) {
  myAligner.reset(CreateTextAligner(number));
}

ITextAligner* CFont::GetAligner() { return myAligner.get(); }

int CFont::DrawChar(IPixel* target, unsigned char c, int x, int y) {
  const CRect& glyph = myCharPositions[c];
  // An empty glyph neither draws nor advances.
  if (glyph.IsEmpty()) return 0;
  if (myImage != nullptr && !myImage->IsEmpty() && target != nullptr) {
    // Glyphs are bottom-aligned. With line height 16 and a glyph 12 high drawn at y 100, the top
    // is 104.
    const int top = ToIntRange(static_cast<long long>(y) + myLineHeight - glyph.h);
    myImage->Blit(target, glyph, CRect(x, top, glyph.w, glyph.h));
  }
  // The advance includes spacing even when nothing was blitted, so it matches GetTextWidth.
  return ToIntRange(static_cast<long long>(glyph.w) + mySpacing);
}

int CFont::GetTextWidth(const std::string& text) {
  long long width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Tab and newline add nothing here, while DrawText advances on a tab; text with several lines
    // is measured as a single line.
    if (c == ' ')
      width += mySpaceWidth;
    else if (c != '\t' && c != '\n' && !myCharPositions[c].IsEmpty())
      width += static_cast<long long>(myCharPositions[c].w) + mySpacing;
  }
  return ToIntRange(width);
}

}  // namespace vorn
