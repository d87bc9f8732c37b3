#ifndef VORN_UI_CWIDGETLAYOUT_H
#define VORN_UI_CWIDGETLAYOUT_H

#include <string>

#include "vorn/utils/rect/crect.h"

namespace vorn {
namespace ui {

// A widget's geometry as four expressions over "parent.x", "parent.y",
// "parent.w", "parent.h" and "this.x" ... "this.h".
class CWidgetLayout {
 public:
  CWidgetLayout() {}

  void SetX(const std::string& x) { myX = x; }
  void SetY(const std::string& y) { myY = y; }
  void SetW(const std::string& w) { myW = w; }
  void SetH(const std::string& h) { myH = h; }
  const std::string& GetX() const { return myX; }
  const std::string& GetY() const { return myY; }
  const std::string& GetW() const { return myW; }
  const std::string& GetH() const { return myH; }

  // The four values against the parent's rect (null: no parent) and the
  // widget's own current rect.
  CRect Evaluate(const CRect* parent, const CRect& own) const;

 private:
  std::string myX, myY, myW, myH;
};

// True when the text, trimmed and without one leading sign, holds more
// than digits and dots; the empty text is a number.
bool IsLayoutExpression(const std::string& text);

// The text with the parent's and the widget's values put in, evaluated
// and truncated toward zero.
int EvaluateLayoutText(const std::string& text, const CRect* parent, const CRect& own);

// A plain number read as a stream would: 0 when the text does not start
// with one.
int ReadLayoutNumber(const std::string& text);

}  // namespace ui
}  // namespace vorn

#endif
