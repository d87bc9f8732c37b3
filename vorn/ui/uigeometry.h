#ifndef VORN_UI_UIGEOMETRY_H
#define VORN_UI_UIGEOMETRY_H

#include "vorn/utils/numeric/numeric.h"

namespace vorn {
namespace ui {

// Sums and differences of widget coordinates, held at the int range:
// layouts may put rects anywhere.
inline int AddCoords(int a, int b) { return ClampToInt(static_cast<double>(a) + b); }
inline int SubCoords(int a, int b) { return ClampToInt(static_cast<double>(a) - b); }

}  // namespace ui
}  // namespace vorn

#endif
