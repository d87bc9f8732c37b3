#ifndef VORN_TASKS_TASK_DEBUG_CLOGLISTENERFORCONSOLE_H
#define VORN_TASKS_TASK_DEBUG_CLOGLISTENERFORCONSOLE_H

#include <string>

#include "vorn/tasks/task_debug/itextsource.h"
#include "vorn/utils/containers/weightedvector/cweightedvector.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

class CFont;

// Keeps every log line from start-up on, each weighted by its height in
// pixels, and draws the lines of a view with its default renderer. Without
// a renderer every line is 1 pixel high and nothing is drawn.
class CLogListenerForConsole : public ILogListener, public ITextSource {
 public:
  struct CLine {
    CLine() : level(0) {}
    CLine(int l, const std::string& t) : level(l), text(t) {}
    int level;
    std::string text;
  };
  typedef CWeightedVector<CLine> LineVector;

  CLogListenerForConsole();
  ~CLogListenerForConsole() override;

  // The process-wide console listener, added to the logger before main.
  static CLogListenerForConsole* GetInstance();

  void Write(const std::string& line, int level) override;
  // Every level is drawn with the default renderer.
  void SetRenderer(int level, CFont* font) {
    (void)level;
    (void)font;
  }
  void SetDefaultRenderer(CFont* font);
  CFont* GetDefaultRenderer() const { return myDefaultRenderer; }

  int GetTotalHeight() override { return myLines.GetTotalWeight(); }
  bool Draw(IPixel* target, const CRect& view, bool force) override;

  void SetMinLevel(int level) { myMinLevel = level; }
  bool IsChanged() const { return myChanged; }
  CRect GetView() const { return myView; }
  const LineVector& GetLines() const { return myLines; }

 private:
  CLogListenerForConsole(const CLogListenerForConsole&) = delete;
  CLogListenerForConsole& operator=(const CLogListenerForConsole&) = delete;

  int Measure(const std::string& text) const;
  void Relayout();

  int myMinLevel;
  bool myChanged;
  CRect myView;
  CFont* myDefaultRenderer;
  LineVector myLines;
};

}  // namespace vorn

#endif
