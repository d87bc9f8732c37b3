#include "vorn/taskcore/cstartupfailure.h"

#include <cstdio>

namespace vorn {

namespace {

// Built on first use; never destroyed, as a report may come during teardown.
std::string& TheMessage() {
  static std::string* message = new std::string;
  return *message;
}

}  // namespace

void CStartupFailure::Report(const std::string& what) {
  if (!TheMessage().empty()) return;
  TheMessage() = what.empty() ? std::string("unknown failure") : what;
  std::fprintf(stderr, "vorn: %s\n", TheMessage().c_str());
  std::fflush(stderr);
}

bool CStartupFailure::HasFailed() { return !TheMessage().empty(); }

std::string CStartupFailure::GetMessage() { return TheMessage(); }

void CStartupFailure::Clear() { TheMessage().clear(); }

}  // namespace vorn
