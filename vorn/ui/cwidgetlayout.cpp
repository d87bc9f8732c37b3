/*
 * Turns a widget's layout texts into ints. Each rect value is written into the text as a decimal
 * number, one shared calculator evaluates the result as a double, and ClampToInt brings it into
 * the int range.
 */
#include "vorn/ui/cwidgetlayout.h"

#include <sstream>
#include <string>

#include "vorn/utils/calculator/ccalculator.h"
#include "vorn/utils/numeric/numeric.h"
#include "vorn/utils/string/string.h"

namespace vorn {
namespace ui {

namespace {

// One calculator for every widget, built on first use.
CCalculator<double>& LayoutCalculator() {
  static CCalculator<double>* calculator = new CCalculator<double>;
  return *calculator;
}

// Plain text substitution: with r.w 100, "parent.w / 10" becomes "100 / 10" before the calculator
// sees it.
std::string PutValues(const std::string& prefix, const CRect& r, std::string text) {
  text = Replace(prefix + ".x", std::to_string(r.x), text);
  text = Replace(prefix + ".y", std::to_string(r.y), text);
  text = Replace(prefix + ".w", std::to_string(r.w), text);
  return Replace(prefix + ".h", std::to_string(r.h), text);
}

}  // namespace

bool IsLayoutExpression(const std::string& text) {
  std::string t = Trim(text);
  // A lone sign is kept, so "-" counts as an expression; "-12" becomes "12" and is a number, while
  // "x+1" is an expression.
  if (t.size() > 1 && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
  return t.find_first_not_of("1234567890.") != std::string::npos;
}

int EvaluateLayoutText(const std::string& text, const CRect* parent, const CRect& own) {
  std::string expression = text;
  // Without a parent, the "parent." names stay in the text for the calculator to meet as they are.
  if (parent) expression = PutValues("parent", *parent, expression);
  expression = PutValues("this", own, expression);
  return ClampToInt(LayoutCalculator().Evaluate(expression));
}

int ReadLayoutNumber(const std::string& text) {
  std::istringstream in(text);
  int value = 0;
  in >> value;  // a failed read leaves 0, an overflow the nearest limit
  return value;
}

CRect CWidgetLayout::Evaluate(const CRect* parent, const CRect& own) const {
  return CRect(EvaluateLayoutText(myX, parent, own), EvaluateLayoutText(myY, parent, own),
               EvaluateLayoutText(myW, parent, own), EvaluateLayoutText(myH, parent, own));
}

}  // namespace ui
}  // namespace vorn
