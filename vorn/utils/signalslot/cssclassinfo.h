#ifndef VORN_UTILS_SIGNALSLOT_CSSCLASSINFO_H
#define VORN_UTILS_SIGNALSLOT_CSSCLASSINFO_H

#include <string>

namespace vorn {

// Per slot-offering class: the name its slots are registered under and
// whether its connections are saved. Set by the class's slot registration;
// lives until the process ends.
template <class T>
class CSSClassInfo {
 public:
  static CSSClassInfo* GetSingletonPtr() {
    static CSSClassInfo* theInstance = new CSSClassInfo;
    return theInstance;
  }

  std::string myName;
  bool mySavable = false;
};

}  // namespace vorn

#endif
