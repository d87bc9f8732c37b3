/*
 * Keeps the single process-wide handler; while it is null, samples begin and end nothing.
 */
#include "vorn/utils/profiler/iprofilehandler.h"

namespace vorn {

namespace {
IProfileHandler* theProfileHandler = nullptr;
}  // namespace

void SetProfileHandler(IProfileHandler* handler) { theProfileHandler = handler; }

IProfileHandler* GetProfileHandler() { return theProfileHandler; }

}  // namespace vorn
