/*
 * An installed system wins; otherwise one FLTK system, built on first need, serves until the
 * program ends.
 */
#include "vorn/platform/windowsystem.h"

#include "vorn/platform/fltkwindowsystem.h"

namespace vorn {
namespace platform {

namespace {
IWindowSystem*& Installed() {
  static IWindowSystem* installed = nullptr;
  return installed;
}
}  // namespace

IWindowSystem* GetWindowSystem() {
  if (Installed()) return Installed();
  static CFltkWindowSystem desktop;
  return &desktop;
}

void SetWindowSystem(IWindowSystem* system) { Installed() = system; }

}  // namespace platform
}  // namespace vorn
