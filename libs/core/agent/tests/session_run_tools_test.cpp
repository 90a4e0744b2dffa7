// Running the tool calls of one answer: one result per call in order, the
// checks before a call (repeats, another catalogue, Stop), refusals by the
// parser, help lookups, and how a turn ends after its tools.
#include <gtest/gtest.h>

#include "turn_fixture.hpp"

namespace session_tests {
namespace {

using tandel_core::bridge::BridgeError;
using RunTools = TurnTest;

Value json_of(std::string_view json) {
  auto v = tandel_base::json::parse(json);
  // EXPECT is used because ASSERT can't return from a function that yields a value. Bad JSON is
  // reported and the test goes on with a default value.
  EXPECT_TRUE(v) << json;
  return v ? *v : Value();
}

Block edit_call(std::string id, std::string_view input) {
  return Scripted::tool_use(std::move(id), "apply_develop_settings", json_of(input));
}

anthropic::types::MessageResponse answer_of(std::vector<Block> blocks) {
  return Scripted::reply_of(std::move(blocks), StopReason::ToolUse).response;
}

std::string result_text(const Block& b) {
  const auto* r = b.as<ToolResultBlock>();
  // The placeholder makes a wrong block type show up as a readable text mismatch instead of a null
  // access.
  if (!r) return "<not a result>";
  return TurnTest::text_of(*r);
}

std::optional<bool> result_error(const Block& b) {
  const auto* r = b.as<ToolResultBlock>();
  // Empty can mean that the flag was not set or that the block is no result at all, so check the
  // block's type first where that matters.
  return r ? r->is_error : std::nullopt;
}

constexpr std::string_view edit_a = R"({"adjustments":[{"name":"Exposure","value":0.5}]})";
constexpr std::string_view edit_a_reordered = R"({"adjustments":[{"value":0.5,"name":"Exposure"}]})";
constexpr std::string_view edit_int = R"({"adjustments":[{"name":"Exposure","value":1}]})";
constexpr std::string_view edit_float = R"({"adjustments":[{"name":"Exposure","value":1.0}]})";
// The Repeats rows share one photo, so every edit that should run needs an exposure not yet in
// effect. The running first calls go 0.5, 1, -0.5, 0.25; reusing a value in neighbouring rows
// would get the answer that nothing was applied.
constexpr std::string_view edit_d = R"({"adjustments":[{"name":"Exposure","value":-0.5}]})";
constexpr std::string_view edit_e = R"({"adjustments":[{"name":"Exposure","value":0.25}]})";
constexpr std::string_view edit_b = R"({"adjustments":[{"name":"Contrast","value":10}]})";
constexpr std::string_view edit_c = R"({"adjustments":[{"name":"Shadows","value":20}]})";

TEST_F(RunTools, Repeats) {
  struct Row {
    const char* what;
    std::vector<Block> blocks;
    bool cancelled;
    std::vector<std::string> texts;  // "" = the tool's own answer
    // An empty value means the result carries no error flag, which is how both a success and a
    // skipped duplicate are answered.
    std::vector<std::optional<bool>> errors;
    // A skipped duplicate or a cancelled call files no step. A call that ran or was refused files
    // one, but a repeat of a refused call gets the same refusal without a second step.
    std::size_t steps;
  };
  const std::string cancelled = "Not run: the photographer cancelled.";
  const std::string dup = "Not run: identical to an earlier call in this response, which ran.";
  const std::string unknown = R"(there is no tool named "paint"; the tools are )";
  // Calls are the same when tool and parsed input match: member order is ignored, but 1 and 1.0
  // differ. The wording that an earlier call ran is used only if it did, so repeats of a cancelled
  // or refused call get that call's own answer.
  const std::vector<Row> rows = {
      {"members in another order", {edit_call("a", edit_a), edit_call("b", edit_a_reordered)}, false,
       {"", dup}, {std::nullopt, std::nullopt}, 1},
      // The second call runs, and finds its value already in effect.
      {"1 is not 1.0", {edit_call("a", edit_int), edit_call("b", edit_float)}, false,
       {"", "Nothing was applied"}, {std::nullopt, true}, 2},
      {"same input, other tool",
       {edit_call("a", edit_d), Scripted::tool_use("b", "paint", json_of(edit_d))}, false,
       {"", unknown}, {std::nullopt, true}, 2},
      {"repeat of a cancelled call", {edit_call("a", edit_a), edit_call("b", edit_a)}, true,
       {cancelled, cancelled}, {true, true}, 0},
      {"repeat of a refused call",
       {Scripted::tool_use("a", "paint", Value::object()), Scripted::tool_use("b", "paint", Value::object())}, false,
       {unknown, unknown}, {true, true}, 1},
      {"text between calls, repeat after",
       {edit_call("a", edit_e), Block(anthropic::types::TextBlock{"and", std::nullopt, {}}), edit_call("b", edit_e)},
       false, {"", dup}, {std::nullopt, std::nullopt}, 1},
      {"no calls", {Block(anthropic::types::TextBlock{"just words", std::nullopt, {}})}, false, {}, {}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    session::Agent::Cancel token;
    // Cancelled before the run, so the check ahead of the first call already stops it.
    if (row.cancelled) token.cancel();
    session::Turn t;
    auto [results, steps] = agent->run_tools(answer_of(row.blocks), sink(), token, t, {});
    ASSERT_EQ(results.size(), row.texts.size());
    EXPECT_EQ(steps.size(), row.steps);
    // Counts tool calls only. The text block between two calls gets no result and must not shift
    // the index.
    std::size_t n = 0;
    for (const auto& b : row.blocks)
      if (const auto* use = b.as<anthropic::types::ToolUseBlock>()) {
        const auto* r = results[n].as<ToolResultBlock>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->tool_use_id, use->id) << "results in the order of the calls";
        // Expected texts are beginnings, because the unknown-tool message goes on to list the
        // tools.
        if (!row.texts[n].empty()) EXPECT_TRUE(result_text(results[n]).starts_with(row.texts[n])) << result_text(results[n]);
        EXPECT_EQ(result_error(results[n]), row.errors[n]) << n;
        ++n;
      }
  }
}

TEST_F(RunTools, AnUnknownToolIsRefusedAsNotApplied) {
  session::Turn t;
  auto [results, steps] = agent->run_tools(answer_of({Scripted::tool_use("x", "paint", Value::object())}), sink(),
                                           cancel, t, {});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(result_error(results[0]), true);
  const auto text = result_text(results[0]);
  EXPECT_TRUE(text.starts_with("there is no tool named")) << text;
  const auto done = events_of<AgentEvent::ToolDone>();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].ran);
  EXPECT_EQ(done[0].text, text);
  ASSERT_TRUE(done[0].line);
  // The model's result, the event's text and the step line all carry the same refusal, so the
  // window and the model are told the same thing.
  EXPECT_EQ(done[0].line->kind, (lines::StepLine::Kind{lines::StepLine::NotApplied{text}}));
  EXPECT_TRUE(events_of<AgentEvent::ToolStarted>().empty()) << "nothing was parsed to start";
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].id, "x");
  ASSERT_EQ(steps[0].shown.size(), 1u) << "the refusal's step line is filed";
}

TEST_F(RunTools, RefusalLinesFollowTheToolsKind) {
  struct Row {
    const char* name;
    lines::StepLine::Kind line;
  };
  // The kind of line depends on the tool: measuring fails as not measured, a closer look as
  // failed, an edit as not applied. The unknown name paint gets the same line as an edit.
  const std::vector<Row> rows = {
      {"measure", lines::StepLine::NotMeasured{"why"}},
      {"look_closer", lines::StepLine::Failed{"why"}},
      {"apply_develop_settings", lines::StepLine::NotApplied{"why"}},
      {"paint", lines::StepLine::NotApplied{"why"}},
  };
  for (const auto& row : rows) {
    const auto e = AgentEvent::tool_refused(row.name, "why");
    const auto* done = e.as<AgentEvent::ToolDone>();
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->ran);
    EXPECT_EQ(done->text, "why");
    EXPECT_EQ(done->line->kind, row.line) << row.name;
  }
  const auto ran = AgentEvent::tool_ran("measure", "Measured 1 spot");
  EXPECT_TRUE(ran.as<AgentEvent::ToolDone>()->ran);
  // A tool that ran may come without a step line, so code reading the event has to check before
  // using it.
  EXPECT_FALSE(ran.as<AgentEvent::ToolDone>()->line);
}

TEST_F(RunTools, AHelpCallWithoutItsLookupWasNotRun) {
  session::Turn t;
  // Nothing cancels the token here. The help call gets the cancelled wording because run_tools was
  // handed no lookup result for it.
  auto [results, steps] = agent->run_tools(
      answer_of({Scripted::tool_use("h", "lightroom_manual", json_of(R"({"query":"masking"})"))}), sink(), cancel, t,
      {});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(result_text(results[0]), "Not run: the photographer cancelled.");
  EXPECT_EQ(result_error(results[0]), true);
  EXPECT_TRUE(events_of<AgentEvent::ToolDone>().empty());
  ASSERT_EQ(steps.size(), 1u);
  // The call still leaves a step in the record, with nothing in it to show.
  EXPECT_TRUE(steps[0].shown.empty());
}

TEST_F(RunTools, IdenticalHelpCallsAreLookedUpOnce) {
  const auto query = json_of(R"({"query":"masking"})");
  model.push_reply(tools_reply({Scripted::tool_use("h1", "lightroom_manual", query),
                                Scripted::tool_use("h2", "lightroom_manual", query)}));
  model.push_reply(Scripted::text_reply("Here is how."));
  auto report = send();
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(report.end.kind));
  // Both calls are answered from one lookup, and the window sees one start. A second request here
  // would mean that the duplicate was looked up again.
  EXPECT_EQ(model.manual_calls().size(), 1u);
  EXPECT_EQ(model.manual_calls().at(0).query, "masking");
  EXPECT_EQ(events_of<AgentEvent::ToolStarted>().size(), 1u);
}

TEST_F(RunTools, StopWhileTheFirstOfThreeToolsRuns) {
  model.push_reply(tools_reply({edit_call("a", edit_a), edit_call("b", edit_b),
                                edit_call("c", edit_c)}));
  session::Sink base = sink();
  auto report = agent->send_with("Measure", std::nullopt,
                                 [&](AgentEvent e) {
                                   // Stop arrives from inside the sink, after the first call
                                   // passed its check and before the second is checked. That makes
                                   // the moment exact without threads.
                                   if (e.as<AgentEvent::ToolStarted>()) cancel.cancel();
                                   base(std::move(e));
                                 },
                                 cancel);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Cancelled>(report.end.kind));
  EXPECT_EQ(model.calls(), 1u);
  const auto done = events_of<AgentEvent::ToolDone>();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].ran) << "the running call completes";
  const auto results = last_results();
  ASSERT_EQ(results.size(), 3u);
  // The flag is an optional, so this checks that it is unset; a flag holding false would fail
  // here.
  EXPECT_FALSE(results[0].is_error);
  for (int i : {1, 2}) {
    EXPECT_EQ(text_of(results[i]), "Not run: the photographer cancelled.");
    EXPECT_EQ(results[i].is_error, true);
  }
  EXPECT_EQ(last_message().steps->size(), 1u);
  // The results are written as a user message even though the turn is cancelled, so all three
  // calls in the logged answer have a result before the turn ends.
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"call", "assistant", "user", "turn_end: cancelled"}));
  // All three tools are named while the answer streams in, before any runs; only the first is
  // started and done.
  EXPECT_EQ(call_events(), (std::vector<std::string>{"CallStarted 1", "StreamStarted 1", "ToolNamed apply_develop_settings",
                                                      "ToolNamed apply_develop_settings", "ToolNamed apply_develop_settings", "CallFinished 1",
                                                      "ToolStarted apply_develop_settings", "ToolDone apply_develop_settings ran"}));
}

TEST_F(RunTools, AnotherCatalogueEndsTheTurnAfterItsTools) {
  // The edit reads the photo first: Lightroom answers that read from another catalogue.
  model.push_reply(tools_reply({edit_call("a", edit_a), edit_call("b", edit_b)}));
  model.push_reply(Scripted::text_reply("never"));
  session::Sink base = sink();
  auto report = agent->send_with("Measure", std::nullopt,
                                 [&](AgentEvent e) {
                                   // Lightroom switches catalogue once the model is asked.
                                   if (e.as<AgentEvent::CallStarted>()) {
                                     // The failure is set when the model call starts, not earlier,
                                     // because the turn reads the photo for its own message first
                                     // and would use it up there.
                                     lr.fail("develop.get", BridgeError::make("PHOTO_MISMATCH", "not in this catalog"));
                                   }
                                   base(std::move(e));
                                 },
                                 cancel);
  ASSERT_TRUE(std::holds_alternative<session::TurnEnd::Failed>(report.end.kind)) << report.end.label();
  EXPECT_EQ(std::get<session::TurnEnd::Failed>(report.end.kind).failure, tandel_core::failure::Failure::other_photo());
  // The second scripted reply must stay unused: after a mismatch the turn ends without asking the
  // model again.
  EXPECT_EQ(model.calls(), 1u);
  const auto results = last_results();
  ASSERT_EQ(results.size(), 2u);
  // The first edit met the mismatch itself; the second is answered without being tried, so it
  // can't touch a photo in the wrong catalogue.
  EXPECT_EQ(text_of(results[1]), "Not run: the photo is not in the catalog Lightroom has open.");
  EXPECT_EQ(results[1].is_error, true);
  EXPECT_EQ(entry_names().back(), "turn_end: " + report.end.label());
}

}  // namespace
}  // namespace session_tests
