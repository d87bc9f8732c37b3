/*
 * Keeps the map from handle to sprite file and turns handles into loaded sprites. Serialize writes
 * one Sprite node per entry in ascending handle order, or reads the nodes back through Add.
 * GetSprite looks up the file, falling back to the default, and LoadSprite returns a sprite only
 * when IsLoaded accepts it.
 */
#include "gorblin/game/cgfxresources.h"

#include <memory>

#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

const char* const CGfxResources::DEFAULT_SPRITE_FILE = "data/gui/close.gif";

void CGfxResources::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    for (std::map<int, std::string>::const_iterator it = myFiles.begin(); it != myFiles.end();
         ++it) {
      filesys->StartNode("Sprite");
      filesys->AddAttribute("handle", CAnyContainer(it->first));
      filesys->AddAttribute("sprite_file", CAnyContainer(it->second));
      filesys->EndNode("Sprite");
    }
  } else if (filesys->IsReading()) {
    const CXmlNode* root = filesys->GetNode();
    if (root == nullptr) return;
    for (int i = 0; i < root->GetChildCount(); ++i) {
      const CXmlNode* child = root->GetChild(i);
      // Children with other names are skipped, and so are Sprite nodes missing either attribute;
      // since Add never overwrites, the first entry for a repeated handle wins.
      if (child->GetName() != "Sprite") continue;
      int handle = 0;
      std::string file;
      if (!XmlReadAttribute(child, "handle", handle)) continue;
      if (!XmlReadAttribute(child, "sprite_file", file)) continue;
      Add(handle, file);
    }
  }
}

void CGfxResources::Add(int handle, const std::string& file) { myFiles.insert(std::make_pair(handle, file)); }

std::string CGfxResources::GetSpriteFile(int handle) const {
  std::map<int, std::string>::const_iterator it = myFiles.find(handle);
  return it == myFiles.end() ? DEFAULT_SPRITE_FILE : it->second;
}

CSmartPtr<CSprite> CGfxResources::GetSprite(int handle) const {
  return LoadSprite(GetSpriteFile(handle));
}

CSmartPtr<CSprite> CGfxResources::LoadSprite(const std::string& file) {
  std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
  // The unique_ptr deletes a sprite that shows nothing, and the caller gets a null pointer.
  if (!IsLoaded(sprite.get())) return CSmartPtr<CSprite>();
  return CSmartPtr<CSprite>(sprite.release());
}

bool CGfxResources::IsLoaded(const CSprite* sprite) {
  if (sprite == nullptr || sprite->IsEmpty()) return false;
  // The cast lets a const sprite be passed where GetPixelData expects a non-const one.
  const IPixel* image = sprite->GetPixelData(const_cast<CSprite*>(sprite));
  return image != nullptr && !image->IsNullBuffer();
}

}  // namespace vorn
