// The rating row: where it stands, when it works, and the Rate commands.
#include "state_fixture.hpp"

namespace state_test {
namespace {

using tandel_core::agent::lines::Caption;
using tandel_core::agent::lines::Note;

// The Chat constructor runs first and leaves three transcript items. The row's 3 comes back as the
// turn of the Rate command; that the transcript also ends at 3 is a coincidence.
struct RatedChat : Chat {
  RatedChat() { state.ratings.row = FeedbackRow{"session-1", std::nullopt, std::nullopt, false, 3, 2}; }
};

Item rating_note(Note::Kind kind) { return Item{Item::Note{Note{std::move(kind)}}}; }
Item rating_image(Caption::Kind caption) {
  Item::Image i;
  i.file = "/x.jpg";
  i.caption = Caption{std::move(caption)};
  return Item{std::move(i)};
}

// The fixture's message, edit and reply take positions 0 to 2, so the pushed item is at 3 and
// "later" at 4. The row belongs before 3: the later reply must not pull it to the end, which would
// be 5.
TEST(StateRating, TheRowStandsBeforeWhatCameAfterTheAnswer) {
  const std::pair<const char*, Item> after_answer[] = {
      {"undid", rating_note(Note::Undid{})},
      {"reverted", rating_note(Note::Reverted{})},
      {"switched", rating_note(Note::Switched{})},
      {"hand edit", rating_note(Note::HandEdit{})},
      {"analysis kept", rating_note(Note::AnalysisKept{})},
      {"after undo", rating_image(Caption::AfterUndo{})},
      {"after revert", rating_image(Caption::AfterRevert{})},
      {"turn end", Item{Item::Ended{{tandel_core::agent::transcript::Ending::Cancelled{}}}}},
  };
  for (const auto& [name, item] : after_answer) {
    SCOPED_TRACE(name);
    RatedChat chat;
    chat.state.session.transcript.push(item);
    chat.state.session.transcript.push(reply("later"));
    const auto offered = chat.state.offered_feedback();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->before, 3u);
    EXPECT_TRUE(offered->enabled);
  }
  // The counterpart: these two do not count as coming after the answer, so the row stands behind
  // all of 3 + 2 = 5 items.
  RatedChat plain;
  plain.state.session.transcript.push(rating_note(Note::JournalDamaged{}));
  plain.state.session.transcript.push(rating_image(Caption::Now{}));
  EXPECT_EQ(plain.state.offered_feedback()->before, 5u);  // the end
}

// Two outcomes are kept apart: no row at all, and a row that is shown but disabled. Restoring and
// a signed-out account give the second.
TEST(StateRating, NoRowWhileATurnRunsWithoutAMessageOrWithoutARateable) {
  RatedChat turn;
  turn.state.busy = Busy{Busy::Turn{"Thinking…", false}};
  EXPECT_FALSE(turn.state.offered_feedback());
  RatedChat words;
  words.state.session.transcript = Transcript({reply("hello")});
  EXPECT_FALSE(words.state.offered_feedback());
  RatedChat empty;
  empty.state.session.transcript = Transcript();
  EXPECT_FALSE(empty.state.offered_feedback());
  Chat none;
  EXPECT_FALSE(none.state.offered_feedback());

  RatedChat undoing;
  undoing.state.busy = Busy{Busy::Restoring{}};
  ASSERT_TRUE(undoing.state.offered_feedback());
  EXPECT_FALSE(undoing.state.offered_feedback()->enabled);
  // The command is refused as well, so a caller that ignores enabled still sends nothing.
  EXPECT_FALSE(undoing.state.rate_up());
  RatedChat out;
  out.state.account.status = Account{Account::SignedOut{}};
  EXPECT_FALSE(out.state.offered_feedback()->enabled);
}

TEST(StateRating, ThumbsUpSendsOnce) {
  RatedChat chat;
  // command_as returns a pointer into the optional it is given, so the command needs a variable
  // that outlives rate; a temporary would leave it dangling.
  const auto first = chat.state.rate_up();
  const auto* rate = command_as<Command::Rate>(first);
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->chat, "session-1");
  EXPECT_EQ(rate->turn, 3u);
  EXPECT_FALSE(rate->down);
  EXPECT_FALSE(rate->text);
  EXPECT_FALSE(chat.state.rate_up());
  EXPECT_EQ(chat.state.ratings.row->rated, 0);
}

// The reasons are optional text: none means the box is closed, an empty string means open with
// nothing typed. What was sent is remembered apart, to refill the box and to recognise a repeat.
TEST(StateRating, ThumbsDownOpensTheReasonsBoxAndReasonsAreSentTrimmedAndCut) {
  RatedChat chat;
  auto& s = chat.state;
  const auto down = s.rate_down();
  ASSERT_TRUE(command_as<Command::Rate>(down));
  EXPECT_TRUE(command_as<Command::Rate>(down)->down);
  EXPECT_EQ(s.ratings.row->reasons, "");
  EXPECT_TRUE(s.ratings.row->focus);

  // Trimming comes before the cut to 2,000: 1,500 a's leave room for 500 b's. Cutting first would
  // count the two leading spaces and leave 498.
  s.ratings.row->reasons = "  " + std::string(1500, 'a') + std::string(1000, 'b') + "  ";
  const auto sent = s.send_feedback();
  const auto* rate = command_as<Command::Rate>(sent);
  ASSERT_TRUE(rate && rate->text);
  EXPECT_EQ(*rate->text, std::string(1500, 'a') + std::string(500, 'b'));
  EXPECT_FALSE(s.ratings.row->reasons);
  EXPECT_EQ(s.ratings.row->sent, rate->text);

  EXPECT_FALSE(s.rate_down());  // already down: the box opens with what was sent
  EXPECT_EQ(s.ratings.row->reasons, rate->text);
  EXPECT_FALSE(s.send_feedback());  // the same text again sends nothing
  EXPECT_FALSE(s.ratings.row->reasons);
  s.rate_down();
  EXPECT_FALSE(s.rate_down());  // an open box closes
  EXPECT_FALSE(s.ratings.row->reasons);
  s.rate_down();
  // Spaces alone trim to nothing, so there is no text to send.
  s.ratings.row->reasons = "   ";
  EXPECT_FALSE(s.send_feedback());

  s.rate_down();
  s.cancel_feedback();
  EXPECT_FALSE(s.ratings.row->reasons);
  // A thumbs up after a thumbs down is a new rating and is sent; the reasons given for the old one
  // no longer apply and are forgotten.
  const auto up = s.rate_up();
  ASSERT_TRUE(command_as<Command::Rate>(up));
  EXPECT_FALSE(s.ratings.row->sent);
}

// In UTF-8 each é takes two bytes, so 2,100 of them are cut to 2,000 characters, or 4,000 bytes.
// Counting bytes would keep only half, and could split a character in other texts.
TEST(StateRating, ReasonsAreCutByCharactersNotBytes) {
  RatedChat chat;
  chat.state.rate_down();
  std::string text;
  for (int i = 0; i < 2100; ++i) text += "é";
  chat.state.ratings.row->reasons = text;
  const auto sent = chat.state.send_feedback();
  ASSERT_TRUE(command_as<Command::Rate>(sent));
  EXPECT_EQ(command_as<Command::Rate>(sent)->text->size(), 4000u);
}

// The row rates the last answer, so it must go as soon as a new message starts another turn.
TEST(StateRating, SendingAMessageRemovesTheRow) {
  RatedChat chat;
  ASSERT_TRUE(chat.state.send_text("more"));
  EXPECT_FALSE(chat.state.ratings.row);
}

}  // namespace
}  // namespace state_test
