/*
 * Maps the window-system interface onto FLTK: each window or control gets an integer handle keyed
 * to a record of its widget, parent handle and class. FLTK's static callbacks find the system
 * through a process-wide pointer and turn clicks and close requests into queued messages.
 * GetMessage takes from that queue and otherwise runs FLTK's event wait, and DispatchMessage hands
 * each message to the procedure of the top-level window's class.
 */
#include "vorn/platform/fltkwindowsystem.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vorn {
namespace platform {

namespace {

const int FONT_SIZE = 12;

// The system that FLTK's static callbacks reach: the newest constructed instance, cleared by its
// own destructor only if no later one has replaced it.
CFltkWindowSystem*& Current() {
  static CFltkWindowSystem* current = nullptr;
  return current;
}

// A handle travels through FLTK as the widget's user-data pointer, so handle 5 becomes the pointer
// value 5 and back.
WindowHandle HandleOf(void* data) { return static_cast<WindowHandle>(reinterpret_cast<intptr_t>(data)); }
void* DataOf(WindowHandle handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }

}  // namespace

CFltkWindowSystem::CFltkWindowSystem() { Current() = this; }

CFltkWindowSystem::~CFltkWindowSystem() {
  // Top-level handles are gathered first because DestroyWindow erases from myWindows, which would
  // break a loop over the map itself; each top-level takes its controls with it.
  std::vector<WindowHandle> tops;
  for (const auto& entry : myWindows) {
    if (entry.second.parent == 0) tops.push_back(entry.first);
  }
  for (WindowHandle top : tops) DestroyWindow(top);
  if (Current() == this) Current() = nullptr;
}

bool CFltkWindowSystem::IsAvailable() {
  // The answer is cached: -1 means not yet asked, and later calls return the first result without
  // opening another display.
  if (myAvailable < 0) {
    const char* name = std::getenv("DISPLAY");
    Display* display = (name && *name) ? XOpenDisplay(nullptr) : nullptr;
    // FLTK ends the process when it cannot open a display itself, so it is
    // given one that is known to work.
    if (display) fl_open_display(display);
    myAvailable = display ? 1 : 0;
  }
  return myAvailable == 1;
}

bool CFltkWindowSystem::RegisterClass(const CWindowClass& windowClass) {
  myClasses[windowClass.name] = windowClass;
  return true;
}

CFltkWindowSystem::CEntry* CFltkWindowSystem::Entry(WindowHandle window) {
  auto it = myWindows.find(window);
  return it == myWindows.end() ? nullptr : &it->second;
}

void CFltkWindowSystem::Post(WindowHandle window, int type, int id) {
  CWindowMessage m;
  m.window = window;
  m.type = type;
  m.id = id;
  myQueue.Post(m);
}

// A click becomes a command to the button's parent window carrying the button's id, with code left
// at 0.
void CFltkWindowSystem::OnButton(Fl_Widget*, void* data) {
  CFltkWindowSystem* system = Current();
  if (system == nullptr) return;
  CEntry* entry = system->Entry(HandleOf(data));
  if (entry) system->Post(entry->parent, MESSAGE_COMMAND, entry->id);
}

void CFltkWindowSystem::OnClose(Fl_Widget*, void* data) {
  CFltkWindowSystem* system = Current();
  if (system == nullptr) return;
  CEntry* entry = system->Entry(HandleOf(data));
  // Escape and the close box end up here; a window without a close box
  // stays.
  if (entry && !entry->noClose) system->Post(HandleOf(data), MESSAGE_CLOSE, 0);
}

WindowHandle CFltkWindowSystem::CreateWindow(unsigned int exStyle, const std::string& className,
                                             const std::string& text, unsigned int style, int x, int y,
                                             int width, int height, WindowHandle parent, int id) {
  if (!IsAvailable()) return 0;
  // FLTK adds each new widget to the current group; clearing it keeps a fresh top-level from
  // landing inside a window that is still open for adding.
  Fl_Group::current(nullptr);
  // The handle is only reserved here; myNext moves on after the record is stored, so a failed call
  // does not use up a handle.
  const WindowHandle handle = myNext;
  CEntry entry;
  entry.parent = parent;
  entry.className = className;
  entry.id = id;

  if (parent == 0) {
    auto it = myClasses.find(className);
    if (it == myClasses.end()) return 0;
    Fl_Window* window = x == DEFAULT_POSITION ? new Fl_Window(width, height)
                                              : new Fl_Window(x, y, width, height);
    window->end();
    window->copy_label(text.c_str());
    window->callback(&CFltkWindowSystem::OnClose, DataOf(handle));
    entry.widget = window;
    entry.noClose = (it->second.styles & CLASS_NOCLOSE) != 0;
  } else {
    CEntry* owner = Entry(parent);
    // Only a top-level can hold controls: a parent that is itself a control fails the cast, and
    // the call returns 0.
    Fl_Window* window = owner ? dynamic_cast<Fl_Window*>(owner->widget) : nullptr;
    if (window == nullptr) return 0;
    Fl_Widget* widget = nullptr;
    if (className == "button") {
      widget = new Fl_Button(x, y, width, height);
      widget->copy_label(text.c_str());
      widget->callback(&CFltkWindowSystem::OnButton, DataOf(handle));
    } else if (className == "edit") {
      Fl_Input* input = (style & STYLE_MULTILINE) ? new Fl_Multiline_Input(x, y, width, height)
                                                  : new Fl_Input(x, y, width, height);
      if (style & STYLE_MULTILINE) input->wrap(1);
      input->value(text.c_str());
      widget = input;
      entry.input = true;
    } else if (className == "static") {
      widget = new Fl_Box(x, y, width, height);
      widget->copy_label(text.c_str());
      // One-line texts are cut at the edge rather than wrapped out of sight.
      const Fl_Align wrap = height > 2 * FONT_SIZE ? FL_ALIGN_WRAP : 0;
      widget->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_CLIP | wrap);
    } else {
      return 0;
    }
    // A client edge wins when both edge styles are set; only a static with neither loses its
    // frame.
    if (exStyle & EXSTYLE_CLIENTEDGE) widget->box(FL_DOWN_BOX);
    else if (exStyle & EXSTYLE_STATICEDGE) widget->box(FL_THIN_DOWN_BOX);
    else if (className == "static") widget->box(FL_NO_BOX);
    window->add(widget);
    entry.widget = widget;
  }
  myWindows[handle] = entry;
  ++myNext;
  // Only top-levels get a create message, and it is queued, so the class procedure sees it on a
  // later GetMessage, not during this call.
  if (parent == 0) Post(handle, MESSAGE_CREATE, 0);
  return handle;
}

void CFltkWindowSystem::ShowWindow(WindowHandle window) {
  CEntry* entry = Entry(window);
  if (entry == nullptr) return;
  entry->widget->show();
  Fl::flush();
}

void CFltkWindowSystem::SetFont(WindowHandle window, FontHandle, bool redraw) {
  CEntry* entry = Entry(window);
  if (entry == nullptr) return;
  // The font handle is ignored: every window gets Helvetica at FONT_SIZE, and inputs get that size
  // for their text too, which is not their label.
  entry->widget->labelfont(FL_HELVETICA);
  entry->widget->labelsize(FONT_SIZE);
  if (entry->input) static_cast<Fl_Input*>(entry->widget)->textsize(FONT_SIZE);
  if (redraw) entry->widget->redraw();
}

void CFltkWindowSystem::SetWindowText(WindowHandle window, const std::string& text) {
  CEntry* entry = Entry(window);
  if (entry == nullptr) return;
  if (entry->input) {
    static_cast<Fl_Input*>(entry->widget)->value(text.c_str());
  } else {
    entry->widget->copy_label(text.c_str());
  }
  entry->widget->redraw();
}

int CFltkWindowSystem::GetWindowTextLength(WindowHandle window) {
  return static_cast<int>(GetWindowText(window, 1 << 30).size());
}

std::string CFltkWindowSystem::GetWindowText(WindowHandle window, int maxCount) {
  CEntry* entry = Entry(window);
  if (entry == nullptr || maxCount <= 0) return std::string();
  // Inputs keep their text as the value, other widgets as the label; a missing label reads as
  // empty.
  const char* text = entry->input ? static_cast<Fl_Input*>(entry->widget)->value() : entry->widget->label();
  std::string result = text ? text : "";
  if (result.size() > static_cast<size_t>(maxCount)) result.resize(static_cast<size_t>(maxCount));
  return result;
}

bool CFltkWindowSystem::GetMessage(CWindowMessage& message) {
  for (;;) {
    const CMessageQueue::Taken taken = myQueue.Take(message);
    if (taken != CMessageQueue::TAKEN_NOTHING) return taken == CMessageQueue::TAKEN_MESSAGE;
    // With no display or no shown window no event can post a message, so the loop ends rather than
    // waiting for ever.
    if (!IsAvailable() || Fl::first_window() == nullptr) return false;
    // Waiting at most a second lets FLTK run callbacks, which may post to the queue checked on the
    // next turn.
    Fl::wait(1.0);
  }
}

int CFltkWindowSystem::DispatchMessage(const CWindowMessage& message) {
  CEntry* entry = Entry(message.window);
  if (entry == nullptr) return 0;
  if (entry->parent != 0) entry = Entry(entry->parent);
  auto it = entry ? myClasses.find(entry->className) : myClasses.end();
  if (it == myClasses.end() || it->second.procedure == nullptr) return DefWindowProc(message);
  return it->second.procedure(*this, message);
}

void CFltkWindowSystem::DestroyWindow(WindowHandle window) {
  CEntry* entry = Entry(window);
  if (entry == nullptr) return;
  Fl_Widget* widget = entry->widget;
  // Only direct children are unlisted; their widgets are not deleted here, since deleting an FLTK
  // window deletes the widgets it holds.
  for (auto it = myWindows.begin(); it != myWindows.end();) {
    if (it->second.parent == window) it = myWindows.erase(it);
    else ++it;
  }
  // A control is first taken out of its window so the window keeps no pointer to the deleted
  // widget.
  if (entry->parent != 0 && widget->parent()) widget->parent()->remove(widget);
  myWindows.erase(window);
  widget->hide();
  delete widget;
  Fl::flush();
}

int CFltkWindowSystem::DefWindowProc(const CWindowMessage& message) {
  if (message.type == MESSAGE_CLOSE) DestroyWindow(message.window);
  return 0;
}

}  // namespace platform
}  // namespace vorn
