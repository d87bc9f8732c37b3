/*
 * Builds the console window in the desktop tree, with a console widget and a text input in its
 * client area, and wires the input's enter, up and down signals to this object. Entered lines go
 * both to the history and to a queue emptied by TakeTypedLines. myWindow and myTextInput are null
 * whenever no window exists. Each handler checks myTextInput first, so a signal arriving after the
 * window is gone does nothing.
 */
#include "vorn/tasks/task_debug/cconsolewindow.h"

#include "vorn/tasks/task_debug/cconsolewidget.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {

namespace {

// The console's window widget: tells the console window when it goes, so
// that nothing is left pointing at it when the desktop tree deletes it.
class CConsoleFrame : public ui::CWindowWidget {
 public:
  CConsoleFrame(CConsoleWindow* owner, ui::CWidget* parent, const CRect& rect,
                const std::string& name, const std::string& spriteFile)
      : ui::CWindowWidget(parent, rect, false, name, spriteFile), myOwner(owner) {}
  ~CConsoleFrame() override {
    // Clears the owner's pointers as the frame goes, so Toggle and the owner's destructor never
    // delete it a second time.
    if (myOwner != nullptr) myOwner->ForgetWindow();
  }

 private:
  CConsoleWindow* myOwner;
};

}  // namespace

CConsoleWindow::CConsoleWindow() : myWindow(nullptr), myTextInput(nullptr), myHistoryPosition(0) {}

// Deleting the frame calls ForgetWindow back, leaving both pointers null.
CConsoleWindow::~CConsoleWindow() { delete myWindow; }

void CConsoleWindow::Create() {
  myWindow = new CConsoleFrame(this, ui::CDesktopWidget::GetSingletonPtr(), CRect(10, 10, 400, 200),
                               "Dev-tool", "data/gui/background.png");
  ui::CWidget* client = myWindow->GetClientArea();
  new CConsoleWidget(client, "Dev-tool: console");  // the client area owns it
  myTextInput = new ui::CTextInputWidget(client, CRect(10, 190, 400, 20), false, "Dev-tool: input",
                                         "data/gui/text_input.xml");
  myTextInput->SetLayout("parent.x", "parent.y + parent.h - 20", "parent.w", "20");
  myTextInput->myEnterSignal.Connect(new CSlot(this, &CConsoleWindow::OnEnter));
  myTextInput->myUpSignal.Connect(new CSlot(this, &CConsoleWindow::OnHistoryBack));
  myTextInput->myDownSignal.Connect(new CSlot(this, &CConsoleWindow::OnHistoryForward));
  // ShowHistoryEntry shows entry size-1-position, so position 0 is the newest entry.
  myHistoryPosition = 0;
}

void CConsoleWindow::Toggle() {
  if (myWindow == nullptr) {
    Create();
    return;
  }
  ui::CWindowWidget* window = myWindow;
  // Pointers are cleared before the delete, so no stale pointer is held while the frame is torn
  // down.
  ForgetWindow();
  delete window;
}

void CConsoleWindow::ForgetWindow() {
  myWindow = nullptr;
  myTextInput = nullptr;
}

void CConsoleWindow::OnEnter() {
  if (myTextInput == nullptr) return;
  const std::string line = myTextInput->GetText();
  myTextInput->SetText("");
  myHistory.push_back(line);
  myHistoryPosition = 0;
  myTypedLines.push_back(line);
}

std::vector<std::string> CConsoleWindow::TakeTypedLines() {
  std::vector<std::string> lines;
  // Swapping hands over the queue and leaves it empty in one step.
  lines.swap(myTypedLines);
  return lines;
}

void CConsoleWindow::OnHistoryBack() {
  if (myTextInput == nullptr) return;
  // At position 0, text not yet entered is kept in the history, so Up does not lose it.
  if (myHistoryPosition == 0 && !myTextInput->GetText().empty())
    myHistory.push_back(myTextInput->GetText());
  if (myHistory.empty()) return;
  const int size = static_cast<int>(myHistory.size());
  ++myHistoryPosition;
  // Clamped so the oldest entry stays shown: with 3 entries the position stops at 2, which is
  // index 0.
  if (myHistoryPosition >= size) myHistoryPosition = size - 1;
  ShowHistoryEntry();
}

void CConsoleWindow::OnHistoryForward() {
  if (myTextInput == nullptr || myHistory.empty()) return;
  // Stops at 0, the newest entry; pressing Down there shows it again.
  if (myHistoryPosition > 0) --myHistoryPosition;
  ShowHistoryEntry();
}

void CConsoleWindow::ShowHistoryEntry() {
  const int size = static_cast<int>(myHistory.size());
  // The callers keep the position within 0..size-1, since the history only grows, so the index is
  // in range.
  myTextInput->SetText(myHistory[size - 1 - myHistoryPosition]);
}

}  // namespace vorn
