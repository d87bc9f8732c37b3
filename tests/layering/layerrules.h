#ifndef VORN_TESTS_LAYERING_LAYERRULES_H
#define VORN_TESTS_LAYERING_LAYERRULES_H

// The rules an include line must keep, each failure as one line that names
// the file, the line and the rule.

#include <string>
#include <vector>

#include "layering/includescan.h"

namespace vorn {
namespace layering {

// Files the layer table does not place.
std::vector<std::string> FilesWithoutLayer(const std::vector<std::string>& files);

// Include lines that break the dependency order, name a backend folder from
// outside one, or name an SDL header outside the folders allowed to.
std::vector<std::string> BrokenRules(const std::vector<IncludeLine>& includes);

}  // namespace layering
}  // namespace vorn

#endif
