// The chat left by the end-to-end turn, reopened: the rows rebuilt from its log
// are the rows the live transcript built from that turn's events.
#include <gtest/gtest.h>

#include "tandel_core/agent/transcript.hpp"
#include "transcript_rows.hpp"
#include "turn_e2e.hpp"

namespace turn_e2e {
namespace {

namespace transcript = tandel_core::agent::transcript;
using transcript::Item;

TEST(ReopenedChatEndToEnd, RebuiltRowsEqualTheLiveRowsSuggestionsIncluded) {
  const auto out = run_turn(Variant::Plain, false);
  ASSERT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(out.report.end.kind)) << out.report.end.label();
  ASSERT_TRUE(out.chat);

  // As the window runs a turn: the message row, the events, the decision, the ending row.
  transcript::Transcript live;
  live.push(Item{Item::Photographer{"Brighten it a bit"}});
  for (const auto& e : out.events) live.event(e);
  live.turn_decided();
  if (auto ending = transcript::end_text(out.report.end)) live.push(Item{Item::Ended{std::move(*ending)}});

  auto reopened = log::SessionLog::open(*out.chat);
  ASSERT_TRUE(reopened) << reopened.error().display();
  const auto rebuilt = transcript::from_log(reopened->entries(), reopened->folder());

  // Image sizes are left out: rebuilt shown pictures may carry 0.
  EXPECT_EQ(transcript_tests::rows_words(live.items(), false), transcript_tests::rows_words(rebuilt, false));

  std::vector<std::string> suggestions;
  bool edit_applied = false, reply_done = false;
  for (const auto& item : rebuilt) {
    if (const auto* s = item.as<Item::Suggestions>()) suggestions = s->replies;
    if (const auto* e = item.as<Item::Edit>()) edit_applied = edit_applied || e->applied;
    if (const auto* r = item.as<Item::Reply>()) reply_done = reply_done || r->text == "Done.";
  }
  EXPECT_EQ(suggestions, (std::vector<std::string>{"A bit more", "Undo it"}));
  EXPECT_TRUE(edit_applied);
  EXPECT_TRUE(reply_done) << "the reply row holds no suggested-replies block";
  ASSERT_FALSE(rebuilt.empty());
  EXPECT_TRUE(rebuilt.back().as<Item::Suggestions>()) << "an answered turn ends on its suggestions";
}

}  // namespace
}  // namespace turn_e2e
