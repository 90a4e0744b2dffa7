// The transcript's order and spacing without a frame: the gap above each
// element from the one drawn before it, and which elements show at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvel_ui/view/transcript.hpp"
#include "state_fixture.hpp"

namespace view = parvel_ui::view;
using Planned = view::Planned;

// Its own namespace, so the fixture's short names stay in this file.
namespace view_transcript_plan_tests {
using namespace state_test;

namespace {

// The flag lands in `pointed`, which decides the gap below a message: 1.5 when set, the ordinary
// 9.5 when not.
Item plan_measured(bool own) {
  Item::Measured m;
  m.pointed = own;
  return Item{std::move(m)};
}
Item plan_note() { return Item{Item::Note{}}; }
Item plan_ended() { return Item{Item::Ended{}}; }
Item plan_replies() { return Item{Item::Suggestions{{"Yes", "No"}}}; }
Item plan_crop() { return Item{Item::Crop{}}; }

// The y offset of every element from the top of the first, gaps only.
std::vector<float> plan_offsets(const std::vector<Planned>& plan) {
  // A running sum, so each entry holds all the gaps so far and no heights. Two elements with gaps
  // 0 and 9.5 give {0, 9.5}, while lines that touch repeat the same offset.
  std::vector<float> offsets;
  float y = 0;
  for (const auto& element : plan) {
    y += element.gap;
    offsets.push_back(y);
  }
  return offsets;
}

// `at` is the number of transcript items that come before the row: 0 puts it above the first item,
// 3 after the third.
ErrorRow plan_error(std::size_t at) { return ErrorRow{ErrorText{ErrorText::Text{"it failed"}}, {}, {}, at}; }

}  // namespace

TEST(ViewTranscriptPlan, GapsBetweenItemClasses) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<float> offsets;
  };
  // Offsets add up, so a third entry is the sum of two gaps. A message normally stands 24 below
  // what precedes it, less what the element above gives back: 24 - 3 = 21 after an answer and 24 -
  // 3.5 = 20.5 after a line. All values are multiples of one half, which a float holds exactly, so
  // the vectors can be compared with plain equality.
  const std::vector<Case> cases = {
      {"message then answer", {message("m"), reply("a")}, {0, 9.5F}},
      {"answer then step", {reply("a"), step()}, {0, 6.5F}},
      {"steps touch", {step(), edit(true), step()}, {0, 0, 0}},
      {"note and turn end are lines too", {step(), plan_note(), plan_ended()}, {0, 0, 0}},
      {"answer then the next message", {reply("a"), message("m")}, {0, 21}},
      {"own measurement right after a message", {message("m"), plan_measured(true)}, {0, 1.5F}},
      {"another measurement after a message", {message("m"), plan_measured(false)}, {0, 9.5F}},
      {"own measurement after an answer", {reply("a"), plan_measured(true)}, {0, 6.5F}},
      {"picture then step", {image("a.jpg"), step()}, {0, 9}},
      {"line then picture", {step(), image("a.jpg")}, {0, 8.5F}},
      {"crop after a message", {message("m"), plan_crop()}, {0, 12}},
      {"message after a line", {step(), message("m")}, {0, 20.5F}},
      {"replies after an answer", {reply("a"), plan_replies()}, {0, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state_test::Chat chat;
    chat.state.session.transcript = Transcript(c.items);
    const auto plan = view::transcript_plan(chat.state);
    // Every item must be drawn, the replies too, since they come last and no turn runs. A failure
    // here leaves the whole test, so the cases after it are not run.
    ASSERT_EQ(plan.size(), c.items.size());
    EXPECT_EQ(plan_offsets(plan), c.offsets);
  }
}

TEST(ViewTranscriptPlan, RowsOfTheirOwnTakeTheirOwnGaps) {
  state_test::Chat chat;
  // message, step, answer; strength row after the step, error row after the answer.
  chat.state.session.transcript = Transcript({message("m"), step(), reply("a")});
  // Place 2 means after two items, so the plan reads message, step, strength row, answer, error
  // row. The positions checked below are positions in that plan, not in the transcript.
  chat.state.slider.row = StrengthRow{state_test::strength_at(1.0, 1), 2};
  chat.state.errors.push_back(plan_error(3));
  const auto plan = view::transcript_plan(chat.state);
  ASSERT_EQ(plan.size(), 5U);
  EXPECT_EQ(plan[2].kind, Planned::Kind::Strength);
  EXPECT_FLOAT_EQ(plan[2].gap, 12 - 3.5F) << "strength row after a line";
  EXPECT_EQ(plan[3].kind, Planned::Kind::Item);
  EXPECT_FLOAT_EQ(plan[3].gap, 12 - 2.5F) << "the strength row leaves nothing to take off";
  EXPECT_EQ(plan[4].kind, Planned::Kind::Error);
  EXPECT_FLOAT_EQ(plan[4].gap, 12 - 3) << "error row after an answer";
}

TEST(ViewTranscriptPlan, AnErrorRowCountsAsAMessageForWhatFollows) {
  state_test::Chat chat;
  // The error row goes in after the first item, giving answer, error row, measurement, step.
  // Without it the measurement would follow the answer and take 6.5; the 1.5 expected below is the
  // gap it has under a message.
  chat.state.session.transcript = Transcript({reply("a"), plan_measured(true), step()});
  chat.state.errors.push_back(plan_error(1));
  const auto plan = view::transcript_plan(chat.state);
  ASSERT_EQ(plan.size(), 4U);
  EXPECT_EQ(plan[1].kind, Planned::Kind::Error);
  EXPECT_FLOAT_EQ(plan[2].gap, 1.5F) << "own measurement right after an error row";
}

TEST(ViewTranscriptPlan, AHiddenItemKeepsThePreviousClass) {
  state_test::Chat chat;
  // The replies in the middle never show; the step after them is spaced from the answer.
  chat.state.session.transcript = Transcript({reply("a"), plan_replies(), step()});
  const auto plan = view::transcript_plan(chat.state);
  ASSERT_EQ(plan.size(), 2U);
  // `index` is the position in the transcript and not in the plan: the step is item 2 though it is
  // drawn second. Its gap of 6.5 is the one a step has directly under an answer.
  EXPECT_EQ(plan[1].index, 2U);
  EXPECT_FLOAT_EQ(plan[1].gap, 6.5F);
}

TEST(ViewTranscriptPlan, RepliesShowOnlyAsTheLastItemOfAFinishedTurn) {
  // The kind has to be tested along with the index, because an error row's index counts in the
  // error list and could also be 1.
  const auto shown = [](state_test::Chat& chat) {
    for (const auto& element : view::transcript_plan(chat.state))
      if (element.kind == Planned::Kind::Item && element.index == 1) return true;
    return false;
  };
  state_test::Chat chat;
  chat.state.session.transcript = Transcript({reply("a"), plan_replies()});
  EXPECT_TRUE(shown(chat));

  chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  EXPECT_FALSE(shown(chat)) << "a running turn hides them";
  chat.state.busy.reset();

  chat.state.errors.push_back(plan_error(2));
  EXPECT_FALSE(shown(chat)) << "an error row after the last item hides them";
  // Moving the anchor from 2 to 1 puts the same row between the answer and the replies, so the
  // replies are the last thing drawn again.
  chat.state.errors.front().at = 1;
  EXPECT_TRUE(shown(chat)) << "an error row before them does not";
  chat.state.errors.clear();
  EXPECT_TRUE(shown(chat)) << "shown again once the error row is gone";

  chat.state.session.transcript = Transcript({reply("a"), plan_replies(), message("m")});
  EXPECT_FALSE(shown(chat)) << "not the last item";
}

TEST(ViewTranscriptPlan, StrengthRowPlaces) {
  state_test::Chat chat;
  chat.state.session.transcript = Transcript({message("m"), edit(true), reply("a")});

  chat.state.slider.row = StrengthRow{state_test::strength_at(1.0, 1), 0};
  auto plan = view::transcript_plan(chat.state);
  ASSERT_EQ(plan.size(), 4U);
  EXPECT_EQ(plan[0].kind, Planned::Kind::Strength) << "count 0: above the first item";
  // The first element has no gap, whatever its kind; the message that was first now gets its full
  // 24 because something is drawn above it.
  EXPECT_EQ(plan[0].gap, 0);
  EXPECT_EQ(plan[1].kind, Planned::Kind::Item);
  EXPECT_EQ(plan[1].gap, 24) << "a message after the strength row";

  // There are three items, so 3 is the last place that is drawn and 4 the first that is not.
  chat.state.slider.row->place = 3;
  plan = view::transcript_plan(chat.state);
  ASSERT_EQ(plan.size(), 4U);
  EXPECT_EQ(plan.back().kind, Planned::Kind::Strength) << "after the last item";

  chat.state.slider.row->place = 4;
  EXPECT_EQ(view::transcript_plan(chat.state).size(), 3U) << "past the end: not drawn";

  // The place goes back to a valid one first, so that only the running turn can account for the
  // missing row.
  chat.state.slider.row->place = 3;
  chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  EXPECT_EQ(view::transcript_plan(chat.state).size(), 3U) << "not while a turn runs";
}

TEST(ViewTranscriptPlan, ErrorRowsInListOrderAndNoneLost) {
  state_test::Chat chat;
  chat.state.session.transcript = Transcript({message("m")});
  // With one item, the row anchored at 0 comes first, then the two anchored at 1 in list order,
  // then the one at 7. By list position that is 1, 0, 2, 3. A strength row past the end is
  // dropped, but an error row is not.
  chat.state.errors = {plan_error(1), plan_error(0), plan_error(1), plan_error(7)};
  const auto plan = view::transcript_plan(chat.state);
  std::vector<std::size_t> errors;
  for (const auto& element : plan)
    if (element.kind == Planned::Kind::Error) errors.push_back(element.index);
  // The row anchored past the end (a cut-back chat) still shows, at the end.
  EXPECT_EQ(errors, (std::vector<std::size_t>{1, 0, 2, 3}));
}

TEST(ViewTranscriptPlan, WelcomeOnlyInAnEmptyChatOnAKnownPhoto) {
  state_test::Chat chat;
  // The chat as the fixture builds it shows no welcome; it takes a transcript that is set and
  // holds no items.
  EXPECT_FALSE(view::welcome_shown(chat.state));
  chat.state.session.transcript = Transcript(std::vector<Item>{});
  EXPECT_TRUE(view::welcome_shown(chat.state));
  EXPECT_TRUE(view::transcript_plan(chat.state).empty());
  // A single error row is enough to replace the welcome, even with no items in the transcript.
  chat.state.errors.push_back(plan_error(0));
  EXPECT_FALSE(view::welcome_shown(chat.state));
  chat.state.errors.clear();
  chat.state.session.photo.reset();
  EXPECT_FALSE(view::welcome_shown(chat.state)) << "no photo known: only the top and bottom gaps";
}

TEST(ViewTranscriptPlan, GapsRoundToThirtySecondsHalvesAway) {
  // 1/64 is exactly half a step of 1/32, so it shows which way a tie goes: away from zero on both
  // sides. 0.01 is 0.32 of a step and falls to 0, and 6.5 is 208 whole steps and stays as it is.
  EXPECT_FLOAT_EQ(view::gaps::round_32(1.0F / 64), 1.0F / 32);
  EXPECT_FLOAT_EQ(view::gaps::round_32(-1.0F / 64), -1.0F / 32);
  EXPECT_FLOAT_EQ(view::gaps::round_32(0.01F), 0);
  EXPECT_FLOAT_EQ(view::gaps::round_32(6.5F), 6.5F);
}

}  // namespace view_transcript_plan_tests
