#include "layering/layertable.h"

namespace vorn {
namespace layering {

namespace {

const char* const theLayerNames[kLayerCount] = {
    "no layer", "base",  "foundation", "io",      "events", "runtime", "inputdevice",
    "gfx",      "ui",    "tasks",      "backend", "physics", "game",   "program"};

}  // namespace

std::string LayerName(Layer layer) {
  return std::string(theLayerNames[layer]) + " (layer " + std::to_string(static_cast<int>(layer)) + ")";
}

const std::vector<LayerEntry>& LayerTable() {
  static const std::vector<LayerEntry> theTable = {
      {"vorn/types.h", kBase},
      {"vorn/platform/", kBase},
      {"vorn/designpatterns/", kFoundation},
      {"vorn/utils/", kFoundation},
      {"vorn/io/", kIo},
      {"vorn/events/", kEvents},
      {"vorn/console/", kRuntime},
      // The task core; the rest of tasks/ are the engine's tasks.
      {"vorn/tasks/ctask.", kRuntime},
      {"vorn/tasks/ctaskmanager.", kRuntime},
      {"vorn/tasks/ctimedtasks.", kRuntime},
      {"vorn/tasks/ctaskfactory.", kRuntime},
      {"vorn/tasks/ctasklibraryregistry.", kRuntime},
      {"vorn/tasks/cfakethread.", kRuntime},
      {"vorn/tasks/capplication.", kRuntime},
      {"vorn/tasks/cstartupfailure.", kRuntime},
      {"vorn/tasks/tests/", kRuntime},
      {"vorn/inputdevice/", kInput},
      {"vorn/gfx/", kGfx},
      {"vorn/ui/", kUi},
      {"vorn/tasks/", kTasks},
      {"vorn/tasks/task_debug/", kTasks},
      {"vorn/gfx/sdl/", kBackend},
      {"vorn/tasks/task_sdl/", kBackend},
      {"vorn/tasks/task_sdlmixer/", kBackend},
      {"gorblin/physics/", kPhysics},
      {"gorblin/game/", kGame},
      {"gorblin/main.cpp", kProgram},
  };
  return theTable;
}

Layer LayerOf(const std::string& path) {
  Layer layer = kNoLayer;
  std::string::size_type longest = 0;
  for (const LayerEntry& entry : LayerTable()) {
    std::string prefix = entry.prefix;
    if (prefix.size() > longest && path.compare(0, prefix.size(), prefix) == 0) {
      layer = entry.layer;
      longest = prefix.size();
    }
  }
  return layer;
}

bool MayInclude(Layer from, Layer to) {
  if (from == kNoLayer || to == kNoLayer) return false;
  switch (from) {
    case kPhysics:
      return to <= kFoundation || to == kPhysics;
    case kGame:
      return to < kBackend || to == kPhysics || to == kGame;
    case kProgram:
      return true;
    default:
      return to <= from;
  }
}

bool MayIncludeSdl(const std::string& path) {
  Layer layer = LayerOf(path);
  return layer == kBackend || path.compare(0, 14, "vorn/platform/") == 0;
}

}  // namespace layering
}  // namespace vorn
