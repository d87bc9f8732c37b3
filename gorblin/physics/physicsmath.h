#ifndef GORBLIN_PHYSICS_PHYSICSMATH_H
#define GORBLIN_PHYSICS_PHYSICSMATH_H

#include <cmath>

#include "vorn/utils/vector/cvector2.h"

namespace vorn {
namespace physics {

// The few vector operations of the world and its contact tests, the only
// ones of the game.
typedef CVector2<float> Vec;

inline Vec Scale(const Vec& v, float s) { return Vec(v.x * s, v.y * s); }
inline Vec Negate(const Vec& v) { return Vec(-v.x, -v.y); }
inline float Cross(const Vec& a, const Vec& b) { return a.x * b.y - a.y * b.x; }
inline float DotOf(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }

// Makes v unit length and returns its old length; a zero vector stays.
inline float NormalizeVec(Vec& v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length != 0.0f) {
    v.x /= length;
    v.y /= length;
  }
  return length;
}

// A box's axes for its orientation: its first axis (cos, sin), its second
// the first turned a quarter.
inline Vec AxisU(float orientation) { return Vec(std::cos(orientation), std::sin(orientation)); }
inline Vec AxisV(float orientation) { return Vec(-std::sin(orientation), std::cos(orientation)); }

}  // namespace physics
}  // namespace vorn

#endif
