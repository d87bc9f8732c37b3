#ifndef GORBLIN_GAME_CGAMEPICTURES_H
#define GORBLIN_GAME_CGAMEPICTURES_H

#include <string>
#include <vector>

namespace vorn {

class CFont;
class IPixel;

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

  std::vector<IPixel*> myImages;
  CFont* myFont;
};

}  // namespace vorn

#endif
