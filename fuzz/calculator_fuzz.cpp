// Evaluates arbitrary text as an expression with the float and double
// calculators and as a postfix text with the int evaluator, and turns the
// results into ints the way the layout does.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/utils/calculator/ccalculator.h"
#include "vorn/utils/calculator/cpostfix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int result = 0;

  vorn::CCalculator<double> layout;
  vorn::TruncateToInt(layout.Evaluate(text), result);
  // Leftover values feed the next evaluation.
  vorn::TruncateToInt(layout.Evaluate(text), result);

  vorn::CCalculator<float> effect;
  vorn::TruncateToInt(effect.Evaluate(text), result);

  vorn::CPostfix<int> integers;
  result = integers.Calculate(text);
  (void)result;
  return 0;
}
