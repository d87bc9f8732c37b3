/*
 * Keeps decoded images of the sprites used during play alive by loading them once up front. The
 * constructor lists the effect sprites, the kitten picture for each of the three damage states and
 * three spin looks, and each bonus sign that has a file. It then reads each sprite file's image
 * name and loads that image with the colour key, keeping the images that load and skipping the
 * rest.
 */
#include "gorblin/game/cgamepictures.h"

#include <memory>

#include "gorblin/game/bonustable.h"
#include "gorblin/game/cgamebody.h"
#include "gorblin/game/numbersfont.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/utils/color/ccolor.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {

const char* const theEffects[] = {
    "data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_hit_small.xml",
    "data/gfx/kitten_hit_big.xml",   "data/gfx/hellfire.xml",
    "data/gfx/oven_burning.xml",
};

}  // namespace

std::string CGamePictures::PictureOf(const std::string& spriteFile) {
  // The tree is freed on return; only direct children of the root are searched, and the first
  // ImageFilename wins.
  std::unique_ptr<CXmlNode> root(XmlReadTree(spriteFile));
  std::string picture;
  if (root != nullptr) {
    for (int i = 0; i < root->GetChildCount(); ++i) {
      const CXmlNode* child = root->GetChild(i);
      if (child->GetName() == "ImageFilename") {
        picture = child->GetContent();
        break;
      }
    }
  }
  return picture;
}

CGamePictures::CGamePictures() : myFont(LoadNumbersFont(NUMBERS_FONT_FILE)) {
  std::vector<std::string> files(std::begin(theEffects), std::end(theEffects));
  for (int state = CGameBody::STATE_FRESH; state <= CGameBody::STATE_WRECKED; ++state) {
    for (int look = CGameBody::LOOK_CALM; look <= CGameBody::LOOK_SPINNING_HARD; ++look) {
      files.push_back(CGameBody::KittenPicture(state, look));
    }
  }
  // The table must be filled before GetBonusSign is called, since until then every kind gives an
  // empty sign.
  InitBonusTable();
  for (int kind = 0; kind < BONUS_KIND_COUNT; ++kind) {
    if (!GetBonusSign(kind).empty()) files.push_back(GetBonusSign(kind));
  }
  for (const std::string& file : files) {
    const std::string picture = PictureOf(file);
    if (picture.empty()) continue;
    IPixel* image = Gfx::LoadImage(picture, COLOR_KEY);
    if (image == nullptr || image->IsNullBuffer()) continue;
    myImages.emplace_back(image);
  }
}

CGamePictures::~CGamePictures() = default;

}  // namespace vorn
