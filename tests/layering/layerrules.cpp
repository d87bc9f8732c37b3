/*
 * Turns scanned include lines into one message per broken rule, each starting with the file, the
 * line and the include as written. BrokenRules rejects computed includes, normalizes the named
 * file, and sorts it into engine files under vorn/ or gorblin/ and outside headers. Outside
 * headers are checked against the per-kind rules of the layer table, and engine files against the
 * layer order. Messages keep the input's order, and one include can yield two, because a
 * beside-the-file include still goes through the other checks.
 */
#include "layering/layerrules.h"

#include "layering/layertable.h"

#include <filesystem>

namespace vorn {
namespace layering {

namespace {

bool IsEnginePath(const std::string& target) {
  return target.compare(0, 5, "vorn/") == 0 || target.compare(0, 8, "gorblin/") == 0;
}

std::string Where(const IncludeLine& include) {
  std::string written;
  switch (include.form) {
    case IncludeForm::QUOTED:
      written = "\"" + include.target + "\"";
      break;
    case IncludeForm::ANGLED:
      written = "<" + include.target + ">";
      break;
    case IncludeForm::COMPUTED:
      written = include.target;
      break;
  }
  return include.file + ":" + std::to_string(include.line) + ": " + written + ": ";
}

// Called only for a kind the file may not include, and STANDARD is allowed everywhere, so the
// default text serves SYSTEM. Format readers get their own SDL text because, outside the three
// listed readers, they may not include SDL even though they sit in backend folders.
const char* OutsideRule(const std::string& path, OutsideHeader kind) {
  switch (kind) {
    case OutsideHeader::SDL:
      if (IsFormatReader(path)) return "the format readers read bytes: SDL headers belong in the three that meet SDL";
      return "SDL headers belong in the backend folders and platform/clock.cpp";
    case OutsideHeader::CODEC:
      return "libFLAC, FluidSynth, libtiff and zlib headers belong in the backend folders";
    case OutsideHeader::FLTK:
      return "FLTK and X11 headers belong in platform/fltkwindowsystem.cpp";
    default:
      return "POSIX and other system headers belong in platform/";
  }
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
    if (include.form == IncludeForm::COMPUTED) {
      broken.push_back(Where(include) + "a computed include cannot be checked");
      continue;
    }
    if (include.besideFile) broken.push_back(Where(include) + "includes are written from the checkout's root");
    // What the compiler opens: a quoted name beside the file, else the name.
    const std::string path = std::filesystem::path(include.resolved.empty() ? include.target : include.resolved)
                                 .lexically_normal()
                                 .generic_string();
    // A quoted name found beside the file, or a path that normalizes to a climb above the root
    // (vorn/../../x.h becomes ../x.h), names a checkout file outside both trees. Any other
    // non-engine name is taken for an outside header.
    if (!IsEnginePath(path) && (!include.resolved.empty() || path.compare(0, 3, "../") == 0)) {
      broken.push_back(Where(include) + "names a file outside vorn/ and gorblin/");
      continue;
    }
    if (!IsEnginePath(path)) {
      const OutsideHeader kind = KindOfHeader(include.target);
      if (!MayIncludeOutside(include.file, kind)) broken.push_back(Where(include) + OutsideRule(include.file, kind));
      continue;
    }
    const Layer from = LayerOf(include.file);
    const Layer to = LayerOf(path);
    // The backend test runs before MayInclude, so an include of a backend file from anywhere else
    // gets this message, even from gorblin/main.cpp, which MayInclude allows everything.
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
