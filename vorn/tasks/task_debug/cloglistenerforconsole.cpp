#include "vorn/tasks/task_debug/cloglistenerforconsole.h"

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/ipixel.h"

namespace vorn {

namespace {

// Height given to a line when the renderer reports none, so that every
// kept line owns a place in the weighted list.
const int MIN_LINE_HEIGHT = 1;
// Height of the area a line is laid out in.
const int LAYOUT_HEIGHT = 200;

CLogListenerForConsole* theInstance = nullptr;
bool theInstanceGone = false;

// Adds the console listener to the logger before main and takes it away
// again at exit, when the logger may already be gone.
class CConsoleListenerHolder {
 public:
  CConsoleListenerHolder() { CLogListenerForConsole::GetInstance(); }
  ~CConsoleListenerHolder() {
    if (theInstance == nullptr) return;
    if (CLogger::Exists()) GetLogger()->RemoveListener(theInstance);
    delete theInstance;
    theInstance = nullptr;
    theInstanceGone = true;
  }
};

CConsoleListenerHolder theConsoleListenerHolder;

}  // namespace

CLogListenerForConsole* CLogListenerForConsole::GetInstance() {
  if (theInstance == nullptr && !theInstanceGone) {
    theInstance = new CLogListenerForConsole;
    GetLogger()->AddListener(theInstance);
  }
  return theInstance;
}

CLogListenerForConsole::CLogListenerForConsole()
    : myMinLevel(0), myChanged(true), myView(0, 0, 0, 0), myDefaultRenderer(nullptr) {}

CLogListenerForConsole::~CLogListenerForConsole() {}

int CLogListenerForConsole::Measure(const std::string& text) const {
  if (myDefaultRenderer == nullptr) return MIN_LINE_HEIGHT;
  const int height = myDefaultRenderer->Draw(nullptr, text, CRect(0, 0, myView.w, LAYOUT_HEIGHT)).y;
  return height < MIN_LINE_HEIGHT ? MIN_LINE_HEIGHT : height;
}

// Called from inside every log write: it must not log itself.
void CLogListenerForConsole::Write(const std::string& line, int level) {
  if (level < myMinLevel) return;
  const int height = Measure(line);
  const int total = myLines.GetTotalWeight();
  if (myView.y <= total && total <= myView.y + myView.h) myChanged = true;
  myLines.Add(CLine(level, line), height);
}

void CLogListenerForConsole::SetDefaultRenderer(CFont* font) {
  myDefaultRenderer = font;
  Relayout();
}

void CLogListenerForConsole::Relayout() {
  for (LineVector::iterator i = myLines.begin(); i != myLines.end(); ++i)
    i->first.weight = Measure(i->second.text);
  myLines.Recalculate();
  myChanged = true;
}

bool CLogListenerForConsole::Draw(IPixel* target, const CRect& view, bool force) {
  if (view.w != myView.w) {
    myView.w = view.w;
    Relayout();
  }
  if (!myChanged && !force && view == myView) return false;
  if (target != nullptr) target->Clear(CRect(0, 0, target->GetWidth(), target->GetHeight()));
  myView = view;

  // The line holding the offset view.y: the last one starting at or before it.
  LineVector::iterator line = myLines.myItems.upper_bound(LineVector::CRange(view.y, 0));
  if (line != myLines.begin()) {
    --line;
    if (!line->first.Contains(view.y)) line = myLines.end();
  } else {
    line = myLines.end();
  }

  const long long bottom = static_cast<long long>(view.y) + view.h;
  bool relayout = false;
  for (; line != myLines.end() && line->first.start < bottom; ++line) {
    if (myDefaultRenderer == nullptr) continue;
    const CRect rect(view.x, line->first.start - view.y, view.w, LAYOUT_HEIGHT);
    int height = myDefaultRenderer->Draw(target, line->second.text, rect).y - rect.y;
    if (height < MIN_LINE_HEIGHT) height = MIN_LINE_HEIGHT;
    if (height != line->first.weight) {
      line->first.weight = height;
      relayout = true;
    }
  }
  myChanged = false;
  if (relayout) Relayout();
  return true;
}

}  // namespace vorn
