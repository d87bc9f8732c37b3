/*
 * Reports a command's usage text the way its table chose: logged as an error or warning line with
 * an empty result, or returned as the result.
 */
#include "vorn/taskcore/ctaskcommand.h"

#include "vorn/utils/logger/clogger.h"

namespace vorn {

std::string CCommandUsage::Misused() const {
  const std::string text = myText != nullptr ? myText : "";
  switch (myReport) {
    case AS_ERROR_LINE:
      GetLogger()->Error() << text << std::endl;
      return "";
    case AS_WARNING_LINE:
      GetLogger()->Warning() << text << std::endl;
      return "";
    case AS_RESULT:
      break;
  }
  return text;
}

}  // namespace vorn
