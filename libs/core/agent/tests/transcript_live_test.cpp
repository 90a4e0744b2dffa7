// The live transcript fed event sequences as a running turn sends them: replies
// growing chunk by chunk, suggestions, resends, the search watch over the
// message's picture, and the ending rows.
#include <gtest/gtest.h>

#include "tandel_core/agent/session.hpp"
#include "transcript_rows.hpp"

namespace transcript_tests {
namespace {

namespace session = tandel_core::agent::session;
namespace lines = tandel_core::agent::lines;
using session::AgentEvent;
using transcript::Transcript;
using A = AgentEvent;

AgentEvent started() { return AgentEvent{A::CallStarted{1}}; }
AgentEvent says(std::string text) { return AgentEvent{A::ReplyText{std::move(text)}}; }
AgentEvent named(std::string tool) { return AgentEvent{A::ToolNamed{std::move(tool)}}; }
AgentEvent resend() { return AgentEvent{A::Resending{"stream reset"}}; }
AgentEvent finished(std::string stop) {
  A::CallFinished f;
  f.stop_reason = std::move(stop);
  return AgentEvent{std::move(f)};
}
AgentEvent noted(std::string text) { return AgentEvent{A::Noted{lines::Note{lines::Note::Text{std::move(text)}}}}; }
AgentEvent step_done(lines::StepLine line) { return AgentEvent{A::ToolDone{"tool", "text", std::move(line), true}}; }
AgentEvent picture(std::string file, lines::Caption caption = {lines::Caption::WithYourMessage{}}) {
  A::ImageShown shown;
  shown.file = std::move(file);
  shown.caption = std::move(caption);
  shown.width = 40;
  shown.height = 30;
  return AgentEvent{std::move(shown)};
}

void feed(Transcript& t, const std::vector<AgentEvent>& events) {
  for (const auto& e : events) t.event(e);
}

TEST(LiveTranscript, ChunksExtendOneReplyAndANoteStartsAnother) {
  Transcript t;
  t.push(Item{Item::Photographer{"Warmer please"}});
  feed(t, {started(), says("Warming"), says(" it up."), noted("kept"), says(" Done."),
           step_done(lines::StepLine::applied("Warmth", std::nullopt)), says("Now"), says(" brighter.")});
  EXPECT_EQ(rows_words(t.items()),
            (std::vector<std::string>{"photographer: Warmer please", "reply: Warming it up.",
                                      "note " + lines::Note{lines::Note::Text{"kept"}}.to_json(), "reply:  Done.",
                                      "edit applied: " + lines::StepLine::applied("Warmth", std::nullopt).to_json(),
                                      "reply: Now brighter."}));
}

TEST(LiveTranscript, SuggestionsFollowOnlyAToolFreeAnswerThatEndedTheTurn) {
  const std::string answer = "Done.\n<suggested_replies>\n- Warmer\n- Cooler\n</suggested_replies>";
  struct SuggestionsCase {
    const char* name;
    std::vector<AgentEvent> events;
    std::vector<std::string> rows;
  };
  const std::vector<SuggestionsCase> cases = {
      {"end_turn", {started(), says(answer), finished("end_turn")}, {"reply: Done.", "suggestions: Warmer | Cooler"}},
      {"stop_sequence", {started(), says(answer), finished("stop_sequence")},
       {"reply: Done.", "suggestions: Warmer | Cooler"}},
      {"tool_use", {started(), says(answer), finished("tool_use")}, {"reply: Done."}},
      {"a tool named in the call", {started(), says(answer), named("measure"), finished("end_turn")}, {"reply: Done."}},
      {"max_tokens", {started(), says(answer), finished("max_tokens")}, {"reply: Done."}},
      // The next call starts a fresh filter: the first call's named tool does not withhold its suggestions.
      {"a second call after a tool call",
       {started(), says("Looking."), named("measure"), finished("tool_use"), started(), says(answer),
        finished("end_turn")},
       {"reply: Looking.", "reply: Done.", "suggestions: Warmer | Cooler"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transcript t;
    feed(t, c.events);
    EXPECT_EQ(rows_words(t.items()), c.rows);
  }
}

TEST(LiveTranscript, AResendRemovesWhatTheBrokenAttemptAdded) {
  Transcript t({Item{Item::Photographer{"Hi"}}});
  feed(t, {started(), says("Half an ans"), noted("midway"), says("wer"), resend(), says("The whole answer."),
           finished("end_turn")});
  EXPECT_EQ(rows_words(t.items()), (std::vector<std::string>{"photographer: Hi", "reply: The whole answer."}));

  // Rows from before the call stay; a resend of the second call keeps the first call's rows.
  Transcript two;
  feed(two, {started(), says("First."), named("measure"), finished("tool_use"), step_done(lines::StepLine{lines::StepLine::Returned{}}),
             started(), says("Brok"), resend(), says("Second.")});
  EXPECT_EQ(rows_words(two.items()),
            (std::vector<std::string>{"reply: First.", "step: " + lines::StepLine{lines::StepLine::Returned{}}.to_json(),
                                      "reply: Second."}));
}

// The search watch: whether the photographer's picture (item 1) is hidden at
// the end of each sequence, and its caption then.
TEST(LiveTranscript, TheSearchWatchHidesTheMessagePictureOnlyForACatalogueSearch) {
  const std::string with = lines::Caption{lines::Caption::WithYourMessage{}}.to_json();
  const std::string searched = lines::Caption{lines::Caption::SentWithASearch{}}.to_json();
  struct WatchCase {
    const char* name;
    std::vector<AgentEvent> events;
    bool decided;  // turn_decided called at the end
    bool hidden;
    std::string caption;
  };
  const std::vector<WatchCase> cases = {
      {"pending until the model shows what the turn is", {started()}, false, true, with},
      {"search named first", {started(), named("search_photos"), finished("tool_use")}, true, true, searched},
      {"return_from_search named first", {started(), named("return_from_search")}, false, true, searched},
      {"text first shows it", {started(), says("Let me see")}, false, false, with},
      {"text first, then the search still hides it", {started(), says("Let me see"), named("search_photos")}, false,
       true, searched},
      {"another tool first shows it", {started(), named("measure")}, false, false, with},
      {"another tool, then the search hides it", {started(), named("measure"), named("search_photos")}, false, true,
       searched},
      {"a name differing in case is not a search", {started(), named("Search_photos")}, false, false, with},
      {"cancelled before the search call finished", {started(), named("search_photos")}, true, false, with},
      {"a call that broke off restores it", {started(), named("search_photos"), finished("max_tokens")}, false, false,
       with},
      {"a resend restores it and waits again", {started(), named("search_photos"), resend()}, false, true, with},
      {"a resend after text first waits again", {started(), says("Hm"), resend()}, false, true, with},
      {"the next message picture restores it", {started(), named("search_photos"), picture("images/0002.jpg")}, false,
       false, with},
      {"turn_decided after a finished search leaves it hidden",
       {started(), named("search_photos"), finished("end_turn")}, true, true, searched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transcript t({Item{Item::Photographer{"Find beaches"}}});
    t.event(picture("images/0001.jpg"));
    feed(t, c.events);
    if (c.decided) t.turn_decided();
    ASSERT_GE(t.items().size(), 2u);
    EXPECT_EQ(t.hides(t.items()[1]), c.hidden);
    EXPECT_EQ(t.items()[1].as<Item::Image>()->caption.to_json(), c.caption);
    if (c.decided) EXPECT_EQ(t.watch().state, transcript::SearchWatch::State::Idle);
  }
}

TEST(LiveTranscript, APendingPictureHidesEveryRowOfTheSameFileOnly) {
  Transcript t;
  t.event(picture("images/0001.jpg"));
  Item same{Item::Image{"images/0001.jpg", lines::Caption{lines::Caption::Now{}}, 0, 0}};
  Item other{Item::Image{"images/0002.jpg", lines::Caption{lines::Caption::Now{}}, 0, 0}};
  EXPECT_TRUE(t.hides(same));
  EXPECT_FALSE(t.hides(other));
  EXPECT_FALSE(t.hides(Item{Item::Reply{"images/0001.jpg"}}));
  t.event(says("Sure"));
  EXPECT_FALSE(t.hides(same));
  // A picture captioned as sent with a search is hidden wherever it is.
  EXPECT_TRUE(t.hides(Item{Item::Image{"images/0009.jpg", lines::Caption{lines::Caption::SentWithASearch{}}, 0, 0}}));
}

TEST(LiveTranscript, IsCatalogSearchNamesExactlyTheTwoSearchTools) {
  for (auto [name, expected] : std::vector<std::pair<std::string, bool>>{{"search_photos", true},
                                                                         {"return_from_search", true},
                                                                         {"Search_photos", false},
                                                                         {"search_photos ", false},
                                                                         {"search", false},
                                                                         {"", false}}) {
    EXPECT_EQ(transcript::is_catalog_search(name), expected) << name;
  }
}

TEST(LiveTranscript, EndTextOfEachTurnEnd) {
  using T = session::TurnEnd;
  auto failed = [](tandel_core::failure::FailureKind kind) {
    tandel_core::failure::Failure f;
    f.kind = kind;
    f.detail = "the photo is in another catalogue";
    return T{T::Failed{f}};
  };
  tandel_protocol::InsufficientCredits credits;
  credits.top_up_url = "https://example.test/top-up";
  credits.reason = tandel_protocol::OutOfCredits{tandel_protocol::OutOfCredits::NoAutoReload, ""};
  using K = tandel_core::failure::FailureKind;
  const std::vector<std::pair<T, std::optional<std::string>>> cases = {
      {T{T::Answered{}}, std::nullopt},
      {T{T::CallCap{}}, "call cap"},
      {T{T::Cancelled{}}, "cancelled"},
      {T{T::Refused{"cyber", "not that"}}, "refused not that"},
      {T{T::Refused{}}, "refused -"},
      {T{T::Truncated{"max_tokens"}}, "truncated"},
      {failed(K::ServerSlow), "server failed"},
      {failed(K::Unreachable), "server failed"},
      {failed(K::ServerFailed), "server failed"},
      {failed(K::OtherPhoto), "failed the photo is in another catalogue"},
      {failed(K::DiskFull), "failed the photo is in another catalogue"},
      {T{T::OutOfCredits{credits}}, "out of credits https://example.test/top-up with reason"},
  };
  for (const auto& [end, words] : cases) {
    SCOPED_TRACE(end.label());
    auto ending = transcript::end_text(end);
    ASSERT_EQ(ending.has_value(), words.has_value());
    if (ending) EXPECT_EQ(ending_words(*ending), *words);
  }
}

}  // namespace
}  // namespace transcript_tests
