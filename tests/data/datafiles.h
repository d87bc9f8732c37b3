#ifndef VORN_TESTS_DATA_DATAFILES_H
#define VORN_TESTS_DATA_DATAFILES_H

// Helpers of the data suites: the shipped data/ folder of the checkout, its
// files, and pictures read into plain RGBA pixels.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "vorn/utils/xml/cxmlfilesys.h"
#include "vorn/utils/xml/cxmlnode.h"

namespace vorn {
namespace testing {

inline std::string SourcePath(const std::string& relative) {
  return std::string(VORN_SOURCE_DIR) + "/" + relative;
}

// Every file under the folder, relative to it, sorted.
inline std::vector<std::string> FilesUnder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The XML files under data/, as names relative to the checkout.
inline std::vector<std::string> DataXmlFiles() {
  std::vector<std::string> result;
  for (const std::string& f : FilesUnder(SourcePath("data")))
    if (EndsWith(f, ".xml")) result.push_back("data/" + f);
  return result;
}

using XmlTree = std::unique_ptr<CXmlNode>;

inline XmlTree ReadShippedTree(const std::string& relative) {
  return XmlTree(XmlReadTree(SourcePath(relative)));
}

// The first child with that name, or null.
inline CXmlNode* Child(const CXmlNode* node, const std::string& name) {
  if (node == nullptr) return nullptr;
  for (int i = 0; i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->GetName() == name) return node->GetChild(i);
  return nullptr;
}

// The content of the first child with that name, or "".
inline std::string Content(const CXmlNode* node, const std::string& child) {
  CXmlNode* c = Child(node, child);
  return c ? c->GetContent() : "";
}

inline std::string Attribute(const CXmlNode* node, const std::string& name) {
  if (node == nullptr || !node->HasAttribute(name)) return "";
  return node->GetAttributeValue(name).GetString();
}

inline int IntAttribute(const CXmlNode* node, const std::string& name) {
  return std::atoi(Attribute(node, name).c_str());
}

// A picture file as 32-bit RGBA pixels; empty when it does not load.
class CPicture {
 public:
  explicit CPicture(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return;
    SDL_PixelFormat format{};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x000000ffu;
    format.Gmask = 0x0000ff00u;
    format.Bmask = 0x00ff0000u;
    format.Amask = 0xff000000u;
    format.Gshift = 8;
    format.Bshift = 16;
    format.Ashift = 24;
    format.alpha = 255;
    mySurface = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE | SDL_SRCALPHA);
    SDL_FreeSurface(loaded);
  }
  ~CPicture() {
    if (mySurface) SDL_FreeSurface(mySurface);
  }
  CPicture(const CPicture&) = delete;
  CPicture& operator=(const CPicture&) = delete;

  bool IsLoaded() const { return mySurface != nullptr; }
  int Width() const { return mySurface ? mySurface->w : 0; }
  int Height() const { return mySurface ? mySurface->h : 0; }
  // Alpha at (x, y); 0 outside the picture.
  int Alpha(int x, int y) const {
    if (!mySurface || x < 0 || y < 0 || x >= mySurface->w || y >= mySurface->h) return 0;
    const Uint8* row = static_cast<const Uint8*>(mySurface->pixels) + y * mySurface->pitch;
    return row[4 * x + 3];
  }

 private:
  SDL_Surface* mySurface = nullptr;
};

}  // namespace testing
}  // namespace vorn

#endif
