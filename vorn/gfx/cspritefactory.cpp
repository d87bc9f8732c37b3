/*
 * Maps sprite type numbers to the names used in sprite files, through a table indexed by type
 * number, and creates sprites by number. LoadSprite treats a name ending in "xml" as a sprite file
 * and anything else as a picture. A sprite file is only parsed when a CSpriteFileReading guard
 * accepts it, which stops files that name themselves. Every loaded sprite is put on the screen
 * layer and named after its file.
 */
#include "vorn/gfx/cspritefactory.h"

#include <memory>

#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefilereading.h"
#include "vorn/gfx/cspritelayer.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/xml/cxmlfilesys.h"
#include "vorn/utils/xml/cxmlnode.h"

namespace vorn {

namespace {

// The index must match CSprite's type numbers, from TYPE_BASE at 0 to TYPE_ANIMATED at 4.
const char* const theTypeNames[] = {"sprite_base", "sprite_layer", "sprite_screenlayer", "sprite_text",
                                    "sprite_animated"};
const int theTypeCount = sizeof(theTypeNames) / sizeof(theTypeNames[0]);

// The test is case-sensitive and needs no dot: "a.XML" counts as a picture, "fooxml" as a sprite
// file. The size test keeps the start position of compare in range.
bool IsSpriteFileName(const std::string& name) {
  return name.size() > 2 && name.compare(name.size() - 3, 3, "xml") == 0;
}

}  // namespace

CSprite* CSpriteFactory::CreateSprite(int type) {
  switch (type) {
    case CSprite::TYPE_BASE: return new CSprite;
    case CSprite::TYPE_LAYER: return new CSpriteLayer;
    // This shares the one instance instead of making a new one.
    case CSprite::TYPE_SCREENLAYER: return CScreenLayer::GetSingletonPtr();
    case CSprite::TYPE_TEXT: return new CTextSprite;
    case CSprite::TYPE_ANIMATED: return new CAnimatedSprite;
    default: return nullptr;
  }
}

CSprite* CSpriteFactory::LoadSprite(const std::string& fileName) {
  CSprite* sprite = nullptr;
  if (IsSpriteFileName(fileName)) {
    CSpriteFileReading reading(fileName);
    // A refused reading leaves root null, so an empty base sprite is created.
    std::unique_ptr<CXmlNode> root(reading.IsEntered() ? XmlReadTree(fileName) : nullptr);
    int type = CSprite::TYPE_BASE;
    if (root != nullptr && root->HasAttribute("type")) {
      type = GetSpriteTypeNumber(root->GetAttributeValue("type").GetString());
    }
    // The screen layer belongs to nobody's file: a file naming it gets an
    // empty sprite that the caller may own.
    if (type == CSprite::TYPE_SCREENLAYER) {
      // The file's contents are dropped, so nothing is serialized into the shared screen layer.
      GetLogger()->Warning() << "CSpriteFactory::LoadSprite() - " << fileName
                             << ": the screen layer cannot be loaded from a file, using an empty sprite"
                             << std::endl;
      root.reset();
      type = CSprite::TYPE_BASE;
    }
    // This cannot be null: the type comes from the table lookup (0 to 4), and 2 was replaced
    // above.
    sprite = CreateSprite(type);
    if (root != nullptr) {
      CXmlFileSys filesys(root.get(), CXmlFileSys::READING);
      sprite->Serialize(&filesys);
    }
  } else {
    // A failed load gives an empty sprite, because the constructor ignores a null image.
    sprite = new CSprite(Gfx::LoadImage(fileName, COLOR_KEY));
  }
  sprite->SetParent(CScreenLayer::GetSingletonPtr());
  sprite->SetName(fileName);
  return sprite;
}

std::string CSpriteFactory::GetSpriteTypeName(int type) const {
  if (type < 0 || type >= theTypeCount) return "";
  return theTypeNames[type];
}

int CSpriteFactory::GetSpriteTypeNumber(const std::string& name) const {
  for (int i = 0; i < theTypeCount; ++i) {
    if (name == theTypeNames[i]) return i;
  }
  return 0;
}

}  // namespace vorn
