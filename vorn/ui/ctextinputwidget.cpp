/*
 * Implements a one-line text input. Both constructors call Init, which takes focus and blur off
 * the ignored list that CWidget fills and connects the backspace signal to EraseLastChar.
 * OnKeyEvent acts only on key-down events. Five special keys emit their signals. Any other key
 * with a typable character is appended through SetText, which stores the text and pushes it to the
 * sprite.
 */
#include "vorn/ui/ctextinputwidget.h"

#include "vorn/ui/cuispritehelper.h"
#include "vorn/ui/cwidgetfactory.h"

namespace vorn {
namespace ui {

namespace {

// SDL 1.2 key symbols.
enum {
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_RETURN = 13,
  KEY_KEYPAD_ENTER = 271,
  KEY_UP = 273,
  KEY_DOWN = 274
};

// Control characters have no picture in a line of text.
bool IsTypable(char c) {
  // The unsigned cast keeps bytes 128 and above typable instead of negative. 'a' (97) passes,
  // while newline (10), delete (127) and 0 (no translated character) do not.
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u != 127;
}

}  // namespace

static CWidgetRegistrar<CTextInputWidget> theTextInputRegistrar("CTextInputWidget");

CTextInputWidget::CTextInputWidget() { Init(); }

CTextInputWidget::CTextInputWidget(CWidget* parent, const CRect& rect, bool relative,
                                   const std::string& name, const std::string& spriteFile)
    : CWidget(parent, rect, relative, name, spriteFile) {
  Init();
}

void CTextInputWidget::Init() {
  // Without this, the widget would keep the default ignore entries that CWidget's constructor
  // adds.
  SetEventIgnored(event_blur, false);
  SetEventIgnored(event_focus, false);
  myBackspaceSignal.Connect(new CSlot(this, &CTextInputWidget::EraseLastChar));
}

// A signal's slots may delete the widget: nothing touches it after one.
void CTextInputWidget::OnKeyEvent(CUiEvent* event) {
  const CUiKeyEvent* key = dynamic_cast<const CUiKeyEvent*>(event);
  // Key-up events and non-key events are dropped.
  if (key == nullptr || key->GetType() != event_key_down) return;
  switch (key->GetKey()) {
    case KEY_BACKSPACE:
      myBackspaceSignal.Emit();
      return;
    case KEY_RETURN:
    case KEY_KEYPAD_ENTER:
      myEnterSignal.Emit();
      return;
    case KEY_TAB:
      myTabSignal.Emit();
      return;
    case KEY_UP:
      myUpSignal.Emit();
      return;
    case KEY_DOWN:
      myDownSignal.Emit();
      return;
    default:
      break;
  }
  // If the text is "ab", typing 'c' gives "abc". A key with character 0 appends nothing.
  if (IsTypable(key->GetCharacter())) SetText(myText + key->GetCharacter());
}

void CTextInputWidget::SetText(const std::string& text) {
  myText = text;
  CUiSpriteHelper::GetSingletonPtr()->SetText(GetSprite(), myText);
}

void CTextInputWidget::EraseLastChar() {
  // Empty text stays as it is. "abc" becomes "ab".
  if (!myText.empty()) SetText(myText.substr(0, myText.size() - 1));
}

}  // namespace ui
}  // namespace vorn
