// Feeds arbitrary first lines to the OGF description parser.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/gfx/font/cogffontloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  vorn::COgfDescription description;
  std::string error;
  if (vorn::COgfFontLoader::ParseLine(line, "fuzz.ogf", description, error)) {
    // A line that parses describes as many widths as characters.
    if (description.widths.size() != 2 * description.order.size()) __builtin_trap();
    if (description.columns <= 0 || description.rows <= 0) __builtin_trap();
    // The loader multiplies these into the sheet size.
    if (static_cast<long long>(description.columns) * description.cellWidth > INT_MAX ||
        static_cast<long long>(description.rows) * description.cellHeight > INT_MAX)
      __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
