/*
 * Follows an inflated ICC profile as InflatePngStream's sink hands it over. Take copies the
 * 132-byte header, then each 12-byte tag entry, into fixed buffers, using myHave for the bytes of
 * the current part, and only counts the bytes after the table. CheckHeader and TakeTag judge each
 * part once it is whole and may end the walk. Cost reports the bytes taken until the header
 * passes, then the header's whole length.
 */
#include "vorn/gfx/sdl/pictureformats/pngprofile.h"

#include <cstring>

namespace vorn {

namespace {

// The most libpng allocates for one chunk (its PNG_USER_CHUNK_MALLOC_MAX).
const unsigned long LIBPNG_CHUNK_BYTES = 8000000;

unsigned long Be32At(const unsigned char* p) {
  return static_cast<unsigned long>(p[0]) << 24 | static_cast<unsigned long>(p[1]) << 16 |
         static_cast<unsigned long>(p[2]) << 8 | p[3];
}

}  // namespace

bool CPngProfile::CheckHeader() {
  myLength = Be32At(myHeader);
  myTags = Be32At(myHeader + 128);
  // As png_icc_check_length and png_icc_check_header refuse, in their order.
  if (myLength < 132 || myLength > LIBPNG_CHUNK_BYTES) return false;
  if (myHeader[8] > 3 && (myLength & 3) != 0) return false;
  // Each tag entry is 12 bytes after the header, so a length of 156 allows at most 2 tags; the
  // check above keeps the subtraction from wrapping.
  if (myTags > (myLength - 132) / 12) return false;
  if (Be32At(myHeader + 64) >= 0xffff) return false;
  if (Be32At(myHeader + 36) != 0x61637370UL) return false;  // "acsp"
  const unsigned long space = Be32At(myHeader + 16);
  if (space != (myColour ? 0x52474220UL : 0x47524159UL)) return false;  // "RGB " or "GRAY"
  const unsigned long kind = Be32At(myHeader + 12);
  if (kind == 0x61627374UL || kind == 0x6c696e6bUL) return false;  // "abst", "link"
  const unsigned long encoding = Be32At(myHeader + 20);
  return encoding == 0x58595a20UL || encoding == 0x4c616220UL;  // "XYZ ", "Lab "
}

bool CPngProfile::TakeTag() {
  const unsigned long start = Be32At(myTag + 4), length = Be32At(myTag + 8);
  ++myTagsRead;
  // A tag outside the profile ends libpng's walk of the table.
  if (start > myLength || length > myLength - start) return false;
  if ((start & 3) != 0) ++myMisaligned;
  return true;
}

bool CPngProfile::Take(const unsigned char* bytes, std::size_t count) {
  std::size_t at = 0;
  while (at < count && myPart != DONE) {
    if (myPart == HEADER) {
      // The smaller of what this call has left and what the header still needs: a first call of
      // 100 bytes copies 100, and the next copies 32 before it reaches the table.
      const std::size_t part = count - at < 132 - myHave ? count - at : 132 - myHave;
      std::memcpy(myHeader + myHave, bytes + at, part);
      myHave += part;
      at += part;
      myTaken += part;
      if (myHave < 132) continue;
      myHave = 0;
      myAllocated = CheckHeader();
      // A refused header leaves myAllocated false, so Cost stays at the 132 bytes taken; a header
      // with no tags goes straight to REST.
      myPart = !myAllocated ? DONE : myTags > 0 ? TAGS : REST;
    } else if (myPart == TAGS) {
      const std::size_t part = count - at < 12 - myHave ? count - at : 12 - myHave;
      std::memcpy(myTag + myHave, bytes + at, part);
      myHave += part;
      at += part;
      myTaken += part;
      if (myHave < 12) continue;
      myHave = 0;
      if (!TakeTag()) myPart = DONE;
      else if (myTagsRead == myTags) myPart = REST;
    } else {
      // myTaken already counts the header and the table, so this is what remains of the declared
      // length; bytes past it in this call are not counted.
      const unsigned long long left = myLength - myTaken;
      const std::size_t part = count - at < left ? count - at : static_cast<std::size_t>(left);
      at += part;
      myTaken += part;
    }
    // Checked after every step, so a table that ends exactly at the declared length finishes here
    // without entering REST's branch.
    if (myPart == REST && myTaken == myLength) myPart = DONE;
  }
  return myPart != DONE;
}

unsigned long long CPngProfile::Cost() const { return myAllocated ? myLength : myTaken; }

}  // namespace vorn
