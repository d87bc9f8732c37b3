#ifndef VORN_UTILS_CONTAINERS_ARRAY2D_CARRAY2D_H
#define VORN_UTILS_CONTAINERS_ARRAY2D_CARRAY2D_H

#include <cstdint>
#include <vector>

namespace vorn {

// A two-dimensional array with clamped access. The cell (x, y), for
// 0 <= x <= width and 0 <= y <= height, is the element x + y * width: x runs
// over width + 1 columns while the row stride is width, so the cell
// (width, y) and the cell (0, y + 1) are one element.
template <class T>
class CArray2D {
 public:
  // Row proxy of operator[]: remembers the column, indexes the row unchecked.
  class CRow {
   public:
    explicit CRow(CArray2D* array) : myX(0), myArray(array) {}

    T& operator[](int y) { return myArray->myData[myX + y * myArray->myWidth]; }

    int myX;
    CArray2D* myArray;
  };

  CArray2D() : myWidth(0), myHeight(0), mySize(1), myRow(this), myData(mySize + 1) {}

  CArray2D(const CArray2D& other)
      : myWidth(other.myWidth), myHeight(other.myHeight), mySize(other.mySize), myRow(this),
        myData(other.myData) {}

  CArray2D& operator=(const CArray2D& other) {
    myWidth = other.myWidth;
    myHeight = other.myHeight;
    mySize = other.mySize;
    myData = other.myData;
    return *this;
  }

  // Existing elements keep their places in the vector; new ones are T().
  void Resize(int w, int h) {
    myWidth = w;
    myHeight = h;
    mySize = (w + 1) * (h + 1);
    myData.resize(mySize + 1);
  }

  T& At(int x, int y) { return myData[Index(x, y)]; }
  const T& At(int x, int y) const { return myData[Index(x, y)]; }

  T& Set(int x, int y, const T& value) {
    T& cell = myData[Index(x, y)];
    cell = value;
    return cell;
  }

  // Unclamped access: array[x][y]; the caller keeps x and y in range.
  CRow& operator[](int x) {
    myRow.myX = x;
    return myRow;
  }

  // Assigns value to every addressable cell.
  void Fill(const T& value) {
    for (int i = 0; i < mySize; ++i) myData[i] = value;
  }

  // Keeps the cells from (x, y) to (x + w, y + h), read with clamping.
  void Crop(int x, int y, int w, int h) {
    std::vector<T> cropped((w + 1) * (h + 1));
    for (int j = y; j <= y + h; ++j) {
      for (int i = x; i <= x + w; ++i) cropped[(j - y) * w + (i - x)] = At(i, j);
    }
    myData.swap(cropped);
    myWidth = w;
    myHeight = h;
    mySize = (w + 1) * (h + 1);
  }

  int32_t myWidth;
  int32_t myHeight;
  int32_t mySize;
  CRow myRow;
  std::vector<T> myData;

 private:
  int Index(int x, int y) const {
    if (x < 0) x = 0;
    if (x > myWidth) x = myWidth;
    if (y < 0) y = 0;
    if (y > myHeight) y = myHeight;
    return x + y * myWidth;
  }
};

}  // namespace vorn

#endif
