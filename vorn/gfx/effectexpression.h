#ifndef VORN_GFX_EFFECTEXPRESSION_H
#define VORN_GFX_EFFECTEXPRESSION_H

#include <string>

namespace vorn {

// The expression with every token "t" (a 't' that is not part of a longer
// word such as "sqrt" or "tan") replaced by the progress, written in fixed
// notation so that small values never appear in exponent form.
std::string SubstituteProgress(const std::string& expression, float progress);

}  // namespace vorn

#endif
