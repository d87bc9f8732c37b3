#ifndef GORBLIN_GAME_CGAMEPICTURES_H
#define GORBLIN_GAME_CGAMEPICTURES_H

#include <memory>
#include <string>
#include <vector>

#include "vorn/gfx/ipixel.h"

namespace vorn {

class CFont;

// Holds the pictures of the sprites the game loads again and again during
// play (kitten looks, effects, bonus signs, the numbers font), so that the
// image factory keeps them decoded instead of reading the files anew for
// every hit. Nothing is drawn from them.
class CGamePictures {
 public:
  CGamePictures();
  ~CGamePictures();

  // The picture a sprite file names ("ImageFilename"); empty when the file
  // cannot be read or names none.
  static std::string PictureOf(const std::string& spriteFile);
  int GetCount() const { return static_cast<int>(myImages.size()); }

 private:
  CGamePictures(const CGamePictures&) = delete;
  CGamePictures& operator=(const CGamePictures&) = delete;

  std::vector<PixelPtr> myImages;
  std::unique_ptr<CFont> myFont;
};

}  // namespace vorn

#endif
