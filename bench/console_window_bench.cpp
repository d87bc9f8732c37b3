// The console's log listener with a long history: a log line arriving
// (measured with the built-in font) and one redraw of the newest view,
// which looks the view up by position and walks only the lines inside it.

#include <benchmark/benchmark.h>

#include <string>

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"

namespace {

void Fill(vorn::CLogListenerForConsole& listener, int lines) {
  for (int i = 0; i < lines; ++i)
    listener.Write("CTaskFactory::StartTask - started a task, line " + std::to_string(i) + "\n", 1);
}

void BM_ConsoleLineArrives(benchmark::State& state) {
  vorn::CFont font;
  vorn::CSystemFontLoader loader(&font, "");
  vorn::CLogListenerForConsole listener;
  listener.SetDefaultRenderer(&font);
  Fill(listener, static_cast<int>(state.range(0)));
  const std::string line = "Xml warning: an element without its end, line 12\n";
  for (auto _ : state) listener.Write(line, 1);
}
BENCHMARK(BM_ConsoleLineArrives)->Arg(1000)->Arg(100000);

void BM_ConsoleRedrawsTheNewestLines(benchmark::State& state) {
  vorn::CFont font;
  vorn::CSystemFontLoader loader(&font, "");
  vorn::CLogListenerForConsole listener;
  listener.SetDefaultRenderer(&font);
  Fill(listener, static_cast<int>(state.range(0)));
  const int total = listener.GetTotalHeight();
  const vorn::CRect view(0, total - 180, 400, 180);
  for (auto _ : state) benchmark::DoNotOptimize(listener.Draw(nullptr, view, true));
}
BENCHMARK(BM_ConsoleRedrawsTheNewestLines)->Arg(1000)->Arg(100000);

}  // namespace
