/*
 * Keeps every window as a plain record in a map keyed by handle, so tests can read text, styles
 * and state even after a window is destroyed. Handles grow from 1, so the map's last entries are
 * the newest windows, which Click and SendCommand aim at. GetMessage drains the queue and, when it
 * is empty, runs the next scripted step, which may post messages; create messages are dispatched
 * at once instead.
 */
#include "vorn/platform/memorywindowsystem.h"

namespace vorn {
namespace platform {

// Destroyed windows stay in the map but count as missing for the interface calls.
CMemoryWindowSystem::CWindow* CMemoryWindowSystem::Open(WindowHandle window) {
  auto it = myWindows.find(window);
  if (it == myWindows.end() || it->second.destroyed) return nullptr;
  return &it->second;
}

const CMemoryWindowSystem::CWindow* CMemoryWindowSystem::NewestOpenTopLevel() const {
  // Walking backwards from the highest handle finds the newest window first.
  for (auto it = myWindows.rbegin(); it != myWindows.rend(); ++it) {
    if (it->second.parent == 0 && !it->second.destroyed) return &it->second;
  }
  return nullptr;
}

bool CMemoryWindowSystem::Click(int id) {
  const CWindow* top = NewestOpenTopLevel();
  if (top == nullptr) return false;
  // Only direct children of that window are searched, and a destroyed or non-button control with
  // the id does not count.
  for (const CWindow* child : Children(top->handle)) {
    if (child->id == id && child->className == "button" && !child->destroyed) {
      CWindowMessage m;
      m.window = top->handle;
      m.type = MESSAGE_COMMAND;
      m.id = id;
      // Queued, not dispatched: the procedure runs when the loop takes the message.
      myQueue.Post(m);
      return true;
    }
  }
  return false;
}

bool CMemoryWindowSystem::SendCommand(int id, int code) {
  const CWindow* top = NewestOpenTopLevel();
  if (top == nullptr) return false;
  CWindowMessage m;
  m.window = top->handle;
  m.type = MESSAGE_COMMAND;
  m.id = id;
  m.code = code;
  // No control with this id need exist; the command goes out as long as a top-level window is
  // open.
  myQueue.Post(m);
  return true;
}

const CMemoryWindowSystem::CWindow* CMemoryWindowSystem::FindTopLevel(const std::string& className) const {
  for (auto it = myWindows.rbegin(); it != myWindows.rend(); ++it) {
    if (it->second.parent == 0 && it->second.className == className) return &it->second;
  }
  return nullptr;
}

const CMemoryWindowSystem::CWindow* CMemoryWindowSystem::Find(WindowHandle window) const {
  auto it = myWindows.find(window);
  return it == myWindows.end() ? nullptr : &it->second;
}

std::vector<const CMemoryWindowSystem::CWindow*> CMemoryWindowSystem::Children(WindowHandle parent) const {
  std::vector<const CWindow*> children;
  for (const auto& entry : myWindows) {
    // A parent of 0 returns nothing, so top-level windows are never listed as children.
    if (entry.second.parent == parent && parent != 0) children.push_back(&entry.second);
  }
  return children;
}

int CMemoryWindowSystem::CountTopLevel(const std::string& className) const {
  int count = 0;
  for (const auto& entry : myWindows) {
    // Destroyed windows are counted too.
    if (entry.second.parent == 0 && entry.second.className == className) ++count;
  }
  return count;
}

int CMemoryWindowSystem::CountRegistrations(const std::string& className) const {
  auto it = myRegistrations.find(className);
  return it == myRegistrations.end() ? 0 : it->second;
}

const CWindowClass* CMemoryWindowSystem::FindClass(const std::string& className) const {
  auto it = myClasses.find(className);
  return it == myClasses.end() ? nullptr : &it->second;
}

// Assigning a fresh object clears windows, classes, registration counts, queue, steps and the
// handle counter at once.
void CMemoryWindowSystem::Reset() { *this = CMemoryWindowSystem(); }

bool CMemoryWindowSystem::RegisterClass(const CWindowClass& windowClass) {
  myClasses[windowClass.name] = windowClass;
  // Replacing a class still counts, so this tells how often a name was registered, not how many
  // classes exist.
  ++myRegistrations[windowClass.name];
  return true;
}

WindowHandle CMemoryWindowSystem::CreateWindow(unsigned int exStyle, const std::string& className,
                                               const std::string& text, unsigned int style, int x, int y,
                                               int width, int height, WindowHandle parent, int id) {
  // Controls may have any class name here; only a top-level's class is checked.
  if (parent == 0 && myClasses.count(className) == 0) return 0;
  // A destroyed parent is refused like a missing one.
  if (parent != 0 && Open(parent) == nullptr) return 0;
  CWindow w;
  w.handle = myNext++;
  w.parent = parent;
  w.className = className;
  w.text = text;
  w.exStyle = exStyle;
  w.style = style;
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  w.id = id;
  myWindows[w.handle] = w;
  if (parent == 0) {
    CWindowMessage m;
    m.window = w.handle;
    m.type = MESSAGE_CREATE;
    // Dispatched at once, unlike a queued message, so the class procedure can build its controls
    // before this call returns the handle.
    DispatchMessage(m);
  }
  return w.handle;
}

void CMemoryWindowSystem::ShowWindow(WindowHandle window) {
  if (CWindow* w = Open(window)) w->shown = true;
}

void CMemoryWindowSystem::SetFont(WindowHandle window, FontHandle font, bool) {
  if (CWindow* w = Open(window)) w->font = font;
}

void CMemoryWindowSystem::SetWindowText(WindowHandle window, const std::string& text) {
  if (CWindow* w = Open(window)) w->text = text;
}

int CMemoryWindowSystem::GetWindowTextLength(WindowHandle window) {
  CWindow* w = Open(window);
  return w ? static_cast<int>(w->text.size()) : 0;
}

std::string CMemoryWindowSystem::GetWindowText(WindowHandle window, int maxCount) {
  CWindow* w = Open(window);
  if (w == nullptr || maxCount <= 0) return std::string();
  return w->text.substr(0, static_cast<size_t>(maxCount));
}

bool CMemoryWindowSystem::GetMessage(CWindowMessage& message) {
  for (;;) {
    const CMessageQueue::Taken taken = myQueue.Take(message);
    if (taken != CMessageQueue::TAKEN_NOTHING) return taken == CMessageQueue::TAKEN_MESSAGE;
    // With neither a message nor a step left, the wait is counted and the loop ends as on quit.
    if (mySteps.empty()) {
      ++myUnanswered;
      return false;
    }
    Step step = mySteps.front();
    mySteps.pop_front();
    // The step runs with the queue empty; whatever it posts is taken on the next turn round the
    // loop.
    step(*this);
  }
}

int CMemoryWindowSystem::DispatchMessage(const CWindowMessage& message) {
  const CWindow* w = Find(message.window);
  if (w == nullptr) return 0;
  if (w->parent != 0) w = Find(w->parent);
  auto it = w ? myClasses.find(w->className) : myClasses.end();
  if (it == myClasses.end() || it->second.procedure == nullptr) return DefWindowProc(message);
  return it->second.procedure(*this, message);
}

void CMemoryWindowSystem::DestroyWindow(WindowHandle window) {
  CWindow* w = Open(window);
  if (w == nullptr) return;
  w->destroyed = true;
  w->shown = false;
  // Only direct children are marked; the records stay for tests to inspect.
  for (auto& entry : myWindows) {
    if (entry.second.parent == window) {
      entry.second.destroyed = true;
      entry.second.shown = false;
    }
  }
}

int CMemoryWindowSystem::DefWindowProc(const CWindowMessage& message) {
  if (message.type == MESSAGE_CLOSE) DestroyWindow(message.window);
  return 0;
}

}  // namespace platform
}  // namespace vorn
