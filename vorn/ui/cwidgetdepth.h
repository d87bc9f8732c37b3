#ifndef VORN_UI_CWIDGETDEPTH_H
#define VORN_UI_CWIDGETDEPTH_H

namespace vorn {
namespace ui {

class CWidget;

// A widget's place in the front order. The widget and its subtree occupy
// the depths from depth - span + 1 up to depth; a lower depth is in front
// and becomes the Z of the widget's sprite.
class CWidgetDepth {
 public:
  explicit CWidgetDepth(CWidget* owner) : myDepth(0), mySpan(1), myOwner(owner) {}

  int GetDepth() const { return myDepth; }
  int GetSpan() const { return mySpan; }
  CWidget* GetOwner() const { return myOwner; }

  // Gives the children, back to front, the depths below the owner;
  // recursive renumbers their own children first. With propagate, the
  // owner's parent then re-places the siblings in front of the owner, and
  // so on up to the root.
  void Renumber(bool recursive, bool propagate);
  // Moves the siblings in front of the child (one of the owner's children)
  // just below the subtree behind each, then does the same one level up.
  void PlaceAfter(const CWidget* child);
  // Moves the owner's whole subtree by delta levels.
  void ShiftBy(int delta);

 private:
  CWidgetDepth(const CWidgetDepth&) = delete;
  CWidgetDepth& operator=(const CWidgetDepth&) = delete;

  int myDepth;
  int mySpan;
  CWidget* myOwner;
};

}  // namespace ui
}  // namespace vorn

#endif
