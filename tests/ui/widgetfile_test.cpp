// Widgets loading their sprite files: a text input's XML file gives it the
// text sprite that shows its text; broken or missing files leave a widget
// that works without a picture; CRLF files read like LF files.

#include <memory>

#include "support/tempdir.h"
#include "support/textencoding.h"
#include "uifixture.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/cwidgetfactory.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {
namespace testing {
namespace {

// In the form the engine writes.
const char* const theTextInputFile =
    "<TextInput type=\"sprite_text\" >\n"
    "  <ImageRect h=\"20\" w=\"200\" x=\"0\" y=\"0\" >\n"
    "  </ImageRect>\n"
    "  <Z>\n"
    "    0\n"
    "  </Z>\n"
    "  <Text>\n"
    "    start\n"
    "  </Text>\n"
    "  <FontFile>\n"
    "    system\n"
    "  </FontFile>\n"
    "</TextInput>\n";

// Calls OnKeyEvent directly, so the widget does not need focus.
void Type(ui::CWidget* to, int key, char character) {
  ui::CUiKeyEvent event(ui::event_key_down, key, character);
  to->OnKeyEvent(&event);
}

class CWidgetFileTest : public CUiTest {
 protected:
  // Each call overwrites input.xml before the widget is constructed, so the widget reads only the
  // content passed in.
  ui::CTextInputWidget* InputFrom(const std::string& content) {
    WriteFile("input.xml", content);
    return new ui::CTextInputWidget(Desktop(), CRect(30, 40, 120, 20), false, "input", "input.xml");
  }
  CTempDir myDir;
};

TEST_F(CWidgetFileTest, ATextInputFileGivesATextSpriteThatShowsTheText) {
  // The same content is run as written and with CRLF line ends, and both runs must behave the
  // same.
  for (const std::string& content : {std::string(theTextInputFile), WithCrLf(theTextInputFile)}) {
    SCOPED_TRACE(content.find('\r') == std::string::npos ? "LF" : "CRLF");
    ui::CTextInputWidget* input = InputFrom(content);
    CSmartPtr<CSprite> sprite = input->GetSprite();
    ASSERT_TRUE(sprite);
    ASSERT_EQ(CSprite::TYPE_TEXT, sprite->GetType());
    CTextSprite* text = static_cast<CTextSprite*>(sprite.Get());
    EXPECT_EQ("start", text->GetText());
    EXPECT_EQ(RectText(CRect(30, 40, 120, 20)), RectText(sprite->GetRect()))
        << "placed and sized like its widget";
    // The sprite's Z follows the widget's depth, not the Z value of 0 in the file.
    EXPECT_EQ(input->GetDepth(), sprite->GetZ());
    Type(input, 'h', 'h');
    Type(input, 'i', 'i');
    Type(input, 8, 8);
    // Typing starts from an empty widget text, not from the file's "start": h, i and then
    // backspace leave "h", and the sprite shows it.
    EXPECT_EQ("h", text->GetText()) << "typing replaces the text of the file";
    // Moving the widget also moves its sprite.
    input->MoveTo(50, 60);
    EXPECT_EQ(RectText(CRect(50, 60, 120, 20)), RectText(sprite->GetRect()));
    delete input;
  }
}

TEST_F(CWidgetFileTest, BrokenAndMissingFilesLeaveAWorkingWidget) {
  // Covers an empty file, a truncated tag, non-XML text, an unknown sprite type with a non-numeric
  // Z, and binary bytes.
  const char* const broken[] = {
      "",
      "<TextInput type=\"sprite_text\"><ImageRect x=\"1",
      "<<<>>> type=",
      "<TextInput type=\"sprite_nonsense\">\n<Z>zz</Z>\n</TextInput>\n",
      "\xff\xfe\x00\x01 binary",
  };
  for (const char* content : broken) {
    SCOPED_TRACE(content);
    ui::CTextInputWidget* input = InputFrom(content);
    Type(input, 'x', 'x');
    EXPECT_EQ("x", input->GetText());
    // Resizing and moving a widget without a usable sprite must not fail.
    input->Resize(300, 30);
    input->MoveBy(5, 5);
    delete input;
  }
  ui::CTextInputWidget* missing =
      new ui::CTextInputWidget(Desktop(), CRect(0, 0, 10, 10), false, "", "no/such/file.xml");
  // A missing file still gives a sprite, but an empty one.
  ASSERT_TRUE(missing->GetSprite());
  EXPECT_TRUE(missing->GetSprite()->IsEmpty());
  ui::CWidget* none = new ui::CWidget(Desktop(), CRect(0, 0, 10, 10), false, "", "");
  EXPECT_FALSE(none->GetSprite()) << "an empty file name loads nothing";
}

TEST_F(CWidgetFileTest, TheSpritesFollowTheFrontOrder) {
  WriteFile("input.xml", theTextInputFile);
  ui::CWidget* back = new ui::CTextInputWidget(Desktop(), CRect(0, 0, 10, 10), false, "", "input.xml");
  ui::CWidget* front = new ui::CTextInputWidget(Desktop(), CRect(0, 0, 10, 10), false, "", "input.xml");
  // The first widget added gets -1 and the next gets -2, as with any desktop children.
  EXPECT_EQ(-1, back->GetSprite()->GetZ());
  EXPECT_EQ(-2, front->GetSprite()->GetZ());
  back->BringToFront();
  // Bringing back to the front swaps the two depths, and the sprites' Z values follow.
  EXPECT_EQ(-2, back->GetSprite()->GetZ());
  EXPECT_EQ(-1, front->GetSprite()->GetZ());
}

std::string ButtonFile() {
  // An animated sprite with four one-frame animations, one named for each mouse event the button
  // reacts to.
  std::string file = "<sprite type=\"sprite_animated\">\n"
                     "<ImageRect x=\"0\" y=\"0\" w=\"16\" h=\"16\"></ImageRect>\n";
  for (const char* name : {"mouse_over", "mouse_out", "mouse_button_down", "mouse_button_up"}) {
    file += std::string("<Animation name=\"") + name +
            "\" loop=\"0\"><Frame type=\"frame_rect\"><Rect x=\"0\" y=\"0\" w=\"16\" "
            "h=\"16\"></Rect><FrameLength>100</FrameLength></Frame></Animation>\n";
  }
  return file + "</sprite>\n";
}

TEST_F(CWidgetFileTest, AButtonPlaysItsAnimationsAsThePointerComesAndGoes) {
  for (const std::string& content : {ButtonFile(), WithCrLf(ButtonFile())}) {
    SCOPED_TRACE(content.find('\r') == std::string::npos ? "LF" : "CRLF");
    WriteFile("button.xml", content);
    ui::CDesktopWidget* desktop = Desktop();
    ui::CButtonWidget* button = new ui::CButtonWidget(desktop, CRect(10, 10, 40, 20), false, "", "button.xml");
    ASSERT_TRUE(button->GetSprite());
    ASSERT_EQ(CSprite::TYPE_ANIMATED, button->GetSprite()->GetType());
    CAnimatedSprite* sprite = static_cast<CAnimatedSprite*>(button->GetSprite().Get());
    const struct {
      int type, x;
      const char* playing;
    } steps[] = {
        {ui::event_mouse_move, 20, "mouse_over"},
        {ui::event_mouse_button_down, 20, "mouse_button_down"},
        {ui::event_mouse_button_up, 20, "mouse_button_up"},
        {ui::event_mouse_move, 200, "mouse_out"},
    };
    for (const auto& step : steps) {
      // x 20 lies inside the button (10 to 50), and x 200 lies outside it. Moves carry no buttons,
      // while presses and releases carry button 1.
      SendMouse(desktop, step.type, step.x, 15, step.type == ui::event_mouse_move ? 0 : 1);
      EXPECT_EQ(step.playing, sprite->GetCurrentAnimationName());
    }
    delete button;
  }
}

TEST_F(CUiTest, RegisteringWidgetClassesLoadsNoPictures) {
  CLogLines log;
  { ui::CWidgetRegistrar<ui::CWindowWidget> again("CWindowWidget"); }
  // The streamed message is evaluated only when the expectation fails, so front() is reached only
  // if the log has lines.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().first;
  ui::CWidgetFactory* factory = ui::CWidgetFactory::GetSingletonPtr();
  for (const char* name : {"CWidget", "CButtonWidget", "CTextInputWidget", "CWindowWidget"}) {
    // Each registered class gives a new widget, which the unique_ptr deletes.
    std::unique_ptr<ui::CWidget> made(factory->Create(name));
    EXPECT_TRUE(made) << name;
  }
  // The desktop name gives back the singleton rather than a new object, so it is not wrapped in a
  // unique_ptr.
  EXPECT_EQ(ui::CDesktopWidget::GetSingletonPtr(), factory->Create("CDesktopWidget"));
  EXPECT_EQ(nullptr, factory->Create("CNoSuchWidget"));
}

TEST(WidgetProgram, StartsWithoutWarningsFromWidgetPrototypes) {
  CTempDir dir;
  // Runs the program in a fresh temporary directory and expects an exit status of 0.
  ASSERT_EQ(0, RunProgram(20));
  const std::string log = ReadFile("log.txt");
  // Fails if the log mentions either "GFXFactory" or "data/gui".
  EXPECT_EQ(std::string::npos, log.find("GFXFactory")) << log;
  EXPECT_EQ(std::string::npos, log.find("data/gui")) << log;
}

}  // namespace
}  // namespace testing
}  // namespace vorn
