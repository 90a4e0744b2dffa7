// Views drawn from the chat fixture under the kit's dimming modal: the
// backdrop takes the clicks meant for the views under it.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>

#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

// The builder's calls show up as numbers here: `says`, `edits`, `answers` and `suggests` push one
// item each, which makes four, while `running` sets only the busy state. "warmer" is pushed onto
// an empty transcript, so `turn_start` is 0, and the single `edits` raises `steps` to 1.
TEST(ViewKitChat, TheFixtureBuildsTheChatInOrder) {
  view_chat::ChatFixture chat;
  chat.says("warmer").edits().answers("Done.").suggests({"More", "Less"}).running("Thinking");
  ASSERT_EQ(chat.state.session.transcript.items().size(), 4U);
  EXPECT_NE(chat.state.session.transcript.items()[3].as<view_chat::state::Item::Suggestions>(), nullptr);
  EXPECT_EQ(chat.state.session.turn_start, 0U);
  EXPECT_EQ(chat.state.session.steps, 1U);
  ASSERT_TRUE(chat.state.busy.has_value());
  const auto before = chat.state.now();
  // The state reads the clock through a callback on the fixture's `now`, so moving that field is
  // enough to move the state's time.
  chat.now += std::chrono::seconds(5);
  EXPECT_EQ(chat.state.now() - before, std::chrono::seconds(5));
}

TEST(ViewKitChat, ADimmingModalTakesTheClicksOfTheViewsUnderIt) {
  // The run without the modal is the control: it proves that the click on Send does submit, so a
  // missing submit in the second run can be put down to the modal.
  for (const bool modal : {false, true}) {
    view_chat::ChatFixture chat;
    chat.says("warmer").answers("Done.");
    chat.state.draft = "cooler";
    kit::Headless h(440, 400);
    view::Actions actions;
    bool topmost = false;
    const auto draw = [&](gui::Ui& ui) {
      view::message_box(ui, chat.state, actions);
      if (modal) {
        kit::Popup dialog(ui, "dialog", kit::dimming_modal(200, {.fill = gui::Color::grey(56)}));
        ImGui::Dummy(ImVec2(200, 40));
        topmost = dialog.topmost();
      }
    };
    h.frame(draw);
    h.frame(draw);
    ASSERT_TRUE(h.click("Send", draw));
    const bool submitted = std::any_of(actions.begin(), actions.end(), [](const view::Action& a) {
      return std::holds_alternative<view::action::Submit>(a);
    });
    EXPECT_EQ(submitted, !modal) << (modal ? "under the modal" : "alone");
    EXPECT_EQ(topmost, modal);
  }
}
