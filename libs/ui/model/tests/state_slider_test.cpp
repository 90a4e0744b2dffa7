// The strength slider: values, timers, one command in flight, the preview
// after it settles, and where its row stands.
#include "state_fixture.hpp"

namespace state_test {
namespace {

using std::chrono::milliseconds;

// An idle chat whose slider stands under its one edit at 100 %, step 4.
struct SliderChat : Chat {
  int in_flight = 0;
  int most_in_flight = 0;
  int previews = 0;
  std::vector<double> sent;

  SliderChat() { state.slider.row = StrengthRow{strength_at(1.0, 4), 3}; }

  void take(std::optional<Command> command) {
    if (!command) return;
    if (const auto* set = std::get_if<Command::SetStrength>(&command->kind)) {
      EXPECT_EQ(set->step, 4u);
      sent.push_back(set->value);
      most_in_flight = std::max(most_in_flight, ++in_flight);
    } else if (std::holds_alternative<Command::Preview>(command->kind)) {
      ++previews;
    } else {
      ADD_FAILURE() << "unexpected command";
    }
  }
  void take(const std::vector<Command>& commands) {
    for (const auto& c : commands) take(std::optional<Command>(c));
  }
  // What the frame loop does with a due value once its instant has passed.
  void frame() {
    if (!state.slider.due || time.t < *state.slider.due) return;
    state.slider.due.reset();
    if (state.slider.shown) take(state.ask_strength(*state.slider.shown));
  }
  void at(int ms) {
    time.t = start + milliseconds(ms);
    frame();
  }
  // The worker applied the value in flight.
  void applied() {
    ASSERT_FALSE(sent.empty());
    --in_flight;
    take(state.update(Update{Update::Strength{parvel_ui::worker::RowChange{
        parvel_ui::worker::RowChange::Refresh{strength_at(sent.back(), 4)}}}}));
    take(state.update(Update{Update::StrengthDone{{}, 2, true}}));
  }

  Instant start = time.t;
};

TEST(StateSlider, ValuesAreClampedToTwoHundredPercentInWholePercents) {
  const std::pair<double, double> cases[] = {{2.5, 2.0}, {-0.3, 0.0}, {0.555, 0.56}, {1.5, 1.5}, {std::nan(""), 0.0}};
  for (const auto& [asked, sent] : cases) {
    SCOPED_TRACE(asked);
    SliderChat chat;
    const auto command = chat.state.ask_strength(asked);
    const auto* set = command_as<Command::SetStrength>(command);
    ASSERT_TRUE(set);
    EXPECT_DOUBLE_EQ(set->value, sent);
    EXPECT_EQ(set->step, 4u);
    EXPECT_EQ(chat.state.slider.shown, sent);
    EXPECT_EQ(chat.state.slider.sending, sent);
  }
  SliderChat same;
  EXPECT_FALSE(same.state.ask_strength(1.004));  // 100 % is what is applied
  EXPECT_FALSE(same.state.slider.shown);
  EXPECT_FALSE(same.state.slider.sending);
}

TEST(StateSlider, TheSliderIsLiveOnlyWhileTheWindowIsOtherwiseIdle) {
  const std::pair<const char*, void (*)(ChatState&)> cases[] = {
      {"row beyond the transcript", [](ChatState& s) { s.slider.row->place = 4; }},
      {"busy", [](ChatState& s) { s.busy = Busy{Busy::Opening{}}; }},
      {"no photo", [](ChatState& s) { s.session.photo.reset(); }},
      {"lost", [](ChatState& s) { s.session.lost = true; }},
      {"signed out", [](ChatState& s) { s.account.status = Account{Account::SignedOut{}}; }},
      {"picker", [](ChatState& s) { s.points.picker = Picker{"p", {}, {}, nullptr}; }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    SliderChat chat;
    chat.state.slider.shown = 1.3;
    arrange(chat.state);
    EXPECT_FALSE(chat.state.slider_live());
    EXPECT_FALSE(chat.state.ask_strength(1.5));
    EXPECT_FALSE(chat.state.slider.shown);
    chat.state.drag_strength(chat.time.t, 1.5);
    chat.state.key_strength(chat.time.t, 1.5);
    EXPECT_FALSE(chat.state.slider.due);
    EXPECT_FALSE(chat.state.slider.dragging);
  }
  SliderChat live;
  live.state.slider.row->place = 3;  // right after the last item
  EXPECT_TRUE(live.state.slider_live());
}

TEST(StateSlider, KeyPressesWaitFourHundredMillisecondsAfterTheLast) {
  SliderChat chat;
  chat.state.key_strength(chat.time.t, 1.05);
  chat.at(300);
  chat.state.key_strength(chat.time.t, 1.10);
  EXPECT_EQ(chat.state.slider.due, chat.start + milliseconds(700));
  chat.at(699);
  EXPECT_TRUE(chat.sent.empty());
  chat.at(700);
  EXPECT_EQ(chat.sent, (std::vector<double>{1.10}));
  EXPECT_FALSE(chat.state.slider.dragging);
}

TEST(StateSlider, ADragSendsOneValueAtATimeAndOnePreviewWhenReleasedOnTheAppliedValue) {
  SliderChat chat;
  auto& s = chat.state;
  s.drag_strength(chat.time.t, 1.1);
  EXPECT_EQ(s.slider.due, chat.start + milliseconds(300));
  EXPECT_TRUE(s.slider.dragging);
  chat.at(100);
  s.drag_strength(chat.time.t, 1.2);
  chat.at(399);
  EXPECT_TRUE(chat.sent.empty());
  chat.at(400);  // 300 ms after the last movement
  EXPECT_EQ(chat.sent, (std::vector<double>{1.2}));

  // Values arriving while 1.2 is in flight replace each other.
  chat.at(450);
  s.drag_strength(chat.time.t, 1.3);
  chat.at(500);
  s.drag_strength(chat.time.t, 1.4);
  chat.at(800);
  EXPECT_EQ(s.slider.queued, 1.4);
  chat.at(850);
  s.drag_strength(chat.time.t, 1.5);
  chat.at(1150);
  EXPECT_EQ(s.slider.queued, 1.5);
  EXPECT_EQ(chat.sent.size(), 1u);

  chat.applied();  // 1.2 done: only the latest waiting value goes
  EXPECT_EQ(chat.sent, (std::vector<double>{1.2, 1.5}));
  EXPECT_EQ(s.slider.applied_in_drag, 1.2);
  chat.applied();
  EXPECT_EQ(s.slider.applied_in_drag, 1.5);
  EXPECT_TRUE(s.slider.preview_due);
  EXPECT_EQ(chat.previews, 0);  // still dragging

  chat.take(s.release_strength(1.5));
  EXPECT_EQ(chat.sent.size(), 2u);  // no second command for the applied value
  EXPECT_EQ(chat.previews, 1);
  EXPECT_FALSE(s.slider.preview_due);
  EXPECT_FALSE(s.slider.shown);
  EXPECT_EQ(chat.most_in_flight, 1);
  chat.take(s.release_strength(1.5));
  EXPECT_EQ(chat.previews, 1);
}

TEST(StateSlider, ReleasingElsewhereSendsAtOnceAndThePreviewFollowsTheAnswer) {
  SliderChat chat;
  auto& s = chat.state;
  s.drag_strength(chat.time.t, 1.3);
  chat.at(100);
  chat.take(s.release_strength(0.8));
  EXPECT_EQ(chat.sent, (std::vector<double>{0.8}));
  EXPECT_FALSE(s.slider.due);
  EXPECT_FALSE(s.slider.dragging);
  chat.applied();
  EXPECT_EQ(chat.previews, 1);
  EXPECT_FALSE(s.slider.shown);

  SliderChat reset;
  reset.state.slider.row->state.strength = 1.4;
  reset.take(reset.state.reset_strength());
  EXPECT_EQ(reset.sent, (std::vector<double>{1.0}));
}

TEST(StateSlider, AFailedValueEndsTheRunWithThePreviewOfWhatWasApplied) {
  SliderChat chat;
  auto& s = chat.state;
  chat.take(s.ask_strength(1.5));
  chat.applied();
  EXPECT_EQ(chat.previews, 1);
  chat.take(s.ask_strength(1.7));
  chat.take(s.ask_strength(1.8));
  s.slider.preview_due = true;
  chat.take(s.update(Update{Update::StrengthFailed{failure(FailureKind::Lightroom)}}));
  EXPECT_EQ(chat.previews, 2);
  EXPECT_FALSE(s.slider.queued);  // the waiting value is dropped
  EXPECT_FALSE(s.slider.sending);
  ASSERT_EQ(s.errors.size(), 1u);
  const auto* action = s.errors[0].text.as<ErrorText::ActionFailed>();
  ASSERT_TRUE(action);
  EXPECT_EQ(action->action, FailedAction::Strength);
  EXPECT_FALSE(s.errors[0].retry);

  SliderChat dragging;
  dragging.state.drag_strength(dragging.time.t, 1.5);
  dragging.at(300);
  dragging.state.slider.preview_due = true;
  dragging.take(dragging.state.update(Update{Update::StrengthFailed{failure(FailureKind::OtherPhoto)}}));
  EXPECT_EQ(dragging.previews, 0);
  EXPECT_TRUE(dragging.state.session.lost);  // and every slider field is emptied with it
  EXPECT_FALSE(dragging.state.slider.row);
  EXPECT_FALSE(dragging.state.slider.shown);
  ASSERT_EQ(dragging.state.errors.size(), 1u);
  EXPECT_TRUE(dragging.state.errors[0].text.as<ErrorText::OtherPhoto>());
}

TEST(StateSlider, RowChangesMoveHideOrRefreshTheSlider) {
  using parvel_ui::worker::RowChange;
  SliderChat chat;
  auto& s = chat.state;
  s.drag_strength(chat.time.t, 1.5);
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.2, 4)}}}});
  EXPECT_TRUE(s.slider.dragging);  // the same step keeps the drag
  EXPECT_EQ(s.slider.shown, 1.5);
  EXPECT_DOUBLE_EQ(s.slider.row->state.strength, 1.2);
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.0, 5)}}}});
  EXPECT_FALSE(s.slider.row);
  EXPECT_FALSE(s.slider.dragging);
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.0, 5)}}}});
  EXPECT_FALSE(s.slider.row);

  s.update(Update{Update::Strength{RowChange{RowChange::Place{strength_at(1.0, 6), 2}}}});
  ASSERT_TRUE(s.slider.row);
  EXPECT_EQ(s.slider.row->place, 2u);
  s.drag_strength(chat.time.t, 1.5);
  s.update(Update{Update::Strength{RowChange{RowChange::Latest{strength_at(1.0, 6)}}}});
  EXPECT_FALSE(s.slider.row);  // no message sent in this window
  EXPECT_FALSE(s.slider.dragging);

  s.session.turn_start = 0;
  s.update(Update{Update::Strength{RowChange{RowChange::Latest{strength_at(1.0, 6)}}}});
  ASSERT_TRUE(s.slider.row);
  EXPECT_EQ(s.slider.row->place, 2u);  // under the applied edit
  s.update(Update{Update::Strength{RowChange{RowChange::Hide{}}}});
  EXPECT_FALSE(s.slider.row);
}

TEST(StateSlider, TheRowStandsUnderTheTurnsLastAppliedEdit) {
  const std::vector<Item> items = {
      message("one"), edit(true), image("/a.jpg"), reply("ok"),  // 0..3
      message("two"), edit(false), reply("no"),                 // 4..6
      message("three"), reply("just words"),                    // 7..8
  };
  EXPECT_EQ(edit_end(items, 0), 3u);  // below the edit's picture
  EXPECT_EQ(edit_end(items, 4), 7u);  // no applied edit: after the last step or reply
  EXPECT_EQ(edit_end(items, 7), 9u);
  EXPECT_EQ(edit_end(items, std::nullopt), 3u);
  EXPECT_EQ(edit_end(items, 9), 9u);
  EXPECT_EQ(edit_end(items, 40), 9u);
  const std::vector<Item> stepped = {message("x"), reply("looking"), step(), Item{Item::Suggestions{}}};
  EXPECT_EQ(edit_end(stepped, 0), 3u);
  const std::vector<Item> bare = {message("x"), message("y")};
  EXPECT_EQ(edit_end(bare, 0), 1u);  // neither: the turn's end

  EXPECT_FALSE(strength_place(items, 0));
  EXPECT_EQ(strength_place(items, 1), 3u);  // later turns applied nothing
  EXPECT_EQ(strength_place(items, 2), 7u);
  EXPECT_FALSE(strength_place(items, 4));
  std::vector<Item> later = items;
  later.push_back(message("four"));
  later.push_back(edit(true));
  EXPECT_FALSE(strength_place(later, 1));
  EXPECT_EQ(strength_place(later, 4), 11u);
}

TEST(StateSlider, PercentsRoundHalfAwayFromZeroAndSaturate) {
  EXPECT_EQ(slider_percent(0.005), 1u);
  EXPECT_EQ(slider_percent(-0.5), 0u);
  EXPECT_EQ(slider_percent(1e12), 4294967295u);
  EXPECT_EQ(slider_percent(std::nan("")), 0u);
}

}  // namespace
}  // namespace state_test
