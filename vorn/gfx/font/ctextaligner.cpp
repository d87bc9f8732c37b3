/*
 * Word-wraps text into a rectangle for four alignments that share one frame. DrawLines walks the
 * text and asks FitLine how many characters fit from the current position. FitLine leaves the
 * line's pixel width in myLineWidth, and sets myLineEnd when the line stopped at a newline or at
 * the end of the text. DrawLines then hands that stretch of text to DrawLine, which reads those
 * two fields, so FitLine must run before each DrawLine. Centre and right alignment only override
 * LineX, while justify overrides DrawLine and EndPoint and keeps a float pen across the words of a
 * line.
 */
#include "vorn/gfx/font/ctextaligner.h"

#include "vorn/gfx/cfont.h"
#include "vorn/utils/string/string.h"

namespace vorn {

int ITextAligner::FitLine(CFont* font, const std::string& text, const CRect& rect, int start) {
  myLineWidth = 0;
  myLineEnd = false;
  const size_t begin = static_cast<size_t>(start);
  // The line may not run past the next newline; without one it may run to the end of the text.
  size_t limit = text.find('\n', begin);
  if (limit == std::string::npos) limit = text.size();
  size_t i = begin;
  int width = 0;
  while (true) {
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    int wordWidth = font->GetTextWidth(text.substr(i, end - i));
    // The test is made before a separator's width is added, so myLineWidth can include one
    // trailing space. Example: with 8-pixel words, 4-pixel spaces and rect.w 20, "a b c" gives 4
    // characters ("a b ") and a width of 24.
    if (width + wordWidth > rect.w) break;
    width += wordWidth;
    if (end < text.size() && text[end] == ' ') width += font->GetSpaceWidth();
    // Steps over the separator, so the count returned includes it, and the next line starts after
    // it.
    i = end + 1;
    if (i < limit) continue;
    // At the end of the text, end + 1 is one past the size; clamping keeps the count inside the
    // text.
    if (i > text.size()) i = text.size();
    myLineEnd = true;
    break;
  }
  myLineWidth = width;
  return static_cast<int>(i - begin);
}

CVector2<int> ITextAligner::DrawLines(CFont* font, IPixel* target, const std::string& text, const CRect& rect) {
  // Tabs become four spaces and the call restarts through the virtual Draw, so a subclass's setup
  // runs again. The replaced text has no tabs, so this happens at most once.
  if (text.find('\t') != std::string::npos) return Draw(font, target, Replace("\t", "    ", text), rect);
  int y = rect.y;
  int used = 0;
  size_t position = 0;
  const int lineHeight = font->GetLineHeight();
  while (position < text.size() && used < rect.h) {
    int n = FitLine(font, text, rect, static_cast<int>(position));
    if (n <= 0) {
      // Nothing fits from here on, so every further line stays empty: use
      // up the remaining height at once (none can be used without height).
      if (lineHeight > 0) {
        // A rounded-up count of the empty lines: with rect.h 100, 30 pixels used and lines of 15,
        // (70 + 14) / 15 = 5 lines, so y moves down 75.
        long long lines = (static_cast<long long>(rect.h) - used + lineHeight - 1) / lineHeight;
        y = static_cast<int>(y + lines * lineHeight);
      }
      break;
    }
    DrawLine(font, target, text.substr(position, static_cast<size_t>(n)), rect, y);
    position += static_cast<size_t>(n);
    y += lineHeight;
    used += lineHeight;
  }
  // The point below the last line drawn, as given by the alignment's EndPoint.
  return EndPoint(rect, y);
}

void ITextAligner::DrawLine(CFont* font, IPixel* target, const std::string& line, const CRect& rect, int y) {
  font->DrawText(target, line, LineX(rect), y);
}

int ITextAligner::LineX(const CRect& rect) const { return rect.x; }

CVector2<int> ITextAligner::EndPoint(const CRect& rect, int y) const { return CVector2<int>(rect.x, y); }

CVector2<int> CTextAlignerLeft::Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) {
  return DrawLines(font, target, text, rect);
}

CVector2<int> CTextAlignerCenter::Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) {
  return DrawLines(font, target, text, rect);
}

int CTextAlignerCenter::LineX(const CRect& rect) const { return rect.x + (rect.w - myLineWidth - 1) / 2; }

CVector2<int> CTextAlignerRight::Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) {
  return DrawLines(font, target, text, rect);
}

int CTextAlignerRight::LineX(const CRect& rect) const { return rect.x + rect.w - myLineWidth; }

CVector2<int> CTextAlignerJustify::Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) {
  // Resets the gap and pen for each new text, so nothing is carried over from the previous Draw.
  myGap = 0.0f;
  myPenX = static_cast<float>(rect.x);
  return DrawLines(font, target, text, rect);
}

void CTextAlignerJustify::DrawLine(CFont* font, IPixel* target, const std::string& text, const CRect& rect,
                                   int y) {
  myPenX = static_cast<float>(rect.x);
  // A line that ends its paragraph, or the text, is drawn left-aligned without stretching, and the
  // pen stays at rect.x.
  if (myLineEnd) {
    font->DrawText(target, text, rect.x, y);
    return;
  }
  std::string line = text;
  int width = myLineWidth;
  // Drops the trailing space and its width, so that the stretched words reach the right edge.
  if (!line.empty() && line[line.size() - 1] == ' ') {
    line.erase(line.size() - 1);
    width -= font->GetSpaceWidth();
  }
  int spaces = 0;
  // Counting starts at index 1, so a space at the very start is not counted as a gap.
  for (size_t i = 1; i < line.size(); ++i)
    if (line[i] == ' ') ++spaces;
  // The leftover width is shared between the gaps: with rect.w 100, a width of 76 and 3 spaces,
  // each gap grows by 8 pixels.
  if (spaces > 0) myGap = static_cast<float>(rect.w - width) / static_cast<float>(spaces);
  const std::vector<std::string> words = Split(" ", line);
  for (size_t i = 0; i < words.size(); ++i) {
    font->DrawText(target, words[i], static_cast<int>(myPenX + 0.5f), y);
    // The pen stays a float and is rounded only when drawing, so fractional gaps add up across the
    // line instead of being lost at each word.
    myPenX += static_cast<float>(font->GetTextWidth(words[i]) + font->GetSpaceWidth()) + myGap;
  }
}

CVector2<int> CTextAlignerJustify::EndPoint(const CRect&, int y) const {
  return CVector2<int>(static_cast<int>(myPenX + 0.5f), y);
}

// The returned aligner is made with new, and its deletion is left to the caller.
ITextAligner* CreateTextAligner(int number) {
  switch (number) {
    case 0:
      return new CTextAlignerLeft;
    case 1:
      return new CTextAlignerCenter;
    case 2:
      return new CTextAlignerRight;
    case 3:
      return new CTextAlignerJustify;
    default:
      return nullptr;
  }
}

}  // namespace vorn
