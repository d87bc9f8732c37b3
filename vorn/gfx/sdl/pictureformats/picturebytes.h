#ifndef VORN_GFX_SDL_PICTUREFORMATS_PICTUREBYTES_H
#define VORN_GFX_SDL_PICTUREFORMATS_PICTUREBYTES_H

#include <cstddef>
#include <string>

namespace vorn {

// A reading cursor over a picture file's bytes for the size readers. A read
// past the end gives 0 (or -1 from Get) and is remembered: Ok() is then
// false. Positions are 64-bit, so no offset from a file can wrap.
class CPictureBytes {
 public:
  explicit CPictureBytes(const std::string& bytes, unsigned long long at = 0) : myBytes(bytes), myPos(at) {}

  const std::string& Bytes() const { return myBytes; }
  unsigned long long Size() const { return myBytes.size(); }
  unsigned long long Pos() const { return myPos; }
  bool Ok() const { return myOk; }
  bool Has(unsigned long long count) const { return myPos <= Size() && count <= Size() - myPos; }

  void Seek(unsigned long long at) { myPos = at; }
  void Skip(unsigned long long count) { myPos += count; }

  // The next byte, or -1 at the end (which does not count as a failed read).
  int Get() { return myPos < Size() ? static_cast<unsigned char>(myBytes[myPos++]) : -1; }

  unsigned long U8() { return Take(1, false); }
  unsigned long Le16() { return Take(2, false); }
  unsigned long Be16() { return Take(2, true); }
  unsigned long Le32() { return Take(4, false); }
  unsigned long Be32() { return Take(4, true); }
  long Le32Signed() { return Signed(Le32()); }

  static long Signed(unsigned long v) {
    return v >= 0x80000000UL ? static_cast<long>(static_cast<long long>(v) - 0x100000000LL) : static_cast<long>(v);
  }

 private:
  unsigned long Take(int count, bool bigEndian) {
    if (!Has(static_cast<unsigned long long>(count))) {
      myOk = false;
      myPos = Size();
      return 0;
    }
    unsigned long v = 0;
    for (int i = 0; i < count; ++i) {
      const unsigned long b = static_cast<unsigned char>(myBytes[myPos + i]);
      v |= bigEndian ? b << (8 * (count - 1 - i)) : b << (8 * i);
    }
    myPos += count;
    return v;
  }

  const std::string& myBytes;
  unsigned long long myPos;
  bool myOk = true;
};

}  // namespace vorn

#endif
