#ifndef VORN_GFX_SDL_CTEXTUREMANAGER_H
#define VORN_GFX_SDL_CTEXTUREMANAGER_H

#include <map>
#include <string>

#include <SDL.h>

#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/types.h"

namespace vorn {

// Shares one decoded surface between all images loaded from the same file
// (names compared exactly), with reference counts.
class CTextureManager : public CSingleton<CTextureManager> {
 public:
  CTextureManager();
  ~CTextureManager() override;

  bool Exists(const std::string& name) const;
  // Registers `surface` under `name` with count 1; a name already taken is
  // not replaced and the surface stays the caller's.
  void AddNew(const std::string& name, SDL_Surface* surface, bool keep);
  // Count + 1 and the surface; null for an unknown name.
  SDL_Surface* GetPointer(const std::string& name);
  // Count - 1, freeing the surface at 0 unless kept; a surface that was
  // never registered is freed at once.
  void Release(SDL_Surface* surface);

 private:
  struct CTexture {
    SDL_Surface* surface;
    types::uint32 count;
    bool keep;
  };
  std::map<std::string, CTexture> myTextures;
  bool myReport;
};

}  // namespace vorn

#endif
