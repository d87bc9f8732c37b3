// The widget tree under load: a desktop with a number of frames, each laid
// out like a window (a title bar, two buttons and a client area given as
// expressions, and content inside the client area).
//   RouteMouseMove: one pointer move routed from the desktop to its target.
//   RelayoutOnResize: the desktop resized; every frame scales with it and
//   its layouts are evaluated again.

#include <benchmark/benchmark.h>

#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/cuievent.h"
#include "vorn/ui/cwidget.h"

namespace {

using vorn::CRect;
using vorn::CVector2;
using vorn::ui::CDesktopWidget;
using vorn::ui::CWidget;

CWidget* Part(CWidget* parent, const char* x, const char* y, const char* w, const char* h) {
  CWidget* part = new CWidget(parent, CRect(0, 0, 1, 1), false, "", "");
  part->SetLayout(x, y, w, h);
  return part;
}

CDesktopWidget* BuildDesktop(int frames) {
  CDesktopWidget::Delete();
  CDesktopWidget* desktop = CDesktopWidget::GetSingletonPtr();
  desktop->Resize(800, 600);
  for (int i = 0; i < frames; ++i) {
    CWidget* frame = new CWidget(desktop, CRect(10 + 7 * i, 10 + 5 * i, 300, 200), false, "", "");
    Part(frame, "parent.x + 2", "parent.y + 2", "parent.w - 4", "20");
    Part(frame, "parent.x + parent.w - 50", "parent.y + 2", "20", "20");
    Part(frame, "parent.x + parent.w - 25", "parent.y + 2", "20", "20");
    CWidget* client = Part(frame, "parent.x + 2", "parent.y + 22", "parent.w - 4", "parent.h - 24");
    for (int k = 0; k < 4; ++k) new CWidget(client, CRect(10, 10 + 30 * k, 100, 20), true, "", "");
  }
  return desktop;
}

void RouteMouseMove(benchmark::State& state) {
  CDesktopWidget* desktop = BuildDesktop(static_cast<int>(state.range(0)));
  int x = 0;
  for (auto _ : state) {
    vorn::ui::CUiMouseEvent move(vorn::ui::event_mouse_move, CVector2<int>(100 + (x & 63), 150), 0,
                                 nullptr);
    desktop->ProcessEvent(&move);
    ++x;
  }
  CDesktopWidget::Delete();
}
BENCHMARK(RouteMouseMove)->Arg(1)->Arg(20);

void RelayoutOnResize(benchmark::State& state) {
  CDesktopWidget* desktop = BuildDesktop(static_cast<int>(state.range(0)));
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    desktop->Resize(wide ? 1024 : 800, wide ? 768 : 600);
  }
  CDesktopWidget::Delete();
}
BENCHMARK(RelayoutOnResize)->Arg(1)->Arg(20);

}  // namespace
