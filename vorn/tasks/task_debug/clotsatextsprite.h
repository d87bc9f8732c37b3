#ifndef VORN_TASKS_TASK_DEBUG_CLOTSATEXTSPRITE_H
#define VORN_TASKS_TASK_DEBUG_CLOTSATEXTSPRITE_H

#include "vorn/gfx/csprite.h"
#include "vorn/taskcore/cfakethread.h"

namespace vorn {

class ITextSource;

// A sprite that shows the newest part of a tall text: every 100 ms it lets
// its text source (not owned) redraw the view that ends at the text's
// bottom into its own image, and is marked dirty when the source drew.
class CLotsaTextSprite : public CSprite, public CFakeThread {
 public:
  static constexpr int REDRAW_INTERVAL = 100;

  CLotsaTextSprite(int w, int h);

  void SetTextSource(ITextSource* source) { mySource = source; }
  ITextSource* GetTextSource() const { return mySource; }
  // The part of the text the sprite shows: its own size, scrolled so that
  // the newest lines fill it.
  CRect GetView() const;

  void Resize(int w, int h) override;
  void Run() override;

 private:
  ITextSource* mySource;
};

}  // namespace vorn

#endif
