// The message box's Enter and Send rules, drawn headless with the real fonts
// on an idle, signed-in chat.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"
#include "tandel_testing/recording_textures.hpp"
#include "view_clipboard.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

namespace {

kit::InputEvent message_box_key(kit::Mods mods, bool pressed = true) {
  return kit::KeyEvent{kit::Key::Enter, pressed, false, mods};
}

// A chat whose box holds "warmer" and has the keyboard focus.
struct MessageBoxFixture {
  state_test::Chat chat;
  kit::Headless h;
  view::MessageBoxAsked asked;
  bool field_focused = false;
  bool enter_left = false;

  MessageBoxFixture() {
    chat.state.draft = "warmer";
    frame({});  // asks for the focus
    frame({});  // has it
  }
  void frame(std::vector<kit::InputEvent> events) {
    h.frame(kit::FrameInput(std::move(events)), [&](gui::Ui& ui) {
      asked = view::message_box_asked(ui, chat.state);
      field_focused = GImGui->ActiveId == view::message_field_id();
      enter_left = kit::input().pressed(kit::Key::Enter, kit::Mods{});
    });
  }
  // A key pressed in one frame and released in the next; whether it sent.
  bool press(kit::Mods mods, std::vector<kit::InputEvent> before = {}) {
    before.push_back(message_box_key(mods));
    frame(std::move(before));
    const bool sent = asked.submit;
    frame({message_box_key(mods, false)});
    return sent || asked.submit;
  }
};

}  // namespace

TEST(ViewMessageBox, Enter) {
  struct Case {
    const char* name;
    kit::Mods mods;
    bool sent;
    const char* text;  // null: what the field does with the key is its own affair
  };
  const std::vector<Case> cases = {
      {"plain Enter sends, no line break", {}, true, "warmer"},
      // The field takes the focus with its caret at the end.
      {"Shift+Enter breaks the line", {.shift = true}, false, "warmer\n"},
      {"Command+Enter does nothing here", {.command = true}, false, nullptr},
      {"Option+Enter does nothing here", {.option = true}, false, nullptr},
  };
  for (const auto& c : cases) {
    MessageBoxFixture f;
    ASSERT_TRUE(f.field_focused) << c.name;
    EXPECT_EQ(f.press(c.mods), c.sent) << c.name;
    if (c.text) EXPECT_EQ(f.chat.state.draft, c.text) << c.name;
  }
}

TEST(ViewMessageBox, EnterConfirmingACandidateDoesNothingAndTheNextOneSends) {
  struct Case {
    const char* name;
    std::vector<kit::InputEvent> last_frame;
    std::vector<kit::InputEvent> with_enter;
  };
  const std::vector<Case> cases = {
      {"preedit in the frame before", {kit::Preedit{"nihon"}}, {kit::Preedit{""}}},
      {"commit in the same frame", {}, {kit::Commit{"\u65E5\u672C"}}},
  };
  for (const auto& c : cases) {
    MessageBoxFixture f;
    f.frame(c.last_frame);
    EXPECT_FALSE(f.press({}, c.with_enter)) << c.name;
    EXPECT_EQ(f.chat.state.draft.find('\n'), std::string::npos) << c.name;
    EXPECT_TRUE(f.press({})) << c.name;
  }
}

TEST(ViewMessageBox, UnderAModalEnterIsLeftForIt) {
  MessageBoxFixture f;
  f.chat.state.settings_page = parvel_ui::state::SettingsPage::List;
  f.frame({message_box_key({})});
  EXPECT_FALSE(f.asked.submit);
  EXPECT_FALSE(f.field_focused);
  EXPECT_TRUE(f.enter_left);
  EXPECT_EQ(f.chat.state.draft, "warmer");
}

TEST(ViewMessageBox, SendAndStop) {
  struct Case {
    const char* name;
    std::string draft;
    bool turn;
    bool stopping;
    const char* button;
    bool submit;
    bool stop;
  };
  const std::vector<Case> cases = {
      {"Send", "warmer", false, false, "Send", true, false},
      {"blank text: Send disabled", "  \n ", false, false, "Send", false, false},
      // An input method's wide space, and a no-break space: what sending trims.
      {"wide spaces only: Send disabled", "\u3000\u3000\u00a0", false, false, "Send", false, false},
      {"turn running: Stop", "warmer", true, false, "Stop", false, true},
      {"stopping: Stop disabled", "warmer", true, true, "Stop", false, false},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.draft = c.draft;
    if (c.turn) chat.state.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Turn{"Thinking", c.stopping}};
    kit::Headless h;
    view::MessageBoxAsked asked;
    const auto draw = [&](gui::Ui& ui) {
      const auto now = view::message_box_asked(ui, chat.state);
      asked.submit = asked.submit || now.submit;
      asked.stop = asked.stop || now.stop;
    };
    h.frame(draw);
    ASSERT_TRUE(h.click(c.button, draw)) << c.name;
    EXPECT_EQ(asked.submit, c.submit) << c.name;
    EXPECT_EQ(asked.stop, c.stop) << c.name;
  }
}

TEST(ViewMessageBox, EnterAndSendAppendOneSubmitEach) {
  MessageBoxFixture f;
  view::Actions actions;
  f.h.frame(kit::FrameInput({message_box_key({})}),
            [&](gui::Ui& ui) { view::message_box(ui, f.chat.state, actions); });
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_TRUE(std::holds_alternative<view::action::Submit>(actions[0]));
}

TEST(ViewMessageBox, APasteLongerThanAnyBufferIsKeptWhole) {
  state_test::Chat chat;
  kit::Headless h;
  const std::string paste(20000, 'x');
  const auto draw = [&](gui::Ui& ui) { view::message_box_asked(ui, chat.state); };
  h.frame(draw);
  h.frame(draw);
  h.frame(kit::FrameInput({kit::TextInput{paste}}), draw);
  EXPECT_EQ(chat.state.draft, paste);
}

// Sending empties the draft after the frame; the field, still focused, must not
// write its old text back at the next keystroke. Likewise a draft the app
// filled in shows in place of what the field held, the caret at its end.
TEST(ViewMessageBox, ADraftChangedOutsideTheFocusedFieldIsWhatItShows) {
  struct Case {
    const char* name;
    const char* outside;
    const char* typed;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"emptied by sending", "", "b", "b"},
      {"filled in by an answer", "make it warmer", "!", "make it warmer!"},
  };
  for (const auto& c : cases) {
    MessageBoxFixture f;
    ASSERT_TRUE(f.field_focused) << c.name;
    f.chat.state.draft = c.outside;
    f.frame({});  // lets go of the old text
    f.frame({});  // has the focus again
    f.frame({});
    ASSERT_TRUE(f.field_focused) << c.name;
    f.frame({kit::TextInput{c.typed}});
    f.frame({});
    EXPECT_EQ(f.chat.state.draft, c.after) << c.name;
  }
}

// The first key of a message often arrives in the frame where the field only
// takes the keyboard, or even before, while nothing holds it: those
// characters must still land.
TEST(ViewMessageBox, CharactersTypedWhileTheFieldTakesTheKeyboardAreKept) {
  enum class Before { NeverFocused, ClickOnTheMargin, DialogHeldTheKeys };
  struct Case {
    const char* name;
    Before before;
  };
  const std::vector<Case> cases = {
      {"the focus request lands with the first key", Before::NeverFocused},
      {"a click on the box's margin", Before::ClickOnTheMargin},
      {"a dialog held the keys", Before::DialogHeldTheKeys},
  };
  // Inside the box's dark frame (from the window's padding) but left of the field.
  constexpr float margin_x = 8 + 2;
  constexpr float margin_y = 8 + 4;
  for (const auto& c : cases) {
    state_test::Chat chat;
    kit::Headless h;
    bool focused = false;
    const auto draw = [&](gui::Ui& ui) {
      view::message_box_asked(ui, chat.state);
      focused = GImGui->ActiveId == view::message_field_id();
    };
    h.frame(draw);  // asks for the focus, which the next frame takes
    if (c.before != Before::NeverFocused) {
      h.frame(draw);
      ASSERT_TRUE(focused) << c.name;
    }
    if (c.before == Before::ClickOnTheMargin) {
      h.frame(kit::FrameInput({kit::PointerMove{margin_x, margin_y}}), draw);
      h.frame(kit::FrameInput({kit::PointerButton{0, true, margin_x, margin_y}}), draw);
      h.frame(kit::FrameInput({kit::PointerButton{0, false, margin_x, margin_y}}), draw);
    } else if (c.before == Before::DialogHeldTheKeys) {
      chat.state.settings_page = parvel_ui::state::SettingsPage::List;
      h.frame(draw);
      chat.state.settings_page.reset();
      ASSERT_FALSE(focused) << c.name;
    }
    h.frame(kit::FrameInput({kit::TextInput{"B"}}), draw);
    h.frame(kit::FrameInput({kit::TextInput{"r"}}), draw);
    for (int i = 0; i < 3; ++i) h.frame(draw);
    EXPECT_TRUE(focused) << c.name;
    EXPECT_EQ(chat.state.draft, "Br") << c.name;
  }
}

// Typed while the chat waits for its photo, when nothing else holds the
// keyboard: the box, which does not take the keyboard by itself then, takes
// it for the typing, so the words show as its text, with their corrections;
// an Enter pressed meanwhile sends nothing then or later, and once the photo
// shows the words are there to send. Typed while a dialog holds the keys,
// nothing lands.
TEST(ViewMessageBox, TypingBeforeThePhotoShowsLandsInTheBox) {
  for (const bool dialog : {false, true}) {
    SCOPED_TRACE(dialog ? "a dialog open" : "nothing open");
    state_test::Chat chat;
    const auto photo = chat.state.session.photo;
    chat.state.session.photo.reset();
    if (dialog) chat.state.settings_page = parvel_ui::state::SettingsPage::List;
    kit::Headless h;
    bool submit = false;
    bool focused = false;
    const auto draw = [&](gui::Ui& ui) {
      submit = view::message_box_asked(ui, chat.state).submit || submit;
      focused = GImGui->ActiveId == view::message_field_id();
    };
    for (int i = 0; i < 2; ++i) h.frame(draw);
    EXPECT_FALSE(focused) << "not by itself";
    h.frame(kit::FrameInput({kit::TextInput{"Brightem"}}), draw);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Backspace, true, false, {}}}), draw);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Backspace, false, false, {}}, kit::TextInput{"n it"}}), draw);
    EXPECT_EQ(focused, !dialog);
    EXPECT_EQ(chat.state.draft, dialog ? "" : "Brighten it");
    h.frame(kit::FrameInput({message_box_key({})}), draw);
    h.frame(kit::FrameInput({message_box_key({}, false)}), draw);
    EXPECT_EQ(submit, !dialog) << "asked by the box";
    EXPECT_FALSE(chat.state.submit().has_value()) << "no photo: nothing goes out";
    EXPECT_EQ(chat.state.draft, dialog ? "" : "Brighten it");
    submit = false;
    chat.state.settings_page.reset();
    chat.state.session.photo = photo;
    h.frame(draw);
    h.frame(kit::FrameInput({kit::TextInput{" a bit"}}), draw);
    for (int i = 0; i < 2; ++i) h.frame(draw);
    EXPECT_TRUE(focused);
    EXPECT_EQ(chat.state.draft, dialog ? " a bit" : "Brighten it a bit");
    EXPECT_FALSE(submit) << "the Enter was not kept";
  }
}

// Words pasted while the chat waits for its photo land in the box as typed
// ones do, where they can be seen, cleared and, once the photo shows, sent.
TEST(ViewMessageBox, APasteBeforeThePhotoShowsLandsInTheBox) {
  state_test::Chat chat;
  const auto photo = chat.state.session.photo;
  chat.state.session.photo.reset();
  kit::Headless h;
  view_clipboard::ClipboardDouble clipboard(h.kit(), "make it warmer");
  bool focused = false;
  const auto draw = [&](gui::Ui& ui) {
    view::message_box_asked(ui, chat.state);
    focused = GImGui->ActiveId == view::message_field_id();
  };
  for (int i = 0; i < 2; ++i) h.frame(draw);
  ASSERT_FALSE(focused);
  const kit::Mods command{.command = true};
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::V, true, false, command}}), draw);
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::V, false, false, command}}), draw);
  EXPECT_TRUE(focused);
  EXPECT_EQ(chat.state.draft, "make it warmer");
  chat.state.session.photo = photo;
  for (int i = 0; i < 2; ++i) h.frame(draw);
  EXPECT_EQ(chat.state.draft, "make it warmer");
}

// A long request wraps inside the box: the field keeps to the box's width,
// the box grows a row at a time with Send at its bottom, and stops growing at
// 110 points, the rows scrolling inside it.
TEST(ViewMessageBox, ALongMessageWrapsInsideTheBox) {
  MessageBoxFixture f;
  const gui::FontId font{gui::Family::Proportional, 13.0F};
  const float row = f.h.kit().layouter().fonts().row_height(font);
  const auto field = [&] {
    for (const auto& node : f.h.kit().access().last_frame())
      if (node.kind == gui::AccessKind::TextField) return node;
    ADD_FAILURE() << "no text field";
    return gui::AccessNode{};
  };
  const auto settle = [&] {
    for (int i = 0; i < 3; ++i) f.frame({});
  };
  settle();
  const gui::AccessNode* send = f.h.widget("Send");
  ASSERT_NE(send, nullptr);
  const float box_right = send->x - 8;
  const auto one = field();
  EXPECT_FLOAT_EQ(one.x + one.width, box_right - 8) << "T - 16 wide, 8 in from the box's edges";
  EXPECT_NEAR(one.height, std::max(16.0F, row), 0.5) << "one row, at least 16 high";
  EXPECT_NEAR(one.y + one.height + 3, send->y + send->height, 0.5) << "Send stands at the box's bottom";

  std::string words;
  while (words.size() < 80) words += "warmer skin, ";
  f.frame({kit::TextInput{words}});
  settle();
  const auto two = field();
  EXPECT_EQ(two.value, "warmer" + words) << "nothing cut";
  EXPECT_FLOAT_EQ(two.width, one.width);
  EXPECT_GT(two.height, 1.5 * row) << "wrapped onto more rows, not run sideways";
  send = f.h.widget("Send");
  EXPECT_NEAR(two.y + two.height + 3, send->y + send->height, 0.5);

  while (words.size() < 2000) words += "a little less magenta in the shadows, ";
  f.frame({kit::TextInput{words}});
  settle();
  const auto many = field();
  EXPECT_NEAR(many.height, 104, 0.5) << "at most 110 with the margins; the rest scrolls";
  send = f.h.widget("Send");
  EXPECT_NEAR(many.y + many.height + 3, send->y + send->height, 0.5);
  EXPECT_TRUE(f.field_focused);
}

// Send stays enabled beside the strength row of the latest edit; only a
// change on its way, one waiting or a drag of the slider greys it.
TEST(ViewMessageBox, SendBesideTheStrengthSlider) {
  struct Case {
    const char* name;
    void (*slider)(parvel_ui::state::Slider&);
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"an idle strength row", [](auto&) {}, true},
      {"a change in flight", [](auto& s) { s.sending = 0.8; }, false},
      {"a change waiting for the one in flight", [](auto& s) { s.queued = 0.7; }, false},
      {"a change due after a key step", [](auto& s) { s.due = parvel_ui::state::Instant{}; }, false},
      {"the slider being dragged", [](auto& s) { s.dragging = true; }, false},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.draft = "and a bit cooler";
    chat.state.slider.row = parvel_ui::state::StrengthRow{state_test::strength_at(1.0, 1), 2};
    c.slider(chat.state.slider);
    kit::Headless h;
    bool submit = false;
    const auto draw = [&](gui::Ui& ui) { submit = view::message_box_asked(ui, chat.state).submit || submit; };
    h.frame(draw);
    const gui::AccessNode* send = h.widget("Send");
    ASSERT_NE(send, nullptr) << c.name;
    EXPECT_EQ(send->enabled, c.enabled) << c.name;
    ASSERT_TRUE(h.click("Send", draw)) << c.name;
    EXPECT_EQ(submit, c.enabled) << c.name;
  }
}

// Escape never touches the message: free, it does nothing here; docked, it
// folds the window to its tab, and the words wait in the box.
TEST(ViewMessageBox, EscapeKeepsTheMessage) {
  for (const bool docked : {false, true}) {
    SCOPED_TRACE(docked ? "docked" : "free");
    parvel_ui::l10n::set("en");
    tandel_testing::RecordingTextures store;
    view::Textures textures{store};
    state_test::Chat chat;
    // Free without a place for the tab, Escape means nothing to the window.
    chat.state.dock.present = docked;
    if (docked) chat.state.dock.status.kind = parvel_ui::dock::DockStatus::Docked{};
    kit::Headless h(560, 700);
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetMainViewport()->Size);
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      ImGui::Begin("whole window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      ImGui::PopStyleVar();
      view::DrawRepaint repaint;
      auto drawn = view::draw_window(ui, chat.state, textures, repaint);
      actions.insert(actions.end(), drawn.begin(), drawn.end());
      ImGui::End();
    };
    h.frame(draw);
    h.frame(draw);
    h.frame(kit::FrameInput({kit::TextInput{"make the sky"}}), draw);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Left, true, false, {}}}), draw);
    ASSERT_EQ(chat.state.draft, "make the sky");
    actions.clear();
    for (const kit::Mods mods : {kit::Mods{}, kit::Mods{.shift = true}}) {
      h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Escape, true, false, mods}}), draw);
      h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Escape, false, false, mods}}), draw);
      h.frame(kit::FrameInput({kit::TextInput{"!"}}), draw);
    }
    EXPECT_EQ(chat.state.draft, "make the sk!!y") << "the text stays and the caret where it was";
    const view::Action collapse = view::action::Dock{view::dock_action::Collapse{}};
    EXPECT_EQ(std::count(actions.begin(), actions.end(), collapse), docked ? 2 : 0);
  }
}

// The box takes the keyboard by itself when nothing holds the focus (at
// start, or once a dialog, the viewer or the focused control is gone), often
// in the last frame before the window rests: it is the focus from that frame
// on, so the very next Tab goes on to the control after it.
TEST(ViewMessageBox, TabGoesOnFromTheBoxThatTookTheKeyboardByItself) {
  for (const bool dialog_first : {false, true}) {
    SCOPED_TRACE(dialog_first ? "after a dialog" : "at start");
    state_test::Chat chat;
    kit::Headless h;
    bool field_focused = false;
    const auto draw = [&](gui::Ui& ui) {
      (void)view::Push{.label = "Before"}.ui(ui);
      view::message_box_asked(ui, chat.state);
      field_focused = GImGui->ActiveId == view::message_field_id();
      (void)view::Push{.label = "After"}.ui(ui);
    };
    if (dialog_first) {
      chat.state.settings_page = parvel_ui::state::SettingsPage::List;
      h.frame(draw);
      h.frame(draw);
      ASSERT_FALSE(field_focused);
      chat.state.settings_page.reset();
    }
    h.frame(draw);
    ASSERT_TRUE(field_focused);
    const auto focused = h.kit().access().focused();
    ASSERT_EQ(focused.size(), 1U) << "assistive technology hears where the keyboard is";
    EXPECT_EQ(focused.front()->kind, gui::AccessKind::TextField);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab, true, false, {}}}), draw);
    EXPECT_FALSE(field_focused);
    ASSERT_EQ(h.kit().access().focused().size(), 1U);
    EXPECT_EQ(h.kit().access().focused().front()->text, "After") << "Send is disabled with no text";
  }
}

// Once the box scrolls, its rows wrap short of the scroll bar that floats at
// its right edge, so no letter runs under the bar; once it no longer
// scrolls, they take the whole width again. At every length the width
// settles at once and stays from frame to frame, also where the narrower
// rows would scroll and the wider ones not.
TEST(ViewMessageBox, WhileTheBoxScrollsItsRowsStopShortOfTheScrollBar) {
  MessageBoxFixture f;
  const gui::FontId font{gui::Family::Proportional, 13.0F};
  const auto& style = parvel_ui::theme::STYLE;
  const float bar = style.bar_width + style.bar_inner_margin + style.bar_outer_margin;
  const auto field = [&] {
    for (const auto& node : f.h.kit().access().last_frame())
      if (node.kind == gui::AccessKind::TextField) return node;
    ADD_FAILURE() << "no text field";
    return gui::AccessNode{};
  };
  const auto rows_height = [&](float width) {
    auto job = gui::Job::simple(f.chat.state.draft, font);
    job.wrap.max_width = width;
    return gui::lay_out(job, f.h.kit().layouter().fonts()).height;
  };
  // A frame's width, the same in the two frames after it.
  const auto settled_width = [&](const std::string& what) {
    f.frame({});
    const float width = field().width;
    for (int i = 0; i < 2; ++i) {
      f.frame({});
      EXPECT_FLOAT_EQ(field().width, width) << what << ": the width flips";
    }
    return width;
  };
  f.frame({});
  const float whole = field().width;
  std::string start;
  for (int word = 0; word < 40; ++word) start += " look";
  f.frame({kit::TextInput{start}});
  ASSERT_FLOAT_EQ(settled_width("the start"), whole) << "not scrolling yet";
  int narrowed = 0;
  for (int word = 0; word < 120 && narrowed < 8 && !HasFailure(); ++word) {
    f.frame({kit::TextInput{word % 7 == 6 ? " look." : " look"}});
    const std::string what = std::to_string(f.chat.state.draft.size()) + " characters";
    const float width = settled_width(what);
    if (width == whole) {
      EXPECT_LE(rows_height(whole), 104.5F) << what << ": scrolls under the bar";
    } else {
      EXPECT_FLOAT_EQ(width, whole - bar) << what;
      EXPECT_GT(rows_height(width), 104.0F) << what << ": narrower without scrolling";
      ++narrowed;
    }
  }
  EXPECT_GT(narrowed, 0) << "the message never scrolled";
  for (int word = 0; word < 60 && field().width != whole; ++word) {
    f.frame({kit::KeyEvent{kit::Key::Backspace, true, false, {.option = true}}});
    settled_width("erasing");
  }
  EXPECT_FLOAT_EQ(field().width, whole) << "the whole width back";
  EXPECT_LE(rows_height(whole), 104.5F);
}
