// Text inputs: typing, the editing keys and their signals, focus, and one
// character per key press when the keys come through the ui task.

#include "uifixture.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/ui/ctaskui.h"
#include "vorn/ui/ctextinputwidget.h"

namespace vorn {
namespace testing {
namespace {

// Counts the text input's signals.
class CInputProbe {
 public:
  // Connects one slot to each of the five editing signals, so the test can see which signal fired
  // by its letter.
  explicit CInputProbe(ui::CTextInputWidget* input) {
    input->myBackspaceSignal.Connect(new CSlot(this, &CInputProbe::Backspace));
    input->myEnterSignal.Connect(new CSlot(this, &CInputProbe::Enter));
    input->myTabSignal.Connect(new CSlot(this, &CInputProbe::Tab));
    input->myUpSignal.Connect(new CSlot(this, &CInputProbe::Up));
    input->myDownSignal.Connect(new CSlot(this, &CInputProbe::Down));
  }
  void Backspace() { signals += "B"; }
  void Enter() { signals += "E"; }
  void Tab() { signals += "T"; }
  void Up() { signals += "U"; }
  void Down() { signals += "D"; }
  CSlotList& GetSlotList() { return mySlots; }

  std::string signals;

 private:
  CSlotList mySlots;
};

// In each case, key is the key code and character is the typed character, and the two are chosen
// to differ so the table shows which one decides. Typing goes by character: key 'a' with control
// character 1 types nothing. Signals go by key or character: up and down have character 0 and
// still signal, while keypad enter, key 271 with character 13, signals like return.
TEST_F(CUiTest, KeysEditTheTextOrSignal) {
  const struct {
    const char* what;
    const char* before;
    int key;
    char character;
    int type;
    const char* after;
    const char* signals;
  } cases[] = {
      {"a character is appended", "ab", 'c', 'c', ui::event_key_down, "abc", ""},
      {"backspace erases the last one", "ab", 8, 8, ui::event_key_down, "a", "B"},
      {"backspace on nothing", "", 8, 8, ui::event_key_down, "", "B"},
      {"return only signals", "ab", 13, 13, ui::event_key_down, "ab", "E"},
      {"keypad enter acts like return", "ab", 271, 13, ui::event_key_down, "ab", "E"},
      {"tab", "ab", 9, 9, ui::event_key_down, "ab", "T"},
      {"up", "ab", 273, 0, ui::event_key_down, "ab", "U"},
      {"down", "ab", 274, 0, ui::event_key_down, "ab", "D"},
      {"a key without a character", "ab", 304, 0, ui::event_key_down, "ab", ""},
      {"escape is not typed", "ab", 27, 27, ui::event_key_down, "ab", ""},
      {"delete is not typed", "ab", 127, 127, ui::event_key_down, "ab", ""},
      {"nor other control characters", "ab", 'a', 1, ui::event_key_down, "ab", ""},
      {"a blank is", "ab", ' ', ' ', ui::event_key_down, "ab ", ""},
      {"so is a Latin-1 letter", "", 233, static_cast<char>(233), ui::event_key_down, "\xe9", ""},
      {"key ups do nothing", "ab", 'c', 'c', ui::event_key_up, "ab", ""},
      {"nor do key ups of editing keys", "ab", 8, 8, ui::event_key_up, "ab", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parentless, and OnKeyEvent is called directly, so focus plays no part here.
    ui::CTextInputWidget input(nullptr, CRect(0, 0, 100, 20), false, "", "");
    // The probe is built fresh for every case, so its signal letters start empty.
    CInputProbe probe(&input);
    input.SetText(c.before);
    ui::CUiKeyEvent event(c.type, c.key, c.character);
    // Only key-down events edit or signal. Both key-up cases leave the text and the signals
    // untouched, including the one for backspace.
    input.OnKeyEvent(&event);
    EXPECT_EQ(c.after, input.GetText());
    EXPECT_EQ(c.signals, probe.signals);
  }
}

TEST_F(CUiTest, ATextInputTakesTheFocusAndTheKeys) {
  ui::CDesktopWidget* desktop = Desktop();
  ui::CTextInputWidget* first = new ui::CTextInputWidget(desktop, CRect(0, 0, 100, 20), false, "", "");
  ui::CTextInputWidget* second = new ui::CTextInputWidget(desktop, CRect(0, 30, 100, 20), false, "", "");
  // Text inputs take focus and blur without the Focusable() call that CProbeWidget needs.
  EXPECT_FALSE(first->IsEventIgnored(ui::event_focus));
  EXPECT_FALSE(first->IsEventIgnored(ui::event_blur));
  // (10,10) lies in first (y 0 to 20), and (10,40) lies in second (y 30 to 50).
  Click(desktop, 10, 10);
  SendKey(desktop, 'x', 'x');
  Click(desktop, 10, 40);
  SendKey(desktop, 'y', 'y');
  // Clicking the focused widget again keeps its focus, so 'z' is appended after 'y'.
  Click(desktop, 10, 40);
  SendKey(desktop, 'z', 'z');
  EXPECT_EQ("x", first->GetText());
  EXPECT_EQ("yz", second->GetText());
  // A click on bare desktop drops the focus, so the next key reaches no text input.
  Click(desktop, 500, 500);
  SendKey(desktop, 'w', 'w');
  EXPECT_EQ("yz", second->GetText());
  EXPECT_EQ(nullptr, ui::GetFocusedWidget());
}

// A key binding that counts how often it ran.
class CCountingBinding : public IKeyboardEvent {
 public:
  explicit CCountingBinding(int* count) : myCount(count) {}
  // The key argument is ignored; only the number of runs matters.
  void Execute(int) override { ++*myCount; }

 private:
  int* myCount;
};

TEST_F(CUiTest, OneKeyPressThroughTheUiTaskTypesOneCharacterAndStopsBindings) {
  ui::CTaskUi task;
  ASSERT_TRUE(task.Init());
  ui::CDesktopWidget* desktop = Desktop();
  CKeyboard* keyboard = CKeyboard::GetSingletonPtr();
  int bound = 0;
  // Binds 'a' with the value 10 as its last argument; the count shows whether the binding ran.
  keyboard->BindKeyEvent('a', CSmartPtr<IKeyboardEvent>(new CCountingBinding(&bound)), 10);
  ui::CTextInputWidget* input = new ui::CTextInputWidget(desktop, CRect(0, 0, 100, 20), false, "", "");
  CEventManager* hub = CEventManager::GetSingletonPtr();
  // A press and release at (10,10), sent through the hub, lands inside the input and gives it
  // focus.
  hub->OnMouseMove(10, 10);
  hub->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  hub->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  ASSERT_EQ(input, ui::GetFocusedWidget());
  hub->OnKeyDown('a', 'a');
  // Update runs after both the down and the up, so a binding that fired on either would show in
  // the count; only the down types a character.
  keyboard->Update();
  hub->OnKeyUp('a', 'a');
  keyboard->Update();
  EXPECT_EQ("a", input->GetText());
  EXPECT_EQ(0, bound) << "the focused widget holds the keys";

  // A click outside every widget clears the focus, and the same key press then goes to the
  // binding.
  hub->OnMouseMove(500, 500);
  hub->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  hub->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  hub->OnKeyDown('a', 'a');
  keyboard->Update();
  hub->OnKeyUp('a', 'a');
  keyboard->Update();
  EXPECT_EQ("a", input->GetText());
  EXPECT_EQ(1, bound) << "without a focused widget the binding runs";
  task.Exit();
}

}  // namespace
}  // namespace testing
}  // namespace vorn
