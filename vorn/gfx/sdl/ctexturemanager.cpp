/*
 * Maps file names to shared SDL surfaces, each with a use count and a keep flag. AddNew starts an
 * entry at count 1 and GetPointer adds one for each further user. Release looks the entry up by
 * surface pointer with a linear scan over the map, so its cost grows with the number of registered
 * textures.
 */
#include "vorn/gfx/sdl/ctexturemanager.h"

#include "vorn/utils/logger/clogger.h"

namespace vorn {

CTextureManager::CTextureManager() : myReport(true) {}

// Surfaces still registered at exit may belong to images that outlive the
// manager, so they are left alone.
CTextureManager::~CTextureManager() {}

bool CTextureManager::Exists(const std::string& name) const { return myTextures.find(name) != myTextures.end(); }

void CTextureManager::AddNew(const std::string& name, SDL_Surface* surface, bool keep) {
  if (Exists(name)) {
    if (myReport) {
      GetLogger()->Error() << "CTextureManager::AddNew() - trying to add a new texture, but we already have "
                              "one of the same name: "
                           << name << std::endl;
    }
    return;
  }
  CTexture texture;
  texture.surface = surface;
  texture.count = 1;
  texture.keep = keep;
  myTextures[name] = texture;
}

SDL_Surface* CTextureManager::GetPointer(const std::string& name) {
  std::map<std::string, CTexture>::iterator i = myTextures.find(name);
  if (i == myTextures.end()) {
    if (myReport) {
      GetLogger()->Warning() << "CTextureManager::GetPointer() - trying to get pointer to a file that doesn't "
                                "exist: "
                             << name << std::endl;
    }
    return nullptr;
  }
  // The count is raised before the surface is returned, so each successful GetPointer needs a
  // matching Release.
  ++i->second.count;
  return i->second.surface;
}

void CTextureManager::Release(SDL_Surface* surface) {
  if (surface == nullptr) return;
  for (std::map<std::string, CTexture>::iterator i = myTextures.begin(); i != myTextures.end(); ++i) {
    if (i->second.surface != surface) continue;
    // The guard keeps a kept texture already at 0 from wrapping its unsigned count when it is
    // released again.
    if (i->second.count > 0) --i->second.count;
    if (i->second.count == 0 && !i->second.keep) {
      SDL_FreeSurface(surface);
      // The erase invalidates i, so the loop returns at once instead of advancing.
      myTextures.erase(i);
    }
    return;
  }
  SDL_FreeSurface(surface);
}

}  // namespace vorn
