/*
 * Bridges SDL 1.2 to the event hub. Init registers this task as the hub's cursor controller and
 * turns on Unicode key translation. Each Update drains SDL's queue, and HandleEvent turns each
 * event into one hub call. Cursor, show and grab requests reach SDL only while video is
 * initialised, and Exit and the destructor take the controller out of the hub.
 */
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"

#include <cstring>

#include "vorn/taskcore/ctaskmanager.h"

namespace vorn {

namespace {

// SDL numbers the buttons 1 to 5, and each maps to one bit, so button 3 gives MOUSE_BUTTON_RIGHT
// (4). Any other number yields 0.
int ButtonBit(int button) {
  switch (button) {
    case 1: return MOUSE_BUTTON_LEFT;
    case 2: return MOUSE_BUTTON_MIDDLE;
    case 3: return MOUSE_BUTTON_RIGHT;
    case 4: return MOUSE_BUTTON_WHEELUP;
    case 5: return MOUSE_BUTTON_WHEELDOWN;
    default: return 0;
  }
}

// Without video (not started, or shut down) cursor requests are dropped:
// SDL's cursor and grab calls need it.
bool IsVideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Only the values 1 to 127 become characters. 0 and wider Unicode values give 0, meaning no
// character.
char KeyChar(Uint16 unicode) {
  return (unicode >= 1 && unicode <= 127) ? static_cast<char>(unicode) : 0;
}

}  // namespace

CTaskEventSDL::CTaskEventSDL()
    : myCursorType(0), myCursor(nullptr), myEventManager(CEventManager::GetSingletonPtr()) {
  std::memset(&myEvent, 0, sizeof(myEvent));
}

CTaskEventSDL::~CTaskEventSDL() {
  // Never leave the hub pointing at a destroyed controller.
  if (myEventManager->GetCursorController() == this) myEventManager->ClearCursorController();
  if (myCursor != nullptr && IsVideoUp()) SDL_FreeCursor(myCursor);
  myCursor = nullptr;
}

bool CTaskEventSDL::Init() {
  myEventManager->SetCursorController(this);
  // Without Unicode translation the keysym's unicode field stays 0, and KeyChar would pass no
  // characters on.
  SDL_EnableUNICODE(1);
  return true;
}

void CTaskEventSDL::Update() {
  while (SDL_PollEvent(&myEvent)) HandleEvent(myEvent);
}

void CTaskEventSDL::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_ACTIVEEVENT:
      // Mouse-focus and iconify changes are dropped, and only input-focus changes reach the hub.
      if (event.active.state & SDL_APPINPUTFOCUS) myEventManager->OnActive(event.active.gain != 0);
      break;
    case SDL_KEYDOWN:
      myEventManager->OnKeyDown(event.key.keysym.sym, KeyChar(event.key.keysym.unicode));
      break;
    case SDL_KEYUP:
      myEventManager->OnKeyUp(event.key.keysym.sym, KeyChar(event.key.keysym.unicode));
      break;
    case SDL_MOUSEMOTION:
      myEventManager->OnMouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      myEventManager->OnMouseButtonDown(ButtonBit(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      myEventManager->OnMouseButtonUp(ButtonBit(event.button.button));
      break;
    case SDL_QUIT:
      CTaskManager::GetSingletonPtr()->Quit();
      break;
    case SDL_VIDEORESIZE:
      myEventManager->OnResize(event.resize.w, event.resize.h);
      break;
    default:
      break;
  }
}

void CTaskEventSDL::Exit() { myEventManager->ClearCursorController(); }

void CTaskEventSDL::ShowCursor() {
  if (IsVideoUp()) SDL_ShowCursor(1);
}

void CTaskEventSDL::HideCursor() {
  if (IsVideoUp()) SDL_ShowCursor(0);
}

void CTaskEventSDL::SetCursor(int type) {
  if (type == myCursorType) return;
  // SDL cannot make cursors before video is up; the request is dropped and
  // the type not remembered, so the same request later still builds it.
  if (type != 0 && !IsVideoUp()) return;
  const char* const* picture = GetCursorPicture(type);
  // An unknown type leaves both the SDL cursor and the remembered type as they were.
  if (type != 0 && picture == nullptr) return;
  myCursorType = type;
  // Type 0 is remembered, but no cursor is built and SDL keeps the current one.
  if (type == 0) return;
  // Each bitmap holds 32 x 32 pixels at one bit each, which is 128 bytes.
  unsigned char data[128];
  unsigned char mask[128];
  int hotX = 0;
  int hotY = 0;
  BuildCursorBitmaps(picture, data, mask, hotX, hotY);
  SDL_Cursor* cursor = SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
  if (cursor == nullptr) return;
  SDL_SetCursor(cursor);
  // The new cursor is installed before the old one is freed, so SDL is never left using a freed
  // cursor.
  if (myCursor != nullptr) SDL_FreeCursor(myCursor);
  myCursor = cursor;
}

void CTaskEventSDL::GrabInput(bool on) {
  if (IsVideoUp()) SDL_WM_GrabInput(on ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

}  // namespace vorn
