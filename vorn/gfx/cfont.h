#ifndef VORN_GFX_CFONT_H
#define VORN_GFX_CFONT_H

#include <memory>
#include <string>

#include "vorn/gfx/ipixel.h"
#include "vorn/utils/rect/crect.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class ITextAligner;

// A bitmap font: one glyph sheet plus a rectangle per character code.
// Owns its sheet and its aligner.
class CFont {
 public:
  CFont();
  // A 16 x 16 grid of 16 x 16 cells in code order; byte i + 1 of the width
  // table file is the width of glyph i.
  CFont(const std::string& widthTableFile, const std::string& sheetFile);
  virtual ~CFont();

  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // With an aligner, the text laid out in `rect`; without, drawn from `start`.
  virtual CVector2<int> Draw(IPixel* target, const std::string& text, const CRect& rect,
                             const CVector2<int>& start);
  virtual CVector2<int> Draw(IPixel* target, const std::string& text, const CRect& rect);
  virtual CVector2<int> DrawText(IPixel* target, const std::string& text, int x, int y);
  virtual CVector2<int> DrawText(IPixel* target, const std::string& text);
  // 0 left, 1 centre, 2 right, 3 justify, anything else none.
  virtual void SetAligner(int number);
  virtual ITextAligner* GetAligner();
  // Draws one glyph with its bottom edge at y + line height; returns the
  // advance (0 without a glyph).
  virtual int DrawChar(IPixel* target, unsigned char c, int x, int y);
  virtual int GetTextWidth(const std::string& text);

  void SetImage(IPixel* image);
  IPixel* GetImage() const { return myImage.get(); }
  void SetCharRect(unsigned char c, const CRect& rect) { myCharPositions[c] = rect; }
  CRect GetCharRect(unsigned char c) const { return myCharPositions[c]; }
  void SetLineHeight(int height) { myLineHeight = height; }
  int GetLineHeight() const { return myLineHeight; }
  void SetSpacing(int spacing) { mySpacing = spacing; }
  int GetSpacing() const { return mySpacing; }
  void SetSpaceWidth(int width) { mySpaceWidth = width; }
  int GetSpaceWidth() const { return mySpaceWidth; }
  void SetFileName(const std::string& name) { myFileName = name; }
  const std::string& GetFileName() const { return myFileName; }

 private:
  PixelPtr myImage;
  CRect myCharPositions[256];
  std::unique_ptr<ITextAligner> myAligner;
  int myLineHeight;
  int mySpacing;
  int mySpaceWidth;
  std::string myFileName;
};

}  // namespace vorn

#endif
