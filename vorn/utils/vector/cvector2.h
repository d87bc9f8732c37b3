#ifndef VORN_UTILS_VECTOR_CVECTOR2_H
#define VORN_UTILS_VECTOR_CVECTOR2_H

namespace vorn {

// A two-component vector: points and sizes on screen (int), positions and
// velocities in the game (float).
template <class T>
class CVector2 {
 public:
  CVector2() : x(T()), y(T()) {}
  CVector2(const T& x_, const T& y_) : x(x_), y(y_) {}
  CVector2(const CVector2& other) = default;
  CVector2& operator=(const CVector2& other) = default;

  CVector2 operator+(const CVector2& other) const { return CVector2(x + other.x, y + other.y); }
  CVector2 operator-(const CVector2& other) const { return CVector2(x - other.x, y - other.y); }
  CVector2& operator+=(const CVector2& other) {
    x += other.x;
    y += other.y;
    return *this;
  }

  // Exact comparison, also for floating-point components.
  bool operator==(const CVector2& other) const { return x == other.x && y == other.y; }
  bool operator!=(const CVector2& other) const { return !(*this == other); }

  T x, y;
};

}  // namespace vorn

#endif
