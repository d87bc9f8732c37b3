/*
 * Tests how CTaskEventSDL turns SDL events into calls on the CEventManager listeners, and how it
 * asks the task manager to quit. It also checks that Update drains the SDL queue, that the task is
 * the hub's cursor controller only between Init and Exit, and how cursor pictures and bitmaps are
 * built. A recording listener writes each callback as one string into a shared global vector, and
 * the parameterised cases compare that record with the calls they expect. Tests that need a real
 * event queue or cursors start SDL video with a 64 x 64 software surface and call SDL_Quit at the
 * end.
 */
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "vorn/taskcore/ctaskmanager.h"

using vorn::CEventManager;
using vorn::CTaskEventSDL;

namespace {

// Shared record of listener callbacks in call order; each test clears it before it builds a
// listener, so calls from earlier tests are not counted.
std::vector<std::string> theCalls;

// Registers itself with the hub's key, mouse and window listener lists on construction, so
// creating one is enough for it to receive the hub's calls. Each callback appends exactly one line
// to theCalls.
struct CAll : public vorn::IKeyListener, public vorn::IRawMouseListener, public vorn::IWindowListener {
  CAll() {
    CEventManager* hub = CEventManager::GetSingletonPtr();
    hub->AddKeyListener(this);
    hub->AddMouseListener(this);
    hub->AddWindowListener(this);
  }
  void OnKeyDown(int key) override {
    // GetChar is read inside the callback, so the record shows the character the task set for this
    // key event; the int cast prints its number rather than the character itself.
    theCalls.push_back("keydown " + std::to_string(key) + " " + std::to_string(static_cast<int>(GetChar())));
  }
  void OnKeyUp(int key) override {
    theCalls.push_back("keyup " + std::to_string(key) + " " + std::to_string(static_cast<int>(GetChar())));
  }
  void OnMouseMove(int x, int y) override {
    theCalls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseButtonDown(int bit) override { theCalls.push_back("down " + std::to_string(bit)); }
  void OnMouseButtonUp(int bit) override { theCalls.push_back("up " + std::to_string(bit)); }
  void OnResize(int w, int h) override {
    theCalls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
  }
  void OnActive(bool gain) override { theCalls.push_back(gain ? "gain" : "lose"); }
};

// Each helper fills in only the type and the fields that the translation reads for that kind of
// event.
SDL_Event Active(Uint8 gain, Uint8 state) {
  SDL_Event e;
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = gain;
  e.active.state = state;
  return e;
}
SDL_Event Key(Uint8 type, int sym, Uint16 unicode) {
  SDL_Event e;
  e.type = type;
  // The key code is taken as an int and cast to SDLKey, so cases can pass SDLK_ constants
  // directly.
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  e.key.keysym.unicode = unicode;
  return e;
}
SDL_Event Button(Uint8 type, Uint8 button) {
  SDL_Event e;
  e.type = type;
  e.button.button = button;
  return e;
}
SDL_Event Motion(Uint16 x, Uint16 y) {
  SDL_Event e;
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Resize(int w, int h) {
  SDL_Event e;
  e.type = SDL_VIDEORESIZE;
  e.resize.w = w;
  e.resize.h = h;
  return e;
}
SDL_Event Plain(Uint8 type) {
  SDL_Event e;
  e.type = type;
  return e;
}

// what gives the case its gtest name and printed form; calls is the exact expected record, in
// order.
struct EventCase {
  const char* what;
  SDL_Event event;
  std::vector<std::string> calls;
};

// Lets gtest print a failing case by its name instead of dumping the raw bytes of the SDL_Event
// union.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class EventTranslationTest : public ::testing::TestWithParam<EventCase> {};

// A fresh listener and a fresh task for each case, so only the calls made by this one HandleEvent
// appear in the record.
TEST_P(EventTranslationTest, OneHubCallPerEvent) {
  theCalls.clear();
  CAll listener;
  CTaskEventSDL task;
  task.HandleEvent(GetParam().event);
  EXPECT_EQ(theCalls, GetParam().calls);
}

// The cases trace these rules. An active event is reported only when SDL_APPINPUTFOCUS is among
// the state bits, so mouse focus alone gives nothing. The unicode value passes through as the
// character when it is 127 or below; 0, 128 and 0xe5 all give 0. Buttons 1 to 5 become bits 1, 2,
// 4, 8 and 16 (right button 3 gives 4), and button 6 gives 0. Motion keeps the full Uint16 range,
// and joystick events are ignored.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTranslationTest,
    ::testing::Values(
        EventCase{"FocusGain", Active(1, SDL_APPINPUTFOCUS), {"gain"}},
        EventCase{"FocusLossAmongOtherBits", Active(0, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS), {"lose"}},
        EventCase{"MouseFocusOnly", Active(0, SDL_APPMOUSEFOCUS), {}},
        EventCase{"KeyWithAscii", Key(SDL_KEYDOWN, SDLK_a, 65), {"keydown 97 65"}},
        EventCase{"KeyWithoutUnicode", Key(SDL_KEYUP, SDLK_F1, 0), {"keyup 282 0"}},
        EventCase{"KeyUnicode127", Key(SDL_KEYDOWN, SDLK_DELETE, 127), {"keydown 127 127"}},
        EventCase{"KeyUnicode128", Key(SDL_KEYDOWN, SDLK_a, 128), {"keydown 97 0"}},
        EventCase{"KeyUnicodeHigh", Key(SDL_KEYDOWN, SDLK_a, 0x00e5), {"keydown 97 0"}},
        EventCase{"MouseMove", Motion(65535, 12), {"move 65535,12"}},
        EventCase{"Left", Button(SDL_MOUSEBUTTONDOWN, 1), {"down 1"}},
        EventCase{"Middle", Button(SDL_MOUSEBUTTONUP, 2), {"up 2"}},
        EventCase{"Right", Button(SDL_MOUSEBUTTONDOWN, 3), {"down 4"}},
        EventCase{"WheelUp", Button(SDL_MOUSEBUTTONDOWN, 4), {"down 8"}},
        EventCase{"WheelDown", Button(SDL_MOUSEBUTTONUP, 5), {"up 16"}},
        EventCase{"OtherButton", Button(SDL_MOUSEBUTTONDOWN, 6), {"down 0"}},
        EventCase{"Resize", Resize(1024, 768), {"resize 1024x768"}},
        EventCase{"Ignored", Plain(SDL_JOYAXISMOTION), {}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.what); });

// Delete drops the task manager singleton, so the next GetSingletonPtr makes a fresh one whose
// quit flag starts false.
TEST(TaskEventSDLTest, QuitEventAsksTheTaskManagerToQuit) {
  vorn::CTaskManager::Delete();
  CTaskEventSDL task;
  EXPECT_FALSE(vorn::CTaskManager::GetSingletonPtr()->IsQuitting());
  task.HandleEvent(Plain(SDL_QUIT));
  EXPECT_TRUE(vorn::CTaskManager::GetSingletonPtr()->IsQuitting());
}

TEST(TaskEventSDLTest, UpdateDrainsTheQueueInOrder) {
  // A video mode is set so that SDL's event queue works; the loop then drains any events SDL
  // queued while setting the mode, leaving only the pushed ones.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
  SDL_Event ignored;
  while (SDL_PollEvent(&ignored)) {
  }
  theCalls.clear();
  CAll listener;
  CTaskEventSDL task;
  // Init comes before Update. Update handles every queued event in push order: button 3 first,
  // which gives "down 4", then key b with character 98.
  ASSERT_TRUE(task.Init());
  SDL_Event e = Button(SDL_MOUSEBUTTONDOWN, 3);
  SDL_PushEvent(&e);
  e = Key(SDL_KEYDOWN, SDLK_b, 98);
  SDL_PushEvent(&e);
  task.Update();
  EXPECT_EQ(theCalls, (std::vector<std::string>{"down 4", "keydown 98 98"}));
  task.Exit();
  SDL_Quit();
}

// The task is the cursor controller only while it is initialised; after Exit the hub's controller
// is nullptr.
TEST(TaskEventSDLTest, ControllerOnlyBetweenInitAndExit) {
  CEventManager* hub = CEventManager::GetSingletonPtr();
  CTaskEventSDL task;
  EXPECT_NE(hub->GetCursorController(), &task);
  task.Init();
  EXPECT_EQ(hub->GetCursorController(), &task);
  task.Exit();
  EXPECT_EQ(hub->GetCursorController(), nullptr);
}

// With video never started, SetCursor builds no SDL cursor and the cursor type stays 0.
TEST(TaskEventSDLTest, CursorRequestBeforeVideoIsDroppedSafely) {
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  CTaskEventSDL task;
  task.Init();
  task.SetCursor(vorn::CURSOR_ARROW);
  EXPECT_EQ(task.GetCursorType(), 0);
  task.Exit();
}

// Asking for the same type twice keeps the same SDL cursor pointer, so nothing is rebuilt.
// CURSOR_NONE resets the type to 0 but leaves the current picture on screen. The hand cursor's
// hotspot of 5,0 matches type 4 in the picture table below.
TEST(TaskEventSDLTest, CursorIsBuiltOncePerChangeAndTypeZeroKeepsThePicture) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
  {
    CTaskEventSDL task;
    task.Init();
    task.SetCursor(vorn::CURSOR_ARROW);
    SDL_Cursor* arrow = SDL_GetCursor();
    EXPECT_EQ(task.GetCursorType(), 1);
    task.SetCursor(vorn::CURSOR_ARROW);
    EXPECT_EQ(SDL_GetCursor(), arrow);
    task.SetCursor(vorn::CURSOR_NONE);
    EXPECT_EQ(SDL_GetCursor(), arrow);
    EXPECT_EQ(task.GetCursorType(), 0);
    task.SetCursor(vorn::CURSOR_HAND);
    SDL_Cursor* hand = SDL_GetCursor();
    EXPECT_NE(hand, arrow);
    EXPECT_EQ(hand->hot_x, 5);
    EXPECT_EQ(hand->hot_y, 0);
    task.SetCursor(vorn::CURSOR_ARROW);
    EXPECT_NE(SDL_GetCursor(), hand);
    EXPECT_EQ(task.GetCursorType(), 1);
    task.Exit();
  }
  SDL_Quit();
}

// The built-in pictures: shape extents and hotspots of every cursor type.
struct CursorCase {
  int type;
  // Bounding box, in rows and columns, of the non-blank cells of the 32 x 32 picture.
  int top, bottom, left, right;
  int hotX, hotY;
  bool white;  // has white pixels besides black ones
};

class CursorPictureTest : public ::testing::TestWithParam<CursorCase> {};

// The pictures use the XPM layout. Index 0 is the header (32 by 32, 3 colours, 1 char a pixel),
// and the 32 pixel rows start at index 4, after the three colour lines. Each row holds only 'X',
// '.' and ' '.
TEST_P(CursorPictureTest, PictureHasItsExtentHotspotAndBitmaps) {
  const CursorCase& c = GetParam();
  const char* const* picture = vorn::GetCursorPicture(c.type);
  ASSERT_NE(picture, nullptr);
  EXPECT_STREQ(picture[0], "    32    32        3            1");
  // The start values lie outside 0..31, so the first non-blank cell replaces all four.
  int top = 99, bottom = -1, left = 99, right = -1;
  bool anyWhite = false;
  for (int row = 0; row < 32; ++row) {
    ASSERT_EQ(std::string(picture[4 + row]).size(), 32u) << "row " << row;
    for (int col = 0; col < 32; ++col) {
      char ch = picture[4 + row][col];
      ASSERT_TRUE(ch == 'X' || ch == '.' || ch == ' ');
      if (ch == ' ') continue;
      anyWhite = anyWhite || ch == '.';
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, col);
      right = std::max(right, col);
    }
  }
  EXPECT_EQ(top, c.top);
  EXPECT_EQ(bottom, c.bottom);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(right, c.right);
  EXPECT_EQ(anyWhite, c.white);

  // A 32 x 32 one-bit bitmap takes 32 rows of 4 bytes, which is 128 bytes. Column col of a row
  // sits in byte row*4 + col/8, most significant bit first; column 9, for example, is byte 1,
  // shifted right by 6. The data bit is set only for 'X', and the mask bit for any non-blank cell,
  // so '.' gives data 0 and mask 1.
  unsigned char data[128], mask[128];
  int hotX = -1, hotY = -1;
  // The hotspot outputs start at -1, so a build that never writes them fails the check.
  vorn::BuildCursorBitmaps(picture, data, mask, hotX, hotY);
  EXPECT_EQ(hotX, c.hotX);
  EXPECT_EQ(hotY, c.hotY);
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) {
      char ch = picture[4 + row][col];
      bool d = (data[row * 4 + col / 8] >> (7 - col % 8)) & 1;
      bool m = (mask[row * 4 + col / 8] >> (7 - col % 8)) & 1;
      EXPECT_EQ(d, ch == 'X') << row << "," << col;
      EXPECT_EQ(m, ch != ' ') << row << "," << col;
    }
  }
}

// Types 1 to 9, one case each; only type 3 has no '.' cells.
INSTANTIATE_TEST_SUITE_P(Types, CursorPictureTest,
                         ::testing::Values(CursorCase{1, 0, 18, 0, 10, 0, 0, true},
                                           CursorCase{2, 5, 27, 4, 26, 16, 16, true},
                                           CursorCase{3, 0, 15, 0, 6, 3, 7, false},
                                           CursorCase{4, 0, 20, 0, 16, 5, 0, true},
                                           CursorCase{5, 0, 21, 0, 12, 0, 0, true},
                                           CursorCase{6, 0, 8, 1, 21, 10, 4, true},
                                           CursorCase{7, 0, 20, 2, 10, 6, 9, true},
                                           CursorCase{8, 0, 14, 0, 14, 6, 7, true},
                                           CursorCase{9, 0, 14, 0, 14, 6, 7, true}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           return "Type" + std::to_string(info.param.type);
                         });

// Rows 4 to 18 are picture rows 0 to 14, which is the 15 x 15 extent of types 8 and 9. Within that
// square each row of one type is the reverse of the same row in the other. Types 0, 10 and -1 have
// no picture.
TEST(CursorPictureTest, DiagonalsAreMirrorImagesAndOtherTypesHaveNoPicture) {
  const char* const* one = vorn::GetCursorPicture(8);
  const char* const* two = vorn::GetCursorPicture(9);
  for (int row = 4; row < 19; ++row) {
    std::string a(one[row], 15), b(two[row], 15);
    EXPECT_EQ(a, std::string(b.rbegin(), b.rend())) << "row " << row - 4;
  }
  EXPECT_EQ(vorn::GetCursorPicture(0), nullptr);
  EXPECT_EQ(vorn::GetCursorPicture(10), nullptr);
  EXPECT_EQ(vorn::GetCursorPicture(-1), nullptr);
}

}  // namespace
