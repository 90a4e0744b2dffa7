// One whole turn end to end: a message edits the photo in the stand-in
// plug-in through the server-peer program; afterwards the photo is edited,
// journaled, logged, and undone again.
#include <gtest/gtest.h>

#include "turn_e2e.hpp"

namespace turn_e2e {
namespace {

// The plain turn takes two calls: the first answer asks for the edit "toolu_edit_1", the second
// closes the turn as answered. run_turn does everything, the undo included, before it returns, so
// the checks below read values captured at different moments of one run.
TEST(TurnEndToEnd, AMessageEditsThePhotoThroughTheServer) {
  const auto out = run_turn(Variant::Plain);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(out.report.end.kind)) << out.report.end.label();
  EXPECT_EQ(out.report.turn.calls, 2u);
  EXPECT_EQ(out.report.turn.edits_applied, 1u);
  ASSERT_TRUE(out.exposure_after);
  EXPECT_DOUBLE_EQ(*out.exposure_after, 0.5);
  // This flag is about the moment of the apply itself; the step count on the next line would also
  // be 1 if the step were journaled afterwards.
  EXPECT_TRUE(out.journal_held_step_at_apply) << "journaled before Lightroom applied it";
  EXPECT_EQ(out.journal_steps_after, 1u);

  // What the server was sent.
  ASSERT_EQ(out.requests.size(), 2u);
  for (const auto& h : out.client_headers) EXPECT_EQ(h, "ziv-tandel-window/1.11.3");
  ASSERT_EQ(out.call_ids.size(), 2u);
  EXPECT_NE(out.call_ids[0], out.call_ids[1]) << "one call id per step";
  EXPECT_EQ(out.requests[0]["call_id"], out.call_ids[0]);
  const auto& messages = out.requests[1]["messages"];
  // By the second call the conversation is the photographer's message, the assistant's tool call
  // and the user message with its result, hence index 2.
  ASSERT_EQ(messages.size(), 3u);
  const auto& last = messages[2];
  EXPECT_EQ(last["role"], "user");
  const auto& results = last["content"];
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0]["type"], "tool_result");
  EXPECT_EQ(results[0]["tool_use_id"], "toolu_edit_1");
  // A successful result leaves the key out rather than sending false, so the check is for its
  // absence.
  EXPECT_FALSE(results[0].contains("is_error"));
  // The edit's render has to travel inside the request as base64; an image block with another kind
  // of source would not count.
  bool base64_render = false;
  for (const auto& block : results[0]["content"])
    base64_render = base64_render || (block["type"] == "image" && block["source"]["type"] == "base64");
  EXPECT_TRUE(base64_render) << results[0].dump();
  EXPECT_TRUE(results.back().contains("cache_control")) << "the cache breakpoint is on the last block";
  EXPECT_EQ(out.requests[0]["language"], "en");
  EXPECT_EQ(out.requests[0]["reply_suggestions"], true);

  // The log, in order: the message phase ends with the photographer's message.
  const std::vector<std::string> expected = {"session", "turn start", "call", "assistant", "user", "call",
                                             "assistant", "turn_end: answered"};
  std::vector<std::string> got;
  for (const auto& e : out.entries)
    if (e != "shown") got.push_back(e);
  EXPECT_EQ(got, expected);
  ASSERT_EQ(out.messages.size(), 4u);
  // Index 2 is the tool results message again, this time as logged; it also carries the steps that
  // ran.
  ASSERT_TRUE(out.messages[2].steps);
  ASSERT_EQ(out.messages[2].steps->size(), 1u);
  EXPECT_EQ(out.messages[2].steps->at(0).id, "toolu_edit_1");
  EXPECT_FALSE(out.messages[2].steps->at(0).shown.empty());
  const auto* words = out.messages[0].content.back().as<anthropic::types::TextBlock>();
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->text.ends_with("The photographer says:\nBrighten it a bit")) << words->text;
  EXPECT_GE(out.images_on_disk, 2u) << "the message's render and the edit's";
  EXPECT_EQ(out.latest, (tandel_core::agent::feedback::LatestTurn{true, 1}));

  // Undo puts the photo back in Lightroom and pops the step.
  ASSERT_TRUE(out.exposure_after_undo);
  EXPECT_DOUBLE_EQ(*out.exposure_after_undo, 0.0);
  EXPECT_EQ(out.journal_steps_after_undo, 0u);
}

// Three calls cover two steps: the broken attempt and its resend share one id, and the closing
// answer gets a new one, so the ids run a, a, b.
TEST(TurnEndToEnd, ABrokenFirstStreamIsResentUnderTheSameCallId) {
  const auto out = run_turn(Variant::BrokenFirstStream);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(out.report.end.kind)) << out.report.end.label();
  EXPECT_EQ(out.report.turn.calls, 3u);
  ASSERT_EQ(out.call_ids.size(), 3u);
  EXPECT_EQ(out.call_ids[0], out.call_ids[1]) << "the resend keeps its step's id";
  EXPECT_NE(out.call_ids[1], out.call_ids[2]);
  ASSERT_GE(out.entries.size(), 3u);
  EXPECT_EQ(out.entries[1], "turn start");
  EXPECT_TRUE(out.entries[2].starts_with("discarded: mid-stream error: ")) << out.entries[2];
  ASSERT_TRUE(out.exposure_after);
  EXPECT_DOUBLE_EQ(*out.exposure_after, 0.5);
}

// Stop ends the turn after one call, yet the edit is applied, journaled and answered with a "user"
// entry, so the logged tool call is not left without its result.
TEST(TurnEndToEnd, StopWhileLightroomAppliesLetsTheEditFinish) {
  const auto out = run_turn(Variant::StopDuringApply);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Cancelled>(out.report.end.kind)) << out.report.end.label();
  EXPECT_EQ(out.report.turn.calls, 1u);
  EXPECT_EQ(out.report.turn.edits_applied, 1u);
  ASSERT_TRUE(out.exposure_after);
  EXPECT_DOUBLE_EQ(*out.exposure_after, 0.5);
  EXPECT_EQ(out.journal_steps_after, 1u);
  std::vector<std::string> got;
  for (const auto& e : out.entries)
    if (e != "shown") got.push_back(e);
  EXPECT_EQ(got, (std::vector<std::string>{"session", "turn start", "call", "assistant", "user", "turn_end: cancelled"}));
}

}  // namespace
}  // namespace turn_e2e
