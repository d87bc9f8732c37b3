/*
 * Keeps the sprite's own image in step with a text source. The interval set at construction calls
 * Run, which redraws the view only when the source reports a change. Resize swaps in new buffers
 * of the new size and forces one redraw at once.
 */
#include "vorn/tasks/task_debug/clotsatextsprite.h"

#include "vorn/gfx/gfx.h"
#include "vorn/tasks/task_debug/itextsource.h"

namespace vorn {

CLotsaTextSprite::CLotsaTextSprite(int w, int h) : CSprite(Gfx::NewBuffer(w, h)), mySource(nullptr) {
  SetInterval(REDRAW_INTERVAL);
  Start();
}

CRect CLotsaTextSprite::GetView() const {
  const int total = mySource != nullptr ? mySource->GetTotalHeight() : 0;
  // Example: a text 500 pixels tall in a sprite 200 high gives a view from y 300. A text shorter
  // than the sprite gives a negative y.
  return CRect(0, total - myImageRect.h, myImageRect.w, myImageRect.h);
}

void CLotsaTextSprite::Run() {
  if (mySource == nullptr || myBaseImage == nullptr) return;
  if (mySource->Draw(myBaseImage, GetView(), false)) MakeDirty();
}

void CLotsaTextSprite::Resize(int w, int h) {
  if (w == myImageRect.w && h == myImageRect.h) return;
  MakeDirty();
  const bool alphaCopy = myPixelData != nullptr && myPixelData != myBaseImage;
  IPixel* canvas = Gfx::NewBuffer(w, h);
  SetImages(canvas, alphaCopy ? canvas->CreateAlphaCopy(myAlpha) : canvas);
  myImageRect.w = w;
  myImageRect.h = h;
  if (mySource != nullptr) {
    mySource->Draw(myBaseImage, GetView(), true);
    if (myPixelData != myBaseImage) ShowDerivedImage(myBaseImage->CreateAlphaCopy(myAlpha));
  }
}

}  // namespace vorn
