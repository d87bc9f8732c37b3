/*
 * Draws a sprite layer straight onto the display image and reports what it drew as dirty screen
 * areas. The layer's target is a sprite wrapping the display. Update draws everything when the
 * display or its clip rectangle has changed or a full redraw was requested; otherwise it draws
 * only children at or below myThreshold. Removing or hiding a sprite first marks the whole screen
 * dirty.
 */
#include "vorn/gfx/cscreenlayer.h"

#include "vorn/gfx/gfx.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

// The screen layer's target: a sprite showing the display image, which it
// never frees.
class CScreenTargetSprite : public CSprite {
 public:
  explicit CScreenTargetSprite(IPixel* display) { SetDisplay(display); }
  ~CScreenTargetSprite() override {
    // Both pointers refer to the display, not to an image this sprite owns, so they are cleared
    // before the base class is destroyed.
    myPixelData = nullptr;
    myBaseImage = nullptr;
  }
  void SetDisplay(IPixel* display) {
    myPixelData = display;
    myBaseImage = display;
    myKeepBackground = false;
    // The image rectangle covers the display's clip area, or is empty without a display.
    myImageRect = display != nullptr ? display->GetClipRect() : CRect(0, 0, 0, 0);
  }
};

CScreenLayer::CScreenLayer()
    : myRedrawAll(false), myScreen(GetScreen()), myScreenTarget(new CScreenTargetSprite(myScreen)) {
  // myTarget and myScreenTarget refer to the same sprite; the destructor clears the raw pointer
  // first.
  myTarget = myScreenTarget.get();
}

CScreenLayer::~CScreenLayer() {
  myTarget = nullptr;
  myScreenTarget.reset();
}

CSprite* CScreenLayer::GetTarget() const { return myScreenTarget.get(); }

void CScreenLayer::DirtyWholeScreen() {
  if (myScreen != nullptr) myScreen->AddDirtyRect(myScreen->GetClipRect());
}

void CScreenLayer::RemoveSprite(CSprite* sprite) {
  DirtyWholeScreen();
  CSpriteLayer::RemoveSprite(sprite);
}

void CScreenLayer::HideSprite(CSprite* sprite) {
  DirtyWholeScreen();
  CSpriteLayer::HideSprite(sprite);
}

namespace {

void ReportDirty(CSprite* child, IPixel* screen) {
  if (screen == nullptr) return;
  int count = child->GetDirtyRectCount();
  for (int i = 0; i < count; ++i) screen->AddDirtyRect(child->GetDirtyRect(i));
}

}  // namespace

bool CScreenLayer::Redraw(CSprite* toWhere) {
  if (myChildren.empty()) return false;
  // When even the front child lies above the threshold, nothing is drawn.
  if (myChildren.front()->GetZ() > myThreshold) return false;
  // Example: with myThreshold 5 and child z 1, 3, 7 from front to back, 7 is skipped, 3 then 1 are
  // drawn, and myThreshold ends at 0.
  for (std::list<CSprite*>::reverse_iterator it = myChildren.rbegin(); it != myChildren.rend(); ++it) {
    CSprite* child = *it;
    if (child->GetZ() > myThreshold) continue;
    // Dirty areas are reported before the child redraws.
    ReportDirty(child, myScreen);
    child->Redraw(toWhere);
    myThreshold = child->GetZ();
  }
  // One below the last drawn z, so the next Redraw skips the children just drawn.
  --myThreshold;
  return true;
}

bool CScreenLayer::DrawAll(CSprite* toWhere) {
  *GetLogger() << "drawing all" << std::endl;
  if (myChildren.empty()) return false;
  AddDirty(myChildren.back());
  // Every child is drawn, whatever the threshold; myThreshold ends one below the z of the last
  // child drawn.
  for (std::list<CSprite*>::reverse_iterator it = myChildren.rbegin(); it != myChildren.rend(); ++it) {
    CSprite* child = *it;
    ReportDirty(child, myScreen);
    child->Redraw(toWhere);
    myThreshold = child->GetZ();
  }
  --myThreshold;
  return true;
}

void CScreenLayer::Update() {
  // Read again on each call; with no display, nothing is drawn.
  myScreen = GetScreen();
  if (myScreen == nullptr) return;
  CRect screenRect = myScreen->GetClipRect();
  // A requested full redraw, a changed clip rectangle or a different display rebinds the target
  // and draws everything.
  if (myRedrawAll || myScreenTarget->GetRect() != screenRect ||
      myScreenTarget->GetPixelData(myScreenTarget.get()) != myScreen) {
    myRedrawAll = false;
    myScreenTarget->SetDisplay(myScreen);
    DrawAll(myScreenTarget.get());
    return;
  }
  Redraw(myScreenTarget.get());
}

}  // namespace vorn
