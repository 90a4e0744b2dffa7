// The kit's text field drawn headless with the real fonts inside a scroll
// area: keys from the frame's input, the keys it leaves to the window, the
// caret kept in view, the pointer, the composition and the focus.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/kit/text_field.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;

namespace {

constexpr std::uint32_t field_id = 0x7e57;
constexpr gui::FontId field_font{gui::Family::Proportional, 13.0F};

struct FieldRig {
  kit::Headless h{400, 300};
  std::string text;
  float max_height = 200;
  bool ask_focus = true;
  kit::TextFieldResponse got;
  kit::Rect area;
  float offset = 0;
  bool escape_left = false;
  bool tab_left = false;

  FieldRig() {
    frame();
    ask_focus = false;
  }
  void frame(std::vector<kit::InputEvent> events = {}) {
    h.frame(kit::FrameInput(std::move(events)), [&](gui::Ui& ui) {
      ImGui::SetCursorScreenPos(ImVec2(20, 20));
      kit::ScrollArea scroll(ui, "field scroll",
                             {.stick_to_bottom = true, .shrink_height = true, .max_height = max_height, .width = 200});
      if (ask_focus) kit::focus_text_field(field_id);
      got = kit::text_field(ui, field_id, text, {.font = field_font, .width = 200, .min_height = 16, .name = "Message"});
      area = scroll.rect();
      offset = scroll.offset();
      escape_left = kit::input().pressed(kit::Key::Escape, {});
      tab_left = kit::input().pressed(kit::Key::Tab, {}) || kit::input().pressed(kit::Key::Tab, {.shift = true});
    });
  }
  void settle() {
    for (int i = 0; i < 3; ++i) frame();
  }
  // A press in one frame, its release in the next.
  void key(kit::Key key, kit::Mods mods = {}) {
    frame({kit::KeyEvent{key, true, false, mods}});
    frame({kit::KeyEvent{key, false, false, mods}});
  }
  float row() { return h.kit().layouter().fonts().row_height(field_font); }
};

const kit::Mods ctrl{.command = true};
const kit::Mods shift{.shift = true};

}  // namespace

TEST(ViewKitTextField, KeysEditAndEscapeAndTabStayWithTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::pair<kit::Key, kit::Mods>> keys;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"Escape changes nothing", {{kit::Key::Escape, {}}, {kit::Key::Escape, shift}}, "make it warmer"},
      {"Tab and Shift+Tab insert nothing", {{kit::Key::Tab, {}}, {kit::Key::Tab, shift}}, "make it warmer"},
      {"Shift+Enter breaks the line, Command+Enter does nothing",
       {{kit::Key::Enter, shift}, {kit::Key::Enter, ctrl}}, "make it warmer\n"},
      {"Backspace by word", {{kit::Key::Backspace, ctrl}}, "make it "},
      {"copy all, paste at the end", {{kit::Key::A, ctrl}, {kit::Key::C, ctrl}, {kit::Key::End, ctrl}, {kit::Key::V, ctrl}},
       "make it warmermake it warmer"},
      {"cut a word, paste it at the start",
       {{kit::Key::Left, ctrl}, {kit::Key::End, shift}, {kit::Key::X, ctrl}, {kit::Key::Home, {}}, {kit::Key::V, ctrl}},
       "warmermake it "},
      {"undo and redo",
       {{kit::Key::Backspace, {}}, {kit::Key::Z, ctrl}, {kit::Key::Z, ctrl}, {kit::Key::Z, {.shift = true, .command = true}},
        {kit::Key::Z, {.shift = true, .command = true}}},
       "make it warme"},
  };
  for (const auto& c : cases) {
    FieldRig rig;
    ASSERT_TRUE(rig.got.response.focused) << c.name;
    rig.frame({kit::TextInput{"make it "}, kit::TextInput{"warmer"}});
    ASSERT_EQ(rig.text, "make it warmer") << c.name;
    bool escape_left = false;
    bool tab_left = false;
    for (const auto& [key, mods] : c.keys) {
      rig.frame({kit::KeyEvent{key, true, false, mods}});
      escape_left = escape_left || rig.escape_left;
      tab_left = tab_left || rig.tab_left;
      rig.frame({kit::KeyEvent{key, false, false, mods}});
    }
    EXPECT_EQ(rig.text, c.after) << c.name;
    EXPECT_TRUE(rig.got.response.focused) << c.name << ": the field keeps the keyboard";
    if (c.keys.front().first == kit::Key::Escape) EXPECT_TRUE(escape_left) << c.name;
    if (c.keys.front().first == kit::Key::Tab) EXPECT_TRUE(tab_left) << c.name;
  }
}

// Typed rows past the area's height scroll it so the caret shows; moving the
// caret up brings its row back into view, and the area lets go of its end.
TEST(ViewKitTextField, TheCaretStaysInView) {
  FieldRig rig;
  rig.max_height = 60;
  const float row = rig.row();
  for (int i = 0; i < 10; ++i) rig.frame({kit::TextInput{"line"}, kit::KeyEvent{kit::Key::Enter, true, false, shift}});
  rig.frame({kit::TextInput{"last"}});
  rig.settle();
  ASSERT_NEAR(rig.got.response.height, 11 * row, 0.5);
  ASSERT_NEAR(rig.area.h, 60, 0.5);
  EXPECT_NEAR(rig.offset, rig.got.response.height - 60, 0.5) << "at the end, where the caret is";

  rig.key(kit::Key::Home, ctrl);
  rig.settle();
  EXPECT_NEAR(rig.offset, 0, 0.5) << "the first row, where the caret went";
  for (int i = 0; i < 5; ++i) rig.key(kit::Key::Down);
  rig.settle();
  const float caret_bottom = 6 * row;
  EXPECT_GE(rig.offset + rig.area.h + 0.5, caret_bottom) << "the sixth row shows";
  EXPECT_LE(rig.offset, 5 * row);
  rig.frame({kit::TextInput{"!"}});
  rig.settle();
  EXPECT_EQ(rig.text.substr(0, 30), "line\nline\nline\nline\nline\n!line") << "typed where the caret is";
  EXPECT_LT(rig.offset, rig.got.response.height - 60 - 0.5) << "not thrown back to the end";
}

TEST(ViewKitTextField, PointerAndFocus) {
  FieldRig rig;
  rig.frame({kit::TextInput{"warmer skin"}});
  rig.settle();
  const float y = rig.got.response.y + rig.row() / 2;
  // Outside the field: it lets go of the keyboard and takes no typing.
  rig.frame({kit::PointerMove{300, 250}});
  rig.frame({kit::PointerButton{0, true, 300, 250}});
  rig.frame({kit::PointerButton{0, false, 300, 250}});
  EXPECT_FALSE(rig.got.response.focused);
  rig.frame({kit::TextInput{"x"}});
  EXPECT_EQ(rig.text, "warmer skin");
  // A click in the first word takes the keyboard with the caret there.
  const float x = rig.got.response.x + 2;
  rig.frame({kit::PointerMove{x, y}});
  rig.frame({kit::PointerButton{0, true, x, y}});
  rig.frame({kit::PointerButton{0, false, x, y}});
  EXPECT_TRUE(rig.got.response.focused);
  rig.frame({kit::TextInput{"much "}});
  EXPECT_EQ(rig.text, "much warmer skin");
  // Shift+End selects to the end; typing replaces it.
  rig.key(kit::Key::End, shift);
  rig.frame({kit::TextInput{"cooler"}});
  EXPECT_EQ(rig.text, "much cooler");

  const gui::AccessNode* node = nullptr;
  for (const auto& n : rig.h.kit().access().last_frame())
    if (n.kind == gui::AccessKind::TextField) node = &n;
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text, "Message");
  EXPECT_EQ(node->value, "much cooler");
}

// A press on the field that already holds the keyboard, dragged along the
// row, selects what it passes over: the field keeps the pointer and the
// keyboard throughout, and the scroll area around it does not take the drag.
TEST(ViewKitTextField, ADragSelectsInTheFieldThatHasTheKeyboard) {
  FieldRig rig;
  rig.frame({kit::TextInput{"warmer skin tones"}});
  rig.settle();
  ASSERT_TRUE(rig.got.response.focused);
  const float y = rig.got.response.y + rig.row() / 2;
  const float from = rig.got.response.x + 1;
  const float to = rig.got.response.x + rig.got.response.width - 2;
  rig.frame({kit::PointerMove{from, y}});
  rig.frame({kit::PointerButton{0, true, from, y}});
  EXPECT_TRUE(rig.got.response.focused);
  for (const float x : {from + 40, from + 80, to}) {
    rig.frame({kit::PointerMove{x, y}});
    EXPECT_TRUE(rig.got.response.focused) << "while the press is dragged";
  }
  rig.frame({kit::PointerButton{0, false, to, y}});
  rig.frame();
  EXPECT_TRUE(rig.got.response.focused);
  rig.frame({kit::TextInput{"cooler"}});
  EXPECT_EQ(rig.text, "cooler") << "the dragged-over words were selected and replaced";
}

TEST(ViewKitTextField, CompositionShowsUntilCommitted) {
  FieldRig rig;
  rig.frame({kit::TextInput{"ab"}});
  rig.frame({kit::Preedit{"\u306B\u307B"}});
  EXPECT_TRUE(rig.got.composing);
  EXPECT_EQ(rig.text, "ab") << "the composition is not the message yet";
  // Keys in the frames of a composition are the input method's.
  rig.frame({kit::KeyEvent{kit::Key::Backspace, true, false, {}}, kit::Preedit{"\u306B"}});
  EXPECT_EQ(rig.text, "ab");
  rig.frame({kit::Commit{"\u65E5"}});
  EXPECT_FALSE(rig.got.composing);
  EXPECT_EQ(rig.text, "ab\u65E5");
  rig.frame({kit::KeyEvent{kit::Key::Backspace, true, false, {}}});
  EXPECT_EQ(rig.text, "ab") << "after the commit, keys are the field's again";

  // The window losing the focus, or the field the keyboard, ends a composition.
  rig.frame({kit::Preedit{"ka"}});
  ASSERT_TRUE(rig.got.composing);
  rig.frame({kit::FocusLost{}});
  EXPECT_FALSE(rig.got.composing);
  rig.frame({kit::Preedit{"ka"}});
  ASSERT_TRUE(rig.got.composing);
  rig.frame({kit::PointerMove{380, 280}});
  rig.frame({kit::PointerButton{0, true, 380, 280}});
  EXPECT_FALSE(rig.got.response.focused);
  EXPECT_FALSE(rig.got.composing);
  EXPECT_EQ(rig.text, "ab");
}

// A frame's input-method events and keys are taken in the order they came:
// a key after a commit or after the end of a composition is the field's; a
// key while the composition stands is the input method's.
TEST(ViewKitTextField, InputMethodEventsAndKeysInOneFrameTakenInOrder) {
  const kit::InputEvent backspace = kit::KeyEvent{kit::Key::Backspace, true, false, {}};
  struct Case {
    const char* name;
    std::vector<kit::InputEvent> before;  // a frame of its own
    std::vector<kit::InputEvent> frame;
    std::string after;
    bool composing;
  };
  const std::vector<Case> cases = {
      {"composed, chosen and erased in one frame", {},
       {kit::Preedit{"ni"}, kit::Commit{"\u4F60"}, backspace}, "ab", false},
      {"chosen, then erased, in the frame after the composition", {kit::Preedit{"ni"}},
       {kit::Commit{"\u4F60"}, backspace}, "ab", false},
      {"the composition emptied, then a Backspace", {kit::Preedit{"x"}}, {kit::Preedit{""}, backspace}, "a", false},
      {"chosen, then the caret moved and a character typed", {kit::Preedit{"ri"}},
       {kit::Commit{"\u65E5"}, kit::KeyEvent{kit::Key::Left, true, false, {}}, kit::TextInput{"!"}},
       "ab!\u65E5", false},
      {"a key while the composition stands is the input method's", {},
       {kit::Preedit{"ka"}, backspace}, "ab", true},
      {"typed, then erased", {}, {kit::TextInput{"c"}, backspace}, "ab", false},
  };
  for (const auto& c : cases) {
    FieldRig rig;
    rig.frame({kit::TextInput{"ab"}});
    if (!c.before.empty()) rig.frame(c.before);
    rig.frame(c.frame);
    EXPECT_EQ(rig.text, c.after) << c.name;
    EXPECT_EQ(rig.got.composing, c.composing) << c.name;
  }
}
