/*
 * Converts a CColor to and from a packed 32-bit value through its per-channel masks and shifts.
 * With the default layout, 0x11223344 unpacks to r 0x44, g 0x33, b 0x22 and a 0x11.
 */
#include "vorn/utils/color/ccolor.h"

namespace vorn {

CColor::CColor(types::uint32 packed)
    : r(0), g(0), b(0), a(0),
      rmask(0x000000ff), gmask(0x0000ff00), bmask(0x00ff0000), amask(0xff000000),
      rshift(0), gshift(8), bshift(16), ashift(24) {
  // The initialiser list must set the masks and shifts before this call, because SetUint32 reads
  // them.
  SetUint32(packed);
}

types::uint32 CColor::GetUint32() const {
  return (types::uint32(r) << rshift) | (types::uint32(g) << gshift) |
         (types::uint32(b) << bshift) | (types::uint32(a) << ashift);
}

void CColor::SetUint32(types::uint32 packed) {
  r = types::uint8((packed & rmask) >> rshift);
  g = types::uint8((packed & gmask) >> gshift);
  b = types::uint8((packed & bmask) >> bshift);
  a = types::uint8((packed & amask) >> ashift);
}

}  // namespace vorn
