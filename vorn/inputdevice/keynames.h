#ifndef VORN_INPUTDEVICE_KEYNAMES_H
#define VORN_INPUTDEVICE_KEYNAMES_H

#include <string>

namespace vorn {

// Key codes are SDL 1.2 key symbols, 0 to KEY_CODE_COUNT - 1.
const int KEY_CODE_COUNT = 323;

// The code of a key name (compared exactly), or 0 for any other text.
int NameToKey(const std::string& name);

// The name of a code, or "unknown key".
std::string KeyToName(int key);

}  // namespace vorn

#endif
