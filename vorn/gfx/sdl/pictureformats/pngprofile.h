#ifndef VORN_GFX_SDL_PICTUREFORMATS_PNGPROFILE_H
#define VORN_GFX_SDL_PICTUREFORMATS_PNGPROFILE_H

#include <cstddef>

namespace vorn {

// An iCCP chunk's ICC profile, fed as it is inflated, judged as libpng
// 1.6's reader judges it: its 132-byte header first (length, tag count,
// intent, signature, colour space, class, encoding), then its tag table,
// then the rest. libpng inflates each part only when the one before it
// passed, and allocates the whole profile once its header has. Each part
// is looked at as it comes, in a few bytes of state: no profile is kept.
class CPngProfile {
 public:
  // colour: whether the PNG is of colour (not grey) pixels.
  explicit CPngProfile(bool colour) : myColour(colour) {}

  // Takes the next inflated bytes; false once libpng would inflate no more.
  bool Take(const unsigned char* bytes, std::size_t count);

  // The bytes libpng inflates or allocates for the profile so far: its
  // header, then the length the header gives once it has passed.
  unsigned long long Cost() const;
  // How often libpng warns that a tag's data does not start on a multiple
  // of 4 bytes (once a tag, as it walks the table).
  unsigned long MisalignedTags() const { return myMisaligned; }

 private:
  enum Part { HEADER, TAGS, REST, DONE };
  bool CheckHeader();
  bool TakeTag();

  bool myColour;
  Part myPart = HEADER;
  unsigned char myHeader[132] = {};
  unsigned char myTag[12] = {};
  std::size_t myHave = 0;  // bytes of the header or of the tag entry so far
  unsigned long long myTaken = 0;
  unsigned long myLength = 0, myTags = 0, myTagsRead = 0;
  unsigned long myMisaligned = 0;
  bool myAllocated = false;
};

}  // namespace vorn

#endif
