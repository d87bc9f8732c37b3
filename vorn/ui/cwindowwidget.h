#ifndef VORN_UI_CWINDOWWIDGET_H
#define VORN_UI_CWINDOWWIDGET_H

#include <string>

#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

class CButtonWidget;
class CUiMouseState;

// A frame with a title bar (drag to move, double-click to maximise), a
// maximise and a close button and a client area for the content; it is
// resized by dragging its borders. Closing only raises a request that the
// window's owner polls.
class CWindowWidget : public CWidget {
 public:
  // Border bits.
  enum { BORDER_LEFT = 1, BORDER_RIGHT = 2, BORDER_TOP = 4, BORDER_BOTTOM = 8 };
  static const int BORDER_THICKNESS = 3;
  static const int CORNER_LENGTH = 20;

  CWindowWidget();
  CWindowWidget(CWidget* parent, const CRect& rect, bool relative, const std::string& name,
                const std::string& spriteFile);
  virtual ~CWindowWidget() {}

  // A press brings the window to the front before it is routed.
  void ProcessEvent(CUiEvent* event) override;
  // Border cursors and border dragging.
  void OnEvent(CUiEvent* event) override;
  void OnParentResize(const CRect& oldParentRect) override {
    CWidget::OnParentResize(oldParentRect);
  }
  virtual CWidget* GetClientArea() const { return myClientArea; }

  void ToggleMaximize();
  void RequestClose() { myCloseRequested = true; }
  bool IsCloseRequested() const { return myCloseRequested; }
  bool IsMaximized() const { return myMaximized; }
  bool IsResizable() const { return myResizable; }
  bool IsBorderDragging() const { return myBorderDragging; }
  CButtonWidget* GetTitleBar() const { return myTitleBar; }
  CButtonWidget* GetMaximizeButton() const { return myMaximizeButton; }
  CButtonWidget* GetCloseButton() const { return myCloseButton; }

  int HitTestBorder(const CVector2<int>& point) const;
  int GetBorderCursor(const CVector2<int>& point) const;
  void ResizeByBorder(int bits, int x, int y);

  int GetMinimumWidth() const { return myMinimumWidth; }
  int GetMinimumHeight() const { return myMinimumHeight; }

 private:
  void BuildParts();
  void RestoreArrow(CUiMouseState* state);

  CButtonWidget* myMaximizeButton;
  CButtonWidget* myCloseButton;
  CButtonWidget* myTitleBar;
  CWidget* myClientArea;
  bool myCloseRequested;
  bool myResizable;
  bool myMaximized;
  CRect mySavedRect;
  int myDragBorderBits;
  int myBorderDragButtons;
  bool myBorderDragging;
  CVector2<int> myDragOffset;
  bool myCursorChanged;
  int myMinimumWidth;
  int myMinimumHeight;
};

}  // namespace ui
}  // namespace vorn

#endif
