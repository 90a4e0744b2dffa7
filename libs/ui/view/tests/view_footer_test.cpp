// The footer row under the message box: the search line steps down through
// its wordings as the row narrows, and the cost figure turns blue once the
// balance is spent.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/text.hpp"
#include "state_fixture.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

namespace {

// Whether any vertex of the last frame has this colour.
bool footer_painted(ImU32 colour) {
  // ImGui hands out draw data only between Render and the next NewFrame, so this has to be called
  // after a frame is drawn and before another begins. It reads the current ImGui context and
  // returns null when that has nothing rendered, which counts here as not painted.
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return false;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    // The match is on the packed colour, alpha included: the same blue drawn half transparent
    // would not count.
    for (const auto& v : data->CmdLists[i]->VtxBuffer)
      if (v.col == colour) return true;
  }
  return false;
}

}  // namespace

// Draws the same search line in ever narrower rows and turns what it shows into a rank, so that
// "steps down" becomes "the rank never falls". The reserved width is followed in the same way and
// may never grow.
TEST(ViewFooter, SearchLineStepsDownAsTheRowNarrows) {
  state_test::Chat chat;
  chat.state.spent = 0.04;  // a cost figure takes its share too
  // Longest first: the index of a wording is its rank, so this order is what the rank comparison
  // below rests on.
  const std::vector<std::string> words = {"Indexing 1,204 of 5,000 photos", "1,204 of 5,000", "24%"};
  kit::Headless h(900, 200);
  // Rank of what the line shows: 0..2 the wordings, 3 the magnifier, 4 nothing.
  int previous_rank = 0;
  // Larger than any reserve in the sweep, so the first width has nothing to fail against.
  float previous_reserve = 1e9F;
  std::vector<bool> seen(5, false);
  // 900 is a multiple of 4, so the sweep ends on a row of exactly 0 points. The step also has to
  // stay fine enough to land at least once in the range of each rank, or the last check fails.
  for (float width = 900; width >= 0; width -= 4) {
    std::optional<view::search::Line> line;
    // Stays -1 if the draw callback does not run. The line would then be empty too, giving rank 4,
    // and the check for a reserve of 0 would fail.
    float reserve = -1;
    h.frame([&](gui::Ui& ui) {
      // The width reaches footer_choice only through this row, so the row has to be open before
      // the choice is made.
      kit::RightToLeft row(0, width, 0, 24);
      line = view::search::footer_choice(ui, chat.state, words);
      reserve = view::search::reserve(ui, line);
    });
    SCOPED_TRACE(width);
    int rank = 4;
    if (line) {
      if (const auto* shown = std::get_if<view::search::Line::Words>(&line->kind)) {
        rank = static_cast<int>(std::find(words.begin(), words.end(), shown->text) - words.begin());
        EXPECT_EQ(shown->tip, words[0]) << "the tooltip always names the longest wording";
      } else {
        rank = 3;
        // std::get throws if the line holds any other kind, so a new kind cannot pass here as the
        // magnifier.
        EXPECT_EQ(std::get<view::search::Line::IconOnly>(line->kind).tip, words[0]);
      }
    }
    // Stops the test before the rank is used as an index into seen.
    ASSERT_LT(rank, 5);
    EXPECT_GE(rank, previous_rank) << "a narrower row never shows a longer line";
    EXPECT_LE(reserve, previous_reserve);
    EXPECT_LE(reserve, width) << "the line never reserves more than the row has";
    if (rank == 4) EXPECT_EQ(reserve, 0);
    seen[static_cast<std::size_t>(rank)] = true;
    previous_rank = rank;
    previous_reserve = reserve;
  }
  // Without this, a line that went straight from the longest wording to nothing would satisfy the
  // checks above.
  for (std::size_t rank = 0; rank < seen.size(); ++rank) EXPECT_TRUE(seen[rank]) << "rank " << rank << " never shown";
}

TEST(ViewFooter, NoSearchWordsNoLineAndNoReserve) {
  state_test::Chat chat;
  kit::Headless h(900, 200);
  h.frame([&](gui::Ui& ui) {
    kit::RightToLeft row(0, 800, 0, 24);
    const auto line = view::search::footer_choice(ui, chat.state, {});
    EXPECT_FALSE(line);
    EXPECT_EQ(view::search::reserve(ui, line), 0);
  });
}

// The lines are built by hand and given straight to footer_line, so no width decides the wording
// and each form is tested by itself.
TEST(ViewFooter, SearchLineNamesTheWholeStateWhateverWordsFit) {
  using Line = view::search::Line;
  struct Case {
    const char* name;
    Line line;
  };
  const std::string whole = "Indexing paused: out of credits";
  const std::vector<Case> cases = {
      {"long words", Line{Line::Words{whole, whole}}},
      {"short words", Line{Line::Words{"Out of credits", whole}}},
      {"magnifier only", Line{Line::IconOnly{whole}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Headless h(900, 200);
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) {
      kit::RightToLeft row(0, 800, 0, 24);
      view::search::footer_line(ui, c.line, actions);
    };
    h.frame(draw);
    const gui::AccessNode* node = h.widget(whole);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, gui::AccessKind::Button);
    // This matters in the "short words" case, where the drawn text differs from the name: a second
    // node for the visible words would be found here.
    EXPECT_EQ(h.widget("Out of credits"), nullptr) << "one node, named by the whole state";
    // Found by that name, it still opens the Search page.
    ASSERT_TRUE(h.click(whole, draw));
    ASSERT_FALSE(actions.empty());
    const auto* open = std::get_if<parvel_ui::view::action::OpenSettings>(&actions.back());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->page, parvel_ui::state::SettingsPage::Search);
  }
}

TEST(ViewFooter, CostFigureIsBlueOnlyWithASpentBalance) {
  const ImU32 blue = IM_COL32(0x41, 0xa4, 0xd9, 255);
  struct Case {
    const char* name;
    std::optional<std::int64_t> balance;  // none: no credits record
    bool blue;
  };
  // Zero is the boundary and already counts as spent, while a missing record does not: an unknown
  // balance must not look like an empty one.
  const std::vector<Case> cases = {
      {"balance left", 2'500'000, false},
      {"balance zero", 0, true},
      {"balance below zero", -10, true},
      {"no credits record", std::nullopt, false},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.spent = 0.04;
    if (c.balance) {
      parvel_ui::state::Credits credits;
      credits.balance_micro_credits = *c.balance;
      chat.state.account.credits = credits;
    }
    // With no cost figure there would be nothing to paint, and the cases that expect no blue would
    // pass without testing anything.
    ASSERT_FALSE(chat.state.cost_words().empty()) << c.name;
    kit::Headless h(600, 300);
    view::Actions actions;
    h.frame([&](gui::Ui& ui) { view::footer(ui, chat.state, actions); });
    // The whole frame is searched, not just the figure, so the false cases also need the rest of
    // the footer to be free of this blue.
    EXPECT_EQ(footer_painted(blue), c.blue) << c.name;
  }
}

TEST(ViewFooter, RowShowsStatusInPlaceOfCostWhileBusy) {
  state_test::Chat chat;
  // Gives the footer a cost figure that the status has to displace.
  chat.state.spent = 0.04;
  chat.state.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Turn{"Reading the photo...", false}};
  kit::Headless h(600, 300);
  view::Actions actions;
  h.frame([&](gui::Ui& ui) { view::footer(ui, chat.state, actions); });
  const auto status = chat.state.status_at(chat.state.now());
  ASSERT_TRUE(status);
  EXPECT_TRUE(h.widget(view::with_ellipses(*status))) << *status;
  EXPECT_FALSE(h.widget(*status)) << "three dots are shown as an ellipsis";
  EXPECT_FALSE(h.widget(chat.state.cost_words().back()));
}

TEST(ViewFooter, PickingHidesThePointsControl) {
  // The picker is active in both rounds, and separate_windows alone decides: with it the banner
  // replaces the control, without it the control stays and there is no banner.
  for (const bool separate : {false, true}) {
    state_test::Chat chat;
    chat.state.points.picker = parvel_ui::state::Picker{};
    chat.state.separate_windows = separate;
    kit::Headless h(600, 400);
    view::Actions actions;
    h.frame([&](gui::Ui& ui) { view::footer(ui, chat.state, actions); });
    EXPECT_EQ(h.widget("Mark points") != nullptr, !separate);
    EXPECT_EQ(h.widget("Done") != nullptr, separate) << "the picking banner";
  }
}

TEST(ViewFooter, PointsControlActions) {
  state_test::Chat chat;
  chat.state.points.kept = {{0.2, 0.3}};
  chat.state.points.kept_image = "/tmp/render.jpg";
  kit::Headless h(600, 300);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::footer(ui, chat.state, actions); };
  h.frame(draw);
  ASSERT_TRUE(h.click("Remove the marked points", draw));
  // The list is not cleared between frames, so a size of 1 also shows that drawing alone adds no
  // action.
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_TRUE(std::holds_alternative<view::action::DropPoints>(actions[0]));
}

TEST(ViewFooter, ServerTagFallsBackOrDisappears) {
  struct Case {
    const char* name;
    bool dev;
    float row;
    int shown;  // index into the tag's words, or -1 for none
  };
  const std::vector<Case> cases = {
      {"dev build, room for the host", true, 800, 0},
      {"dev build, no room: still the short tag", true, 120, 1},
      {"foreign server, room", false, 800, 0},
      {"foreign server, no room: no tag", false, 120, -1},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.server_tag = parvel_ui::environment::ServerTag{"staging.example.com:8443", "tip", c.dev};
    const auto words = chat.state.server_tag->words();
    kit::Headless h(900, 200);
    h.frame([&](gui::Ui& ui) {
      kit::RightToLeft row(0, c.row, 0, 24);
      view::server_tag(ui, chat.state);
    });
    // Each wording is checked, so two tags at once would fail. A shown of -1 equals no index and
    // requires all of them to be absent; the index is cast to int to keep that comparison signed.
    for (std::size_t i = 0; i < words.size(); ++i)
      EXPECT_EQ(h.widget(words[i]) != nullptr, static_cast<int>(i) == c.shown) << c.name << ": " << words[i];
  }
}

TEST(ViewFooter, PointsControlEnabledRule) {
  struct Case {
    const char* name;
    bool photo, busy, image_item, kept;
    bool enabled;
  };
  // The rows spell out one rule: a photo is required, and while busy there must also be an image
  // in the transcript or kept points. The last row has both of those but no photo, and stays
  // disabled.
  const std::vector<Case> cases = {
      {"idle", true, false, false, false, true},
      {"busy, nothing to mark on", true, true, false, false, false},
      {"busy, an image in the transcript", true, true, true, false, true},
      {"busy, points waiting", true, true, false, true, true},
      {"no photo", false, false, true, true, false},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    if (!c.photo) chat.state.session.photo.reset();
    if (c.busy) chat.state.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Rendering{}};
    if (c.image_item)
      chat.state.session.transcript =
          parvel_ui::state::Transcript({state_test::image("render.jpg"), state_test::reply("ok")});
    if (c.kept) {
      chat.state.points.kept = {{0.5, 0.5}};
      chat.state.points.kept_image = "/tmp/render.jpg";
    }
    kit::Headless h(600, 200);
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) { view::points_control(ui, chat.state, actions); };
    h.frame(draw);
    // The wording depends on how many points are kept, so the label is asked for with the count of
    // this case.
    const auto label = view::points_choices(chat.state.points.kept.size()).front();  // the row is wide
    const auto* node = h.widget(label);
    ASSERT_TRUE(node) << c.name;
    EXPECT_EQ(node->enabled, c.enabled) << c.name;
    // The click has to find the control even when it is disabled; what differs is whether an
    // action follows.
    ASSERT_TRUE(h.click(label, draw));
    EXPECT_EQ(actions.size(), c.enabled ? 1U : 0U) << c.name;
  }
}
