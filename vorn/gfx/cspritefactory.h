#ifndef VORN_GFX_CSPRITEFACTORY_H
#define VORN_GFX_CSPRITEFACTORY_H

#include <string>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

class CSprite;

// Makes sprites by type number and loads them from pictures or sprite XML
// files. Loaded sprites belong to the caller and start on the screen layer.
class CSpriteFactory : public CStaticSingleton<CSpriteFactory> {
 public:
  // 0 sprite, 1 layer, 2 the screen layer itself, 3 text, 4 animated; null
  // for other numbers.
  CSprite* CreateSprite(int type);
  // Never null: a name ending in "xml" is a sprite file, anything else a
  // picture.
  CSprite* LoadSprite(const std::string& fileName);

  std::string GetSpriteTypeName(int type) const;
  // 0 for names that are not in the table.
  int GetSpriteTypeNumber(const std::string& name) const;
};

}  // namespace vorn

#endif
