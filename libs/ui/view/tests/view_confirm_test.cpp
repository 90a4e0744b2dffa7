// The confirm dialog: its texts by kind, its width, and exactly one answer a
// frame however many ways it was asked to close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/confirm.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace l10n = parvel_ui::l10n;
using parvel_ui::state::Confirm;

namespace {

// Keeps every answer, in order and without merging repeats, so its size shows whether a frame
// answered twice. Other actions are passed over.
std::vector<view::action::AnswerConfirm> confirm_answers(const view::Actions& actions) {
  std::vector<view::action::AnswerConfirm> out;
  for (const auto& a : actions)
    if (const auto* answer = std::get_if<view::action::AnswerConfirm>(&a)) out.push_back(*answer);
  return out;
}

}  // namespace

TEST(ViewConfirm, TextsByKind) {
  namespace id = l10n::id;
  struct Case {
    Confirm confirm;
    std::string title, body, yes;
  };
  // The flag in UndoAnyway chooses between the undo and the revert wording of title and button,
  // while the body is the same for both and joins the settings with a comma: "Exposure, Contrast".
  // Signing out has four bodies, one for each mix of known e-mail and device; with neither, the
  // shared wording is used.
  const std::vector<Case> cases = {
      {Confirm{Confirm::Revert{4}}, l10n::message(id::chat_confirm_revert_title),
       l10n::message(id::chat_confirm_revert_body, {{"steps", 4}}), l10n::message(id::chat_confirm_revert)},
      {Confirm{Confirm::UndoAnyway{{"Exposure", "Contrast"}, false}}, l10n::message(id::chat_confirm_undo_anyway_title),
       l10n::message(id::chat_confirm_changed_by_hand, {{"settings", "Exposure, Contrast"}}),
       l10n::message(id::chat_confirm_undo_anyway)},
      {Confirm{Confirm::UndoAnyway{{"Exposure"}, true}}, l10n::message(id::chat_confirm_revert_anyway_title),
       l10n::message(id::chat_confirm_changed_by_hand, {{"settings", "Exposure"}}),
       l10n::message(id::chat_confirm_revert_anyway)},
      {Confirm{Confirm::SignOut{"a@b.c", "Mac"}}, l10n::message(id::chat_confirm_sign_out_title),
       l10n::message(id::chat_confirm_sign_out_body_device_email, {{"device", "Mac"}, {"email", "a@b.c"}}),
       l10n::message(id::chat_confirm_sign_out)},
      {Confirm{Confirm::SignOut{"a@b.c", std::nullopt}}, l10n::message(id::chat_confirm_sign_out_title),
       l10n::message(id::chat_confirm_sign_out_body_email, {{"email", "a@b.c"}}), l10n::message(id::chat_confirm_sign_out)},
      {Confirm{Confirm::SignOut{std::nullopt, "Mac"}}, l10n::message(id::chat_confirm_sign_out_title),
       l10n::message(id::chat_confirm_sign_out_body_device, {{"device", "Mac"}}), l10n::message(id::chat_confirm_sign_out)},
      {Confirm{Confirm::SignOut{}}, l10n::message(id::chat_confirm_sign_out_title),
       l10n::message(id::chat_confirm_sign_out_shared), l10n::message(id::chat_confirm_sign_out)},
  };
  for (const auto& c : cases) {
    const auto texts = view::confirm_texts(c.confirm);
    EXPECT_EQ(texts.title, c.title);
    EXPECT_EQ(texts.body, c.body);
    EXPECT_EQ(texts.yes, c.yes);
  }
}

TEST(ViewConfirm, Width) {
  // The dialog leaves 56 around itself, is never wider than 360 and never narrower than 0. So 400
  // gives 344, 416 just reaches 360, 500 stays at 360, and 20 gives 0 and not -36.
  const std::vector<std::pair<float, float>> cases = {{400, 344}, {416, 360}, {500, 360}, {56, 0}, {20, 0}};
  for (const auto& [content, width] : cases) EXPECT_EQ(view::confirm_width(content), width) << content;
}

TEST(ViewConfirm, OneAnswerAFrame) {
  // A null button means that no click is made; escape adds the key to the last frame. yes is the
  // one answer expected.
  struct Case {
    const char* name;
    const char* button;
    bool escape;
    bool yes;
  };
  // A click on Revert wins over an Escape in the same frame, so the answer is yes. With Cancel
  // both ways of closing mean no, and they must still add up to one answer.
  const std::vector<Case> cases = {
      {"Cancel", "Cancel", false, false},
      {"Escape and Cancel together", "Cancel", true, false},
      {"Revert and Escape together", "Revert", true, true},
      {"Escape alone", nullptr, true, false},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.confirm = Confirm{Confirm::Revert{2}};
    kit::Headless h(480, 400);
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) { view::confirm(ui, chat.state, actions); };
    h.frame(draw);
    h.frame(draw);
    // Collects the events of the deciding frame, so that the release of the button and the Escape
    // key arrive together.
    std::vector<kit::InputEvent> last;
    if (c.button) {
      const auto* node = h.widget(c.button);
      ASSERT_TRUE(node) << c.name;
      const float x = node->x + node->width / 2;
      const float y = node->y + node->height / 2;
      // Moving and pressing happen in earlier frames; only the release is held back, since that is
      // what completes the click.
      h.frame(kit::FrameInput({kit::PointerMove{x, y}}), draw);
      h.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}), draw);
      last.push_back(kit::PointerButton{0, false, x, y});
    }
    if (c.escape) last.push_back(kit::KeyEvent{kit::Key::Escape, true, false, {}});
    // Opening the dialog, hovering and pressing must not have answered yet. Otherwise the single
    // answer below might come from an earlier frame.
    ASSERT_TRUE(confirm_answers(actions).empty()) << c.name;
    h.frame(kit::FrameInput(std::move(last)), draw);
    const auto answers = confirm_answers(actions);
    ASSERT_EQ(answers.size(), 1U) << c.name;
    EXPECT_EQ(answers[0].yes, c.yes) << c.name;
  }
}

TEST(ViewConfirm, ClickOutsideAnswersNo) {
  state_test::Chat chat;
  chat.state.confirm = Confirm{Confirm::SignOut{}};
  kit::Headless h(480, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::confirm(ui, chat.state, actions); };
  h.frame(draw);
  h.frame(draw);
  // At 480 wide the dialog takes at most 360, so a point 5 from the corner lies outside it.
  h.frame(kit::FrameInput({kit::PointerMove{5, 5}}), draw);
  // The press alone is enough: no release is sent, and the answer must already be there.
  h.frame(kit::FrameInput({kit::PointerButton{0, true, 5, 5}}), draw);
  const auto answers = confirm_answers(actions);
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_FALSE(answers[0].yes);
}

// Tab reaches the buttons as the row reads, Cancel first: a Tab and a press
// of Enter never confirm what cannot be taken back.
TEST(ViewConfirm, TabReachesCancelFirst) {
  state_test::Chat chat;
  chat.state.confirm = Confirm{Confirm::Revert{2}};
  kit::Headless h(480, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::confirm(ui, chat.state, actions); };
  // Sends one key press and returns the text of the widget that has the focus after that frame, or
  // an empty string if none has it.
  const auto key = [&](kit::Key k, kit::Mods mods = {}) {
    h.frame(kit::FrameInput({kit::KeyEvent{k, true, false, mods}}), draw);
    const auto focused = h.kit().access().focused();
    return focused.empty() ? std::string() : focused.front()->text;
  };
  h.frame(draw);
  h.frame(draw);
  const std::string revert = l10n::message(l10n::id::chat_confirm_revert);
  EXPECT_EQ(key(kit::Key::Tab), "Cancel");
  EXPECT_EQ(key(kit::Key::Tab), revert);
  // Shift and Tab lead back to Cancel, which also puts the focus where the Enter below needs it.
  EXPECT_EQ(key(kit::Key::Tab, kit::Mods{.shift = true}), "Cancel");
  // Moving the focus must not answer anything, so the one answer counted below comes from Enter.
  ASSERT_TRUE(confirm_answers(actions).empty());
  key(kit::Key::Enter);
  const auto answers = confirm_answers(actions);
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_FALSE(answers[0].yes);
}
