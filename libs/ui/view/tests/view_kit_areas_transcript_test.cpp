// Dragging the transcript's content scrolls it, while a press on one of its
// buttons stays the button's; its scroll bar is the theme's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "state_fixture.hpp"
#include "tandel_testing/recording_textures.hpp"
#include "view_scroll_bar.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

namespace {

// A chat far longer than the 400 x 300 window, opened at its end.
struct LongChatRig {
  tandel_testing::RecordingTextures store;
  view::Textures textures{store};
  state_test::Chat chat;
  kit::Headless h{400, 300};
  view::Actions actions;
  kit::Headless::Draw draw = [this](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };

  explicit LongChatRig(std::vector<state_test::Item> after = {}) {
    parvel_ui::l10n::set("en");
    std::vector<state_test::Item> items = {state_test::message("warmer")};
    for (int i = 0; i < 20; ++i) {
      items.push_back(state_test::reply("I warmed the white balance a little and lifted the shadows so the faces "
                                        "read better against the evening light."));
    }
    for (auto& item : after) items.push_back(std::move(item));
    chat.state.session.transcript = state_test::Transcript(std::move(items));
    for (int i = 0; i < 4; ++i) h.frame(draw);
  }
};

}  // namespace

TEST(ViewKitAreasTranscript, DraggingTheTextScrollsAndAPressOnAReplyStaysTheReplys) {
  LongChatRig rig({state_test::Item{state_test::Item::Suggestions{{"More", "Less"}}}});
  kit::Headless& h = rig.h;
  view::Actions& actions = rig.actions;
  const auto& draw = rig.draw;
  const auto reply_y = [&] {
    const auto* more = h.widget("More");
    return more ? more->y : -1.0F;
  };
  const float at_end = reply_y();
  ASSERT_GT(at_end, 0) << "the chat opens at its end";

  // On an answer's text, well above the replies: the content follows the
  // pointer down, then back up to the end.
  const float x = 200;
  const float y = at_end - 80;
  const auto drag = [&](float from, float by) {
    h.frame(kit::FrameInput({kit::PointerMove{x, from}}), draw);
    h.frame(kit::FrameInput({kit::PointerButton{0, true, x, from}}), draw);
    h.frame(kit::FrameInput({kit::PointerMove{x, from + by / 2}}), draw);
    h.frame(kit::FrameInput({kit::PointerMove{x, from + by}}), draw);
    h.frame(kit::FrameInput({kit::PointerButton{0, false, x, from + by}}), draw);
    h.frame(draw);
  };
  // Within a point: rows out of sight are passed over at their rounded heights.
  drag(y, 30);
  EXPECT_NEAR(reply_y(), at_end + 30, 1.0F);
  // Off the end: the view stays where the drag left it.
  const float left_at = reply_y();
  for (int i = 0; i < 3; ++i) h.frame(draw);
  EXPECT_FLOAT_EQ(reply_y(), left_at);
  drag(y, -40);
  EXPECT_FLOAT_EQ(reply_y(), at_end) << "stopped at the end";
  EXPECT_TRUE(actions.empty());

  // On a reply: a small slip of the pointer neither scrolls nor loses the click.
  const auto* more = h.widget("More");
  ASSERT_TRUE(more);
  const float bx = more->x + more->width / 2;
  const float by = more->y + more->height / 2;
  const float before = more->y;
  h.frame(kit::FrameInput({kit::PointerMove{bx, by}}), draw);
  h.frame(kit::FrameInput({kit::PointerButton{0, true, bx, by}}), draw);
  h.frame(kit::FrameInput({kit::PointerMove{bx, by - 4}}), draw);
  h.frame(kit::FrameInput({kit::PointerButton{0, false, bx, by - 4}}), draw);
  h.frame(draw);
  EXPECT_FLOAT_EQ(reply_y(), before);
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_EQ(actions[0], view::Action{view::action::SendReply{"More"}});
}

// The handle floats 3 points inside the edge, 4 points wide at rest and 6 in
// use, and a press anywhere across those 6 points takes it.
TEST(ViewKitAreasTranscript, TheScrollBarsHandleIsTheThemes) {
  LongChatRig rig;
  view_bar::expect_theme_handle(rig.h, rig.draw, "##transcript");
  EXPECT_TRUE(rig.actions.empty());
}
