#ifndef GORBLIN_GAME_CGFXRESOURCES_H
#define GORBLIN_GAME_CGFXRESOURCES_H

#include <map>
#include <string>

#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

class CSprite;
class CXmlFileSys;

// The sprite registry: which sprite file shows the rigid body with a given
// index ("handle"). Read from "data/gfx/gfx_resources.xml" as "Sprite"
// children with the attributes "handle" and "sprite_file".
class CGfxResources : public CSingleton<CGfxResources> {
 public:
  // What a handle that is not registered shows.
  static const char* const DEFAULT_SPRITE_FILE;

  void Serialize(CXmlFileSys* filesys);

  // An existing handle keeps its file.
  void Add(int handle, const std::string& file);
  std::string GetSpriteFile(int handle) const;
  int GetCount() const { return static_cast<int>(myFiles.size()); }
  void Clear() { myFiles.clear(); }

  // The handle's sprite, on the screen layer; null when it cannot be loaded.
  CSmartPtr<CSprite> GetSprite(int handle) const;
  // A sprite file loaded onto the screen layer; null when loading fails.
  static CSmartPtr<CSprite> LoadSprite(const std::string& file);
  // False for a sprite that shows nothing: the sprite factory's answer to a
  // file it could not read.
  static bool IsLoaded(const CSprite* sprite);

 private:
  std::map<int, std::string> myFiles;
};

}  // namespace vorn

#endif
