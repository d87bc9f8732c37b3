#ifndef VORN_TASKS_CTASKGFXTEST_H
#define VORN_TASKS_CTASKGFXTEST_H

#include <memory>

#include "vorn/taskcore/ctask.h"
#include "vorn/utils/color/ccolor.h"

namespace vorn {

class CGfxTestSprites;

// Task type "gfxtest": paints a colour gradient straight into the screen
// image, shows a background and lets 50 footballs bounce around. Needs the
// "gfx" task for the screen image.
class CTaskGfxTest : public CTask {
 public:
  CTaskGfxTest();
  ~CTaskGfxTest() override;

  bool Init(CConsoleParams* params) override;
  bool Init() override { return true; }
  void Update() override;
  void Exit() override;

  CGfxTestSprites* GetSprites() const { return mySprites.get(); }

  // The gradient's colour at (x, y).
  static CColor GradientColor(int x, int y);

 private:
  std::unique_ptr<CGfxTestSprites> mySprites;
};

}  // namespace vorn

#endif
