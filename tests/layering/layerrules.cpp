#include "layering/layerrules.h"

#include "layering/layertable.h"

namespace vorn {
namespace layering {

namespace {

bool IsEnginePath(const std::string& target) {
  return target.compare(0, 5, "vorn/") == 0 || target.compare(0, 8, "gorblin/") == 0;
}

// <SDL.h>, <SDL_mixer.h>, <SDL_gfxPrimitives.h>, <SDL/SDL.h>, ...
bool IsSdlHeader(const std::string& target) { return target.compare(0, 3, "SDL") == 0; }

std::string Where(const IncludeLine& include) {
  return include.file + ":" + std::to_string(include.line) + ": " +
         (include.angled ? "<" + include.target + ">" : "\"" + include.target + "\"") + ": ";
}

}  // namespace

std::vector<std::string> FilesWithoutLayer(const std::vector<std::string>& files) {
  std::vector<std::string> lost;
  for (const std::string& file : files) {
    if (LayerOf(file) == kNoLayer) lost.push_back(file + ": in no layer of the layer table");
  }
  return lost;
}

std::vector<std::string> BrokenRules(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> broken;
  for (const IncludeLine& include : includes) {
    const Layer from = LayerOf(include.file);
    if (IsSdlHeader(include.target)) {
      if (!MayIncludeSdl(include.file)) {
        broken.push_back(Where(include) + "SDL headers belong in the backend folders and platform/");
      }
      continue;
    }
    if (!IsEnginePath(include.target)) continue;
    const Layer to = LayerOf(include.target);
    if (to == kNoLayer) {
      broken.push_back(Where(include) + "names a file in no layer of the layer table");
    } else if (to == kBackend && from != kBackend) {
      broken.push_back(Where(include) + "only the backend folders include a backend folder");
    } else if (!MayInclude(from, to)) {
      broken.push_back(Where(include) + LayerName(from) + " may not include " + LayerName(to));
    }
  }
  return broken;
}

}  // namespace layering
}  // namespace vorn
