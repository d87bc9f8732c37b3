#ifndef VORN_TYPES_H
#define VORN_TYPES_H

#include <cstdint>

namespace vorn {
namespace types {

typedef uint32_t ticks;   // milliseconds
typedef uint32_t uint32;
typedef uint16_t uint16;
typedef uint8_t uint8;
typedef int gfx_type;     // kind of image implementation: 0 null, 1 SDL

}  // namespace types
}  // namespace vorn

#endif
