/*
 * Replaces each stand-alone t in an effect expression with the progress, written in fixed
 * notation, so that the calculator can evaluate it.
 */
#include "vorn/gfx/effectexpression.h"

#include <cctype>
#include <cstdio>

namespace vorn {

namespace {
// The dot counts as a word character, so a t written right after a number such as 2. is left in
// place.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

std::string FixedText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9f", static_cast<double>(value));
  return text;
}
}  // namespace

// Example: "sqrt(t)" at 0.5 becomes "sqrt(0.500000000)". The t inside sqrt follows an r and is
// kept.
std::string SubstituteProgress(const std::string& expression, float progress) {
  const std::string value = FixedText(progress);
  std::string result;
  result.reserve(expression.size() + value.size());
  for (std::string::size_type i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    const bool alone = c == 't' && (i == 0 || !IsWordChar(expression[i - 1])) &&
                       (i + 1 == expression.size() || !IsWordChar(expression[i + 1]));
    if (alone) {
      result += value;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace vorn
