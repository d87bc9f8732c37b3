/*
 * Truncates a double toward zero into an int, refusing NaN, infinities and values outside int:
 * -2.7 gives -2, while 3e9 gives false.
 */
#include "vorn/utils/calculator/ccalculator.h"

#include <limits>

namespace vorn {

bool TruncateToInt(double value, int& result) {
  if (!std::isfinite(value)) return false;
  const double truncated = std::trunc(value);
  if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
      truncated > static_cast<double>(std::numeric_limits<int>::max())) {
    return false;
  }
  result = static_cast<int>(truncated);
  return true;
}

}  // namespace vorn
