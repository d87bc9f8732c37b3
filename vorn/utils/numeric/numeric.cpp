/*
 * Converts doubles to int without an undefined cast: one clamps, the other reports whether the
 * value fits.
 */
#include "vorn/utils/numeric/numeric.h"

#include <climits>
#include <cmath>

namespace vorn {

int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

bool TruncateToInt(double value, int& result) {
  if (!std::isfinite(value)) return false;
  const double truncated = std::trunc(value);
  // Truncating first lets -2147483648.9 through as INT_MIN.
  if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) return false;
  result = static_cast<int>(truncated);
  return true;
}

}  // namespace vorn
