#ifndef VORN_UTILS_NUMERIC_NUMERIC_H
#define VORN_UTILS_NUMERIC_NUMERIC_H

namespace vorn {

// Truncates toward zero like a plain cast, but defined for every input: NaN
// gives 0 and values beyond the int range give INT_MIN or INT_MAX. For
// console numbers (priorities, key codes, sizes) and game values that
// become whole numbers.
int ClampToInt(double value);

// Truncates toward zero into result when the value is finite and fits an
// int; otherwise (NaN, infinity, out of range) result is left unchanged and
// false is returned.
bool TruncateToInt(double value, int& result);

}  // namespace vorn

#endif
