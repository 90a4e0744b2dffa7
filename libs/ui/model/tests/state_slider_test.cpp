// The strength slider: values, timers, one command in flight, the preview
// after it settles, and where its row stands.
#include <cmath>
#include <functional>

#include "state_fixture.hpp"

namespace state_test {
namespace {

using std::chrono::milliseconds;

// An idle chat whose slider stands under its one edit at 100 %, step 4.
struct SliderChat : Chat {
  // take raises in_flight for a SetStrength and applied lowers it. most_in_flight keeps the
  // highest value reached, so a command sent before the last one was answered would show up as 2.
  int in_flight = 0;
  int most_in_flight = 0;
  int previews = 0;
  // In the order of sending. As one command is in flight at a time, back() is the value being
  // answered.
  std::vector<double> sent;

  // Place 3 is the position right after the fixture's three transcript items, the last one at
  // which the slider is still live.
  SliderChat() { state.slider.row = StrengthRow{strength_at(1.0, 4), 3}; }

  // Plays the receiver of the model's commands: it records strengths and counts previews, and any
  // other command fails the test. The step has to be 4, the one the row was given above.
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
    // A value is due at its very instant, not just after it: with due at 700 ms, a frame at 699
    // does nothing and one at 700 asks.
    if (!state.slider.due || time.t < *state.slider.due) return;
    // Cleared before asking, so that the next frame does not ask for the same value again.
    state.slider.due.reset();
    if (state.slider.shown) take(state.ask_strength(*state.slider.shown));
  }
  // Counted from the start of the test, not from the last call. A single frame runs at the new
  // time, so a timer passed on the way fires there.
  void at(int ms) {
    time.t = start + milliseconds(ms);
    frame();
  }
  // The worker applied the value in flight.
  void applied() {
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_FALSE(sent.empty());
    // Lowered before the updates, because the answer to StrengthDone may already be the next
    // SetStrength, which take counts at once; done later, most_in_flight would read 2.
    --in_flight;
    // The refreshed row comes first and StrengthDone second, so the row already holds the applied
    // value when the model picks what follows: the waiting value or the preview.
    take(state.update(Update{Update::Strength{parvel_ui::worker::RowChange{
        parvel_ui::worker::RowChange::Refresh{strength_at(sent.back(), 4)}}}}));
    take(state.update(Update{Update::StrengthDone{{}, 2, true}}));
  }

  // The clock belongs to the base Chat, which is constructed before this member, so it can be read
  // here.
  Instant start = time.t;
};

TEST(StateSlider, ValuesAreClampedToTwoHundredPercentInWholePercents) {
  // 0.555 is 55.5 %, which rounds up to 56 and goes out as 0.56. NaN turns into 0 instead of
  // reaching the worker.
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
  // 1.004 rounds to 100 %, the strength already on the row, so no command is made and no value is
  // left on show or in flight.
  EXPECT_FALSE(same.state.ask_strength(1.004));  // 100 % is what is applied
  EXPECT_FALSE(same.state.slider.shown);
  EXPECT_FALSE(same.state.slider.sending);
}

TEST(StateSlider, TheSliderIsLiveOnlyWhileTheWindowIsOtherwiseIdle) {
  // The first case puts the row at 4 while the transcript has three items; a place may equal the
  // item count but not exceed it.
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
    // A value left on show from before: the refused ask has to drop it, so that the row goes back
    // to the applied strength.
    chat.state.slider.shown = 1.3;
    arrange(chat.state);
    EXPECT_FALSE(chat.state.slider_live());
    EXPECT_FALSE(chat.state.ask_strength(1.5));
    EXPECT_FALSE(chat.state.slider.shown);
    // A dead slider must not start a timer either, or the value would be asked for once it ran
    // out.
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
  // The first press was due at 400 ms. The second, at 300, starts the wait anew: 300 + 400 = 700,
  // and 1.05 is not sent at all.
  EXPECT_EQ(chat.state.slider.due, chat.start + milliseconds(700));
  chat.at(699);
  EXPECT_TRUE(chat.sent.empty());
  chat.at(700);
  EXPECT_EQ(chat.sent, (std::vector<double>{1.10}));
  // Keys set a value and a timer but do not count as holding the handle, so the preview need not
  // wait for a release.
  EXPECT_FALSE(chat.state.slider.dragging);
}

TEST(StateSlider, ADragSendsOneValueAtATimeAndOnePreviewWhenReleasedOnTheAppliedValue) {
  SliderChat chat;
  auto& s = chat.state;
  s.drag_strength(chat.time.t, 1.1);
  // A drag waits 300 ms after the last movement, less than the 400 ms of a key press. The movement
  // at 100 ms below shifts the instant to 400.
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
  // Due at 750, but the movement at 500 shifts it to 800. There 1.4 is asked for and has to queue
  // behind 1.2. The movement at 850 is due at 1150, where 1.5 takes the place of 1.4, so 1.3 and
  // 1.4 are not sent.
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
  // Marks a preview that is owed: a value was applied during the drag, but rendering waits until
  // the handle is let go.
  EXPECT_TRUE(s.slider.preview_due);
  EXPECT_EQ(chat.previews, 0);  // still dragging

  // 1.5 is what the row already holds, so the release needs no command and the owed preview goes
  // out right away. With shown emptied, the row shows its own applied strength.
  chat.take(s.release_strength(1.5));
  EXPECT_EQ(chat.sent.size(), 2u);  // no second command for the applied value
  EXPECT_EQ(chat.previews, 1);
  EXPECT_FALSE(s.slider.preview_due);
  EXPECT_FALSE(s.slider.shown);
  EXPECT_EQ(chat.most_in_flight, 1);
  // The preview has been paid for, so a second release on the same value does nothing.
  chat.take(s.release_strength(1.5));
  EXPECT_EQ(chat.previews, 1);
}

TEST(StateSlider, ReleasingElsewhereSendsAtOnceAndThePreviewFollowsTheAnswer) {
  SliderChat chat;
  auto& s = chat.state;
  s.drag_strength(chat.time.t, 1.3);
  chat.at(100);
  // The drag's timer would run out at 300 ms. The release does not wait for it and clears it,
  // otherwise 1.3 would be sent after 0.8.
  chat.take(s.release_strength(0.8));
  EXPECT_EQ(chat.sent, (std::vector<double>{0.8}));
  EXPECT_FALSE(s.slider.due);
  EXPECT_FALSE(s.slider.dragging);
  // Nothing is held any more, so the answer itself brings the preview.
  chat.applied();
  EXPECT_EQ(chat.previews, 1);
  EXPECT_FALSE(s.slider.shown);

  // Reset asks for 100 % at once, whatever strength is applied, with no timer in between.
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
  // 1.7 goes in flight and 1.8 waits behind it, so the failure below meets both.
  chat.take(s.ask_strength(1.7));
  chat.take(s.ask_strength(1.8));
  // Set by hand to stand for a value applied earlier whose preview is still owed. The failure ends
  // the run, so that preview is made now.
  s.slider.preview_due = true;
  chat.take(s.update(Update{Update::StrengthFailed{failure(FailureKind::Lightroom)}}));
  EXPECT_EQ(chat.previews, 2);
  EXPECT_FALSE(s.slider.queued);  // the waiting value is dropped
  EXPECT_FALSE(s.slider.sending);
  ASSERT_EQ(s.errors.size(), 1u);
  const auto* action = s.errors[0].text.as<ErrorText::ActionFailed>();
  ASSERT_TRUE(action);
  EXPECT_EQ(action->action, FailedAction::Strength);
  // A failed strength gets an error row without Try again.
  EXPECT_FALSE(s.errors[0].retry);

  SliderChat dragging;
  dragging.state.drag_strength(dragging.time.t, 1.5);
  // Lets the drag's timer run out, so that 1.5 is in flight when the failure arrives.
  dragging.at(300);
  dragging.state.slider.preview_due = true;
  dragging.take(dragging.state.update(Update{Update::StrengthFailed{failure(FailureKind::OtherPhoto)}}));
  // The failure says another photo is in place, so this chat's photo counts as lost and the owed
  // preview is not made.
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
  // A refresh for the row's own step changes the applied strength beneath the drag, while the row
  // goes on showing the dragged 1.5.
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.2, 4)}}}});
  EXPECT_TRUE(s.slider.dragging);  // the same step keeps the drag
  EXPECT_EQ(s.slider.shown, 1.5);
  EXPECT_DOUBLE_EQ(s.slider.row->state.strength, 1.2);
  // The row belongs to step 4. A refresh for step 5 does not carry it over but takes it away,
  // together with the drag.
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.0, 5)}}}});
  EXPECT_FALSE(s.slider.row);
  EXPECT_FALSE(s.slider.dragging);
  // Refresh doesn't bring back a missing row, even when repeated; Place and Latest below do.
  s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1.0, 5)}}}});
  EXPECT_FALSE(s.slider.row);

  // Place brings its own position, so it needs neither an existing row nor a turn.
  s.update(Update{Update::Strength{RowChange{RowChange::Place{strength_at(1.0, 6), 2}}}});
  ASSERT_TRUE(s.slider.row);
  EXPECT_EQ(s.slider.row->place, 2u);
  s.drag_strength(chat.time.t, 1.5);
  // Latest carries no position; the model finds it from turn_start. With none set the row goes,
  // although step and strength are the same.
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
  // The turn is items 0 to 3 and its applied edit is item 1. The picture at 2 belongs to the edit,
  // so the slider goes to 3, above the reply.
  EXPECT_EQ(edit_end(items, 0), 3u);  // below the edit's picture
  // The edit at 5 was not applied and doesn't count. The reply at 6 is the last one of the turn,
  // which gives 7.
  EXPECT_EQ(edit_end(items, 4), 7u);  // no applied edit: after the last step or reply
  EXPECT_EQ(edit_end(items, 7), 9u);
  EXPECT_EQ(edit_end(items, std::nullopt), 3u);
  // The list has nine items; a start at its end or beyond it gives the end, 9.
  EXPECT_EQ(edit_end(items, 9), 9u);
  EXPECT_EQ(edit_end(items, 40), 9u);
  const std::vector<Item> stepped = {message("x"), reply("looking"), step(), Item{Item::Suggestions{}}};
  // The step at 2 is the last step or reply; the suggestions after it are not counted, so the
  // place is 3 and not 4.
  EXPECT_EQ(edit_end(stepped, 0), 3u);
  const std::vector<Item> bare = {message("x"), message("y")};
  EXPECT_EQ(edit_end(bare, 0), 1u);  // neither: the turn's end

  // The second argument counts the photographer's messages from 1. Message 0 and message 4 don't
  // exist in this list, so neither has a place.
  EXPECT_FALSE(strength_place(items, 0));
  EXPECT_EQ(strength_place(items, 1), 3u);  // later turns applied nothing
  EXPECT_EQ(strength_place(items, 2), 7u);
  EXPECT_FALSE(strength_place(items, 4));
  std::vector<Item> later = items;
  later.push_back(message("four"));
  later.push_back(edit(true));
  // The fourth message has an applied edit of its own, so the first one's edit is no longer the
  // latest and loses its slider. The new edit is item 10 and has no picture, which puts the row at
  // 11.
  EXPECT_FALSE(strength_place(later, 1));
  EXPECT_EQ(strength_place(later, 4), 11u);
}

// The worker's view of one edit amount: the photo's setting at a strength
// is the edit's amount scaled and rounded to whole units; a strength whose
// setting equals the photo's is refused as changing nothing.
struct ScaledSetting {
  int units = 0;  // the amount at 100 %, in units
  double unit = 1;
  // With 50 units, 95 % is 47.5 and rounds to 48, the same as 96 %, while 94 % gives 47.
  // Neighbouring percents may thus mean one setting. units must not be negative, since the product
  // with percent is computed unsigned.
  double setting_at(std::uint32_t percent) const { return std::round(units * percent / 100.0) * unit; }
};

// Left or Right pressed once a second, each answered before the next.
struct KeyedChat : SliderChat {
  ScaledSetting edit;
  // Held apart from the row's strength because several strengths give the same setting; it changes
  // only when an answer applies something.
  double photo = 0;  // the photo's setting now
  std::vector<std::string> answers;

  // The photo starts at the setting its strength gives: 96 % of 50 units at 0.01 is 0.48.
  KeyedChat(ScaledSetting scaled, double strength) : edit(scaled) {
    state.slider.row->state.strength = strength;
    photo = edit.setting_at(slider_percent(strength));
  }
  // What the photographer sees: the value on show if there is one, otherwise the applied strength.
  std::uint32_t on_show() const {
    return slider_percent(state.slider.shown.value_or(state.slider.row->state.strength));
  }
  // One key press and its whole answer. The step counts from the percent on show and not from the
  // applied one; if a value that changed nothing were not left on show, each press would ask for
  // the same percent again.
  void press(int by) {
    const auto from = static_cast<int>(on_show());
    state.key_strength(time.t, (from + by) / 100.0);
    time.advance(milliseconds(400));
    frame();
    // Nothing was sent although the 400 ms have passed: the percent asked for is the one already
    // applied.
    if (in_flight == 0) {
      answers.push_back("none");
    } else {
      --in_flight;
      const auto percent = slider_percent(sent.back());
      const double next = edit.setting_at(percent);
      using parvel_ui::worker::RowChange;
      // Both sides come from setting_at with the same unit, so equal whole units give exactly
      // equal doubles and the plain comparison holds.
      if (next == photo) {
        answers.push_back("nothing");
        take(state.update(Update{Update::Strength{RowChange{RowChange::Refresh{state.slider.row->state}}}}));
        // The third field says nothing was applied, the fourth that the reason was a value that
        // changes nothing. That last flag is what lets the value stay on show.
        take(state.update(Update{Update::StrengthDone{{}, 2, false, true}}));
      } else {
        answers.push_back("applied");
        photo = next;
        take(state.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(sent.back(), 4)}}}}));
        take(state.update(Update{Update::StrengthDone{{}, 3, true}}));
      }
    }
    // Fills the second up, 400 + 600 ms, and runs one more frame, so a timer wrongly left behind
    // would show itself before the next press.
    time.advance(milliseconds(600));
    frame();
  }
};

TEST(StateSlider, KeyPressesASecondApartMoveOnThroughValuesThatChangeNothing) {
  struct Press {
    int by;
    std::uint32_t shown;  // percent on the row once answered
    const char* answer;   // what the worker said: nothing sent, changes nothing, applied
    double photo;         // the photo's setting after it
  };
  struct Case {
    const char* name;
    ScaledSetting edit;
    double from;
    std::vector<Press> presses;
  };
  // Each row follows from rounding. For exposure, 93 % is 46.5, rounded to 47, the same as 94 %,
  // and 92 % is 46. For clarity with 20 units, 98 % is 19.6 and stays 20, 97 % is 19.4 and becomes
  // 19, 102 % is 20.4 and stays 20, and 103 % is 20.6 and becomes 21.
  const Case cases[] = {
      {"exposure +0.50 from 96 %",
       {50, 0.01},
       0.96,
       {{-1, 95, "nothing", 0.48},
        {-1, 94, "applied", 0.47},
        {-1, 93, "nothing", 0.47},
        {-1, 92, "applied", 0.46},
        {+1, 93, "applied", 0.47},
        {+1, 94, "nothing", 0.47},
        {+1, 95, "applied", 0.48},
        {+1, 96, "nothing", 0.48}}},
      {"exposure +0.50 back onto the applied value",
       {50, 0.01},
       0.96,
       {{-1, 95, "nothing", 0.48}, {+1, 96, "none", 0.48}, {+1, 97, "applied", 0.49}}},
      {"clarity +20 from 100 %",
       {20, 1},
       1.0,
       {{-1, 99, "nothing", 20},
        {-1, 98, "nothing", 20},
        {-1, 97, "applied", 19},
        {+1, 98, "applied", 20},
        {+1, 99, "nothing", 20},
        {+1, 100, "nothing", 20},
        {+1, 101, "nothing", 20},
        {+1, 102, "nothing", 20},
        {+1, 103, "applied", 21}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyedChat chat(c.edit, c.from);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const auto& p = c.presses[i];
      SCOPED_TRACE(i);
      chat.press(p.by);
      EXPECT_EQ(chat.answers.back(), p.answer);
      EXPECT_EQ(chat.on_show(), p.shown);
      EXPECT_DOUBLE_EQ(chat.photo, p.photo);
      // A value at rest holds nothing up.
      EXPECT_TRUE(chat.state.slider.settled());
      EXPECT_TRUE(chat.state.may_send());
      EXPECT_TRUE(chat.state.idle());
    }
    EXPECT_EQ(chat.most_in_flight, 1);
  }
}

TEST(StateSlider, AValueAtRestStaysUntilSomethingElseReplacesIt) {
  using parvel_ui::worker::RowChange;
  using Act = std::function<std::optional<Command>(KeyedChat&)>;
  // Turns an update into an Act. The inner lambda holds its own copy, since it runs long after
  // this call has returned. An update's first command is passed on; the cases here need no more
  // than one.
  const auto update = [](Update u) {
    return [u](KeyedChat& c) -> std::optional<Command> {
      auto out = c.state.update(u);
      return out.empty() ? std::nullopt : std::optional<Command>(out.front());
    };
  };
  struct Case {
    const char* name;
    Act act;
    std::optional<std::uint32_t> shown;  // percent on the row afterwards; none: the row is gone
    std::vector<double> sent;            // besides the 0.95 that rested
  };
  const Case cases[] = {
      {"a render leaves it", update(Update{Update::Rendered{}}), 95, {}},
      {"a click on it asks nothing again", [](KeyedChat& c) { return c.state.release_strength(0.95); }, 95, {}},
      {"an undo refreshes the row", update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(0.9, 4)}}}}),
       90, {}},
      {"another step's refresh", update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1, 5)}}}}),
       std::nullopt, {}},
      {"hidden", update(Update{Update::Strength{RowChange{RowChange::Hide{}}}}), std::nullopt, {}},
      {"placed anew", update(Update{Update::Strength{RowChange{RowChange::Place{strength_at(0.96, 4), 3}}}}), 96, {}},
      {"reset", [](KeyedChat& c) { return c.state.reset_strength(); }, 100, {1.0}},
      {"a click elsewhere", [](KeyedChat& c) { return c.state.release_strength(1.2); }, 120, {1.2}},
      {"a drag elsewhere",
       [](KeyedChat& c) {
         c.state.drag_strength(c.time.t, 1.1);
         c.time.advance(milliseconds(300));
         c.frame();
         return std::optional<Command>();
       },
       110, {1.1}},
      {"a new turn",
       [](KeyedChat& c) {
         // Checked here and not returned, because take fails the test on a Send.
         EXPECT_TRUE(command_as<Command::Send>(c.state.send_text("warmer still")));
         return std::optional<Command>();
       },
       96, {}},
      {"another chat",
       update(Update{Update::Opened{photo(8, "uuid-b"), {message("hi")}, std::nullopt, 0, 0}}), std::nullopt, {}},
      {"the photo lost",
       [](KeyedChat& c) {
         c.state.lose_photo(false);
         return std::optional<Command>();
       },
       std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Exposure at 96 %, then one press down: 95 % gives the same 48 units, so the photo stays as
    // it is and 0.95 comes to rest. Every case starts from there.
    KeyedChat chat({50, 0.01}, 0.96);
    chat.press(-1);
    ASSERT_EQ(chat.on_show(), 95u);
    ASSERT_EQ(chat.state.slider.resting, 0.95);
    chat.take(c.act(chat));
    // The first entry is the 0.95 that came to rest; what follows it was sent by the act.
    std::vector<double> sent(chat.sent.begin() + 1, chat.sent.end());
    EXPECT_EQ(sent, c.sent);
    // When the row goes, the value on show and the one at rest have to go with it, or a row placed
    // later would start out with them.
    if (!c.shown) {
      EXPECT_FALSE(chat.state.slider.row);
      EXPECT_FALSE(chat.state.slider.shown);
      EXPECT_FALSE(chat.state.slider.resting);
      continue;
    }
    ASSERT_TRUE(chat.state.slider.row);
    EXPECT_EQ(chat.on_show(), *c.shown);
    // After a reset or a click elsewhere the new value is still in flight and the slider is not
    // settled, so the two are tested together: no value but the 95 % may be both at rest and
    // settled.
    if (*c.shown != 95) EXPECT_FALSE(chat.state.slider.resting && chat.state.slider.settled());
  }
}

TEST(StateSlider, OnlyAnAnswerThatChangedNothingLeavesTheValueOnShow) {
  using parvel_ui::worker::RowChange;
  // The answers that applied nothing for other reasons: the step is no longer
  // the newest, Lightroom's settings changed, or a refusal that is not
  // "changes nothing" answered as not applied.
  const std::pair<const char*, std::vector<Update>> cases[] = {
      {"another step is newest",
       {Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(1, 9)}}}}, Update{Update::StrengthDone{{}, 2, false}}}},
      {"changed by hand",
       {Update{Update::Strength{RowChange{RowChange::Hide{}}}}, Update{Update::StrengthDone{{}, 2, false}}}},
      {"not applied", {Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(0.96, 4)}}}},
                       Update{Update::StrengthDone{{}, 2, false}}}},
      {"failed", {Update{Update::StrengthFailed{failure(FailureKind::Lightroom)}}}},
  };
  for (const auto& [name, answer] : cases) {
    SCOPED_TRACE(name);
    KeyedChat chat({50, 0.01}, 0.96);
    chat.press(-1);  // rests at 95 %
    chat.state.key_strength(chat.time.t, 0.94);
    // The press before left the clock at 1000 ms, so 0.94 is due at 1400 and goes out in this
    // frame.
    chat.at(5000);
    ASSERT_EQ(chat.sent.back(), 0.94);
    for (const auto& u : answer) chat.take(chat.state.update(u));
    // The row falls back to its applied strength, or is gone. The 0.95 that rested earlier must
    // not come back either.
    EXPECT_FALSE(chat.state.slider.shown);
    EXPECT_FALSE(chat.state.slider.resting);
    EXPECT_FALSE(chat.state.slider.sending);
  }

  // While the handle is held, a value that changed nothing stays once let go.
  KeyedChat held({50, 0.01}, 0.96);
  auto& s = held.state;
  s.drag_strength(held.time.t, 0.95);
  held.at(300);
  ASSERT_EQ(held.sent, (std::vector<double>{0.95}));
  held.take(s.update(Update{Update::Strength{RowChange{RowChange::Refresh{strength_at(0.96, 4)}}}}));
  held.take(s.update(Update{Update::StrengthDone{{}, 2, false, true}}));
  // The handle is still held here, and the answer must not pull it back to the applied 96 %.
  EXPECT_EQ(s.slider.shown, 0.95);
  // The worker has already said that 0.95 changes nothing, so letting go there must not ask a
  // second time.
  held.take(s.release_strength(0.95));
  EXPECT_EQ(held.sent.size(), 1u);
  EXPECT_EQ(s.slider.shown, 0.95);
  EXPECT_TRUE(s.slider.settled());
}

TEST(StateSlider, AValueThatChangedNothingRestsNoHigherThanTheEditsCeiling) {
  using parvel_ui::worker::RowChange;
  // Past its ceiling an edit goes no further (its settings are at their
  // bounds), so a value above it shows the ceiling, not the value asked for.
  struct Case {
    const char* name;
    // The strength on the row before the click; the answer leaves it as it is.
    double applied;
    std::optional<double> ceiling;  // none: the edit may go to 200 %
    double asked;
    std::uint32_t shown;
  };
  // With a ceiling of 1.25, asking for 1.4 rests at 125 %, while 1.01 stays below and rests at 101
  // %. A ceiling of 1.2345 shows as 123 %. Without one, 1.8 rests at 180 %.
  const Case cases[] = {
      {"above the ceiling it is at", 1.25, 1.25, 1.8, 125},
      {"one press above the ceiling it is at", 1.25, 1.25, 1.26, 125},
      {"a ceiling with a fraction of a percent", 1.2345, 1.2345, 1.3, 123},
      {"below the ceiling", 1.0, 1.25, 1.01, 101},
      {"above the ceiling, below it", 1.2, 1.25, 1.4, 125},
      {"no ceiling", 1.0, std::nullopt, 1.8, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SliderChat chat;
    auto state = strength_at(c.applied, 4);
    // limited says whether ceiling counts; without a limit the 0 is a mere filler and must not be
    // read as a ceiling.
    state.limited = c.ceiling.has_value();
    state.ceiling = c.ceiling.value_or(0);
    chat.state.slider.row->state = state;
    chat.take(chat.state.release_strength(c.asked));
    // The value is sent even when it lies above the ceiling; the ceiling comes into play when the
    // answer says that nothing changed.
    ASSERT_EQ(chat.sent.size(), 1u);
    chat.take(chat.state.update(Update{Update::Strength{RowChange{RowChange::Refresh{state}}}}));
    chat.take(chat.state.update(Update{Update::StrengthDone{{}, 2, false, true}}));
    // An edit already at its ceiling may have no separate value on show; the applied strength then
    // gives the same percent.
    EXPECT_EQ(slider_percent(chat.state.slider.shown.value_or(c.applied)), c.shown);
    EXPECT_TRUE(chat.state.slider.settled());
  }
}

// slider_percent itself does not stop at 200 %; that bound is applied when a strength is asked
// for. It has to saturate because converting a double beyond the range of a 32-bit unsigned
// integer is undefined: 1e12 ends at the type's maximum, negative values and NaN at 0.
TEST(StateSlider, PercentsRoundHalfAwayFromZeroAndSaturate) {
  EXPECT_EQ(slider_percent(0.005), 1u);
  EXPECT_EQ(slider_percent(-0.5), 0u);
  EXPECT_EQ(slider_percent(1e12), 4294967295u);
  EXPECT_EQ(slider_percent(std::nan("")), 0u);
}

}  // namespace
}  // namespace state_test
