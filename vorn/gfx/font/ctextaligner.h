#ifndef VORN_GFX_FONT_CTEXTALIGNER_H
#define VORN_GFX_FONT_CTEXTALIGNER_H

#include <string>

#include "vorn/gfx/ipixel.h"
#include "vorn/utils/rect/crect.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CFont;

// Word-wraps a text into a rectangle and places each line.
class ITextAligner {
 public:
  ITextAligner() : myLineWidth(0), myLineEnd(false) {}
  virtual ~ITextAligner() {}

  virtual CVector2<int> Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) = 0;
  // The number of characters from `start` that fit on one line of `rect`
  // (the separator after the last word included); 0 when the first word is
  // wider than the rectangle.
  virtual int FitLine(CFont* font, const std::string& text, const CRect& rect, int start);

  int GetLineWidth() const { return myLineWidth; }
  bool IsLineEnd() const { return myLineEnd; }

 protected:
  // The shared frame: fits the lines into `rect` and hands each to DrawLine.
  CVector2<int> DrawLines(CFont* font, IPixel* target, const std::string& text, const CRect& rect);
  // Draws one fitted line at y; the default draws it at x.
  virtual void DrawLine(CFont* font, IPixel* target, const std::string& line, const CRect& rect, int y);
  virtual int LineX(const CRect& rect) const;
  virtual CVector2<int> EndPoint(const CRect& rect, int y) const;

  int myLineWidth;
  bool myLineEnd;
};

class CTextAlignerLeft : public ITextAligner {
 public:
  CVector2<int> Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) override;
};

class CTextAlignerCenter : public ITextAligner {
 public:
  CVector2<int> Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) override;

 protected:
  int LineX(const CRect& rect) const override;
};

class CTextAlignerRight : public ITextAligner {
 public:
  CVector2<int> Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) override;

 protected:
  int LineX(const CRect& rect) const override;
};

class CTextAlignerJustify : public ITextAligner {
 public:
  CTextAlignerJustify() : myGap(0.0f), myPenX(0.0f) {}
  CVector2<int> Draw(CFont* font, IPixel* target, const std::string& text, const CRect& rect) override;

 protected:
  void DrawLine(CFont* font, IPixel* target, const std::string& line, const CRect& rect, int y) override;
  CVector2<int> EndPoint(const CRect& rect, int y) const override;

 private:
  float myGap;
  float myPenX;
};

// 0 left, 1 centre, 2 right, 3 justify; null for any other number.
ITextAligner* CreateTextAligner(int number);

}  // namespace vorn

#endif
