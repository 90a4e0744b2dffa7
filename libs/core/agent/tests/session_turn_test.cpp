// Whole turns with a scripted model over the fake Lightroom: how each kind of
// answer ends the turn, the step cap, resends of a broken stream, Stop at each
// point a turn honours it, and what the log and the window get, in order.
#include <gtest/gtest.h>

#include "turn_fixture.hpp"

namespace session_tests {
namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using CallError = Scripted::CallError;

// The arguments are an empty object and only the id varies, so a test can match a result to its
// call through tool_use_id.
Block unknown_tool(std::string id) { return Scripted::tool_use(std::move(id), "paint", Value::object()); }

Block text(std::string t) { return Block(anthropic::types::TextBlock{std::move(t), std::nullopt, {}}); }

// The detail comes back in the "mid-stream error: " entry and in the Resending text, and the
// partial text in the Discarded entry's partial_text.
CallError broke(std::string detail, std::string partial) {
  return CallError{CallError::BrokeOff{std::move(detail), std::move(partial), tandel_core::failure::FailureKind::Other}};
}

// The stop reason decides, not the content: with EndTurn the tool call is not run, but it still
// gets an error result. The Messages API refuses a conversation in which a tool_use has no
// matching tool_result, so the next message depends on it.
TEST_F(TurnTest, EndTurnAnswersItsToolsAsNotRun) {
  model.push_reply(Scripted::reply_of({text("Done."), unknown_tool("t1")}, StopReason::EndTurn));
  // The whole turn lasts 0.9996 s: its elapsed milliseconds are rounded down.
  session::Sink base = sink();
  auto report = agent->send_with("  Brighten it ", std::nullopt,
                                 [&](AgentEvent e) {
                                   // The fake clock moves at CallStarted, which puts the whole
                                   // 999600 microseconds between the turn's start and its end.
                                   if (e.as<AgentEvent::CallStarted>()) clock->advance(999600us);
                                   base(std::move(e));
                                 },
                                 cancel);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(report.end.kind));
  EXPECT_EQ(report.turn.calls, 1u);
  EXPECT_EQ(report.turn.usage.input_tokens, 10u);
  EXPECT_EQ(report.turn.usage.output_tokens, 5u);
  EXPECT_FALSE(report.turn.usage.cache_read_input_tokens) << "absent until a call reports one";
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"call", "assistant", "user", "turn_end: answered"}));
  const auto results = last_results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].tool_use_id, "t1");
  EXPECT_EQ(text_of(results[0]), "This call was not run: the turn had ended.");
  EXPECT_EQ(results[0].is_error, true);
  // The steps list is present but empty: the refused call is answered in the content without
  // counting as a step.
  EXPECT_EQ(last_message().steps->size(), 0u);
  EXPECT_EQ(call_events(), (std::vector<std::string>{"CallStarted 1", "StreamStarted 1", "ToolNamed paint",
                                                      "CallFinished 1"}));
  const auto ends = entries_of<log::Entry::TurnEnd>();
  ASSERT_EQ(ends.size(), 1u);
  // 999600 microseconds divided by 1000 and cut off gives 999; rounding to the nearest would give
  // 1000.
  EXPECT_EQ(ends[0].elapsed_ms, 999u);
  EXPECT_EQ(ends[0].calls, 1u);
  const auto messages = entries_of<log::Entry::Message>();
  const auto* words = messages.at(0).content.back().as<anthropic::types::TextBlock>();
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->text.ends_with("The photographer says:\nBrighten it")) << "the words trimmed";
}

TEST_F(TurnTest, AnswersThatEndWithoutToolsRunning) {
  struct Case {
    const char* what;
    std::optional<StopReason> stop;
    std::vector<Block> content;
    std::vector<std::string> entries;
    std::string label;
  };
  // Text cut off by max_tokens is kept as an assistant entry, but the same answer with a tool call
  // in it is discarded whole. A refusal is discarded too, while an empty end_turn leaves neither
  // an assistant nor a discarded entry and still counts as answered.
  const std::vector<Case> cases = {
      {"max_tokens with a tool call", StopReason::MaxTokens, {text("Half"), unknown_tool("t1")},
       {"call", "discarded: max_tokens", "turn_end: truncated (max_tokens)"}, "truncated (max_tokens)"},
      {"max_tokens, text only", StopReason::MaxTokens, {text("Half")},
       {"call", "assistant", "turn_end: truncated (max_tokens)"}, "truncated (max_tokens)"},
      {"no stop reason", std::nullopt, {text("Hm")},
       {"call", "assistant", "turn_end: truncated (no stop reason)"}, "truncated (no stop reason)"},
      {"refusal", StopReason::Refusal, {}, {"call", "discarded: refusal", "turn_end: refused"}, "refused"},
      {"end_turn, empty", StopReason::EndTurn, {}, {"call", "turn_end: answered"}, "answered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto reply = Scripted::reply_of(c.content);
    // The stop reason is set on the response directly so that the row without one can leave it
    // empty.
    reply.response.stop_reason = c.stop;
    model.push_reply(std::move(reply));
    auto report = send();
    EXPECT_EQ(report.end.label(), c.label);
    EXPECT_EQ(entries_after_message(), c.entries);
  }
  // The discarded entry keeps the answer's visible text.
  const auto discarded = entries_of<log::Entry::Discarded>();
  ASSERT_FALSE(discarded.empty());
  EXPECT_EQ(discarded[0].partial_text, "Half");
}

// Every scripted answer asks for a tool, so nothing but the cap can end the turn. Twelve calls get
// their tools handled; the thirteenth is still made, but its tool call is only answered as not
// run.
TEST_F(TurnTest, TheTwelfthCallEndsWithTheLastStepTextAndTheThirteenthIsCapped) {
  for (int i = 1; i <= 13; ++i) model.push_reply(tools_reply({unknown_tool(fmt::format("t{}", i))}));
  auto report = send();
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::CallCap>(report.end.kind));
  EXPECT_EQ(report.turn.calls, 13u);
  EXPECT_EQ(model.calls(), 13u);

  std::vector<const log::Entry::Message*> users;
  for (const auto& e : agent->log.entries())
    if (const auto* m = std::get_if<log::Entry::Message>(&e.kind); m && m->role == anthropic::types::Role::User && !m->turn_start)
      users.push_back(m);
  // There is one results message per call, so index i belongs to call i + 1: index 10 is call 11
  // and index 12 is call 13.
  ASSERT_EQ(users.size(), 13u);
  const auto ends_with_last_step = [](const log::Entry::Message& m) {
    // The last-step text follows the tool results, so it is looked for in the last block only.
    const auto* t = m.content.back().as<anthropic::types::TextBlock>();
    return t && t->text.starts_with("That was the last step this message allows.");
  };
  EXPECT_FALSE(ends_with_last_step(*users[10])) << "call 11";
  EXPECT_TRUE(ends_with_last_step(*users[11])) << "call 12";
  // The capped message holds the refused result alone; the last-step text is not repeated after
  // it.
  ASSERT_EQ(users[12]->content.size(), 1u);
  const auto* capped = users[12]->content[0].as<ToolResultBlock>();
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(text_of(*capped), "This call was not run: the message had used its steps.");
  EXPECT_EQ(capped->is_error, true);
  EXPECT_EQ(entry_names().back(), "turn_end: call cap");
}

TEST_F(TurnTest, BrokenStreamsAreResentAfterOneAndTwoSecondsUnderOneCallId) {
  model.push_error(broke("stream reset", "Li"));
  model.push_error(broke("stream reset", "Lift"));
  model.push_reply(Scripted::text_reply("Lifted."));
  std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> timed;
  session::Sink base = sink();
  auto report = agent->send_with("Brighten it", std::nullopt,
                                 [&](AgentEvent e) {
                                   // The time is taken before the event is passed on, so whatever
                                   // the sink does cannot shift the measured wait.
                                   timed.emplace_back(event_name(e), clock->now());
                                   base(std::move(e));
                                 },
                                 cancel);
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(report.end.kind));
  EXPECT_EQ(report.turn.calls, 3u);
  const auto requests = model.requests();
  ASSERT_EQ(requests.size(), 3u);
  ASSERT_TRUE(requests[0].call_id);
  // A resend belongs to the same step and so repeats the call id, although each attempt counts as
  // a call in the report.
  EXPECT_EQ(requests[1].call_id, requests[0].call_id);
  EXPECT_EQ(requests[2].call_id, requests[0].call_id);
  // A broken attempt is logged as discarded instead of as a call, so three calls leave a single
  // "call" entry.
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"discarded: mid-stream error: stream reset",
                                      "discarded: mid-stream error: stream reset", "call", "assistant",
                                      "turn_end: answered"}));
  EXPECT_EQ(entries_of<log::Entry::Discarded>()[1].partial_text, "Lift");
  // StreamStarted appears for the third attempt only, because the two scripted errors break off
  // before any stream event is sent.
  EXPECT_EQ(call_events(), (std::vector<std::string>{"CallStarted 1", "Resending", "CallStarted 2", "Resending",
                                                      "CallStarted 3", "StreamStarted 3", "CallFinished 3"}));
  // Each back-off is measured from its Resending to the next call.
  std::vector<std::chrono::milliseconds> waits;
  // The loop stops one short of the end because each Resending is paired with the event after it,
  // which the list above shows to be CallStarted. With the fake clock the waits come out as
  // exactly 1000 and 2000 ms.
  for (std::size_t i = 0; i + 1 < timed.size(); ++i)
    if (timed[i].first == "Resending")
      waits.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(timed[i + 1].second - timed[i].second));
  EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{1000ms, 2000ms}));
  EXPECT_EQ(events_of<AgentEvent::Resending>().at(0).text, "stream reset; resending");

  // A third break within one step fails the turn.
  events.clear();
  // The two breaks of the first turn do not count here: the new turn again makes three calls
  // before it fails. No reply is queued after the errors, so a fourth call would have no scripted
  // answer.
  for (int i = 0; i < 3; ++i) model.push_error(broke("stream reset", ""));
  report = send();
  ASSERT_TRUE(std::holds_alternative<session::TurnEnd::Failed>(report.end.kind)) << report.end.label();
  EXPECT_EQ(report.turn.calls, 3u);
  EXPECT_EQ(entry_names().back(), "turn_end: " + report.end.label());
}

TEST_F(TurnTest, StopDuringABackOffEndsTheTurnAtOnce) {
  model.push_error(broke("stream reset", ""));
  model.push_reply(Scripted::text_reply("never"));
  // The hook fires from inside the back-off's sleep, so Stop arrives while the turn is waiting and
  // not before the call or during it.
  clock->on_sleep = [&] { cancel.cancel(); };
  const auto before = clock->now();
  auto report = send();
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Cancelled>(report.end.kind));
  EXPECT_EQ(model.calls(), 1u);
  // The first back-off would last a full second; less than 100 ms on the fake clock shows that the
  // wait was cut short and not slept to its end. The queued "never" reply stays unused.
  EXPECT_LT(clock->now() - before, 100ms);
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"discarded: mid-stream error: stream reset", "turn_end: cancelled"}));
}

TEST_F(TurnTest, CallErrorsEndTheTurnWithoutACallEntry) {
  // The two fields go different ways: detail becomes the words in the turn's label, and kind is
  // stored in the turn_end entry.
  tandel_core::failure::Failure failure;
  failure.detail = "the server is down";
  failure.kind = tandel_core::failure::FailureKind::ServerFailed;
  model.push_error(CallError{CallError::Failed{failure}});
  auto report = send();
  EXPECT_EQ(report.end.label(), "failed (the server is down)");
  EXPECT_EQ(entries_after_message(), (std::vector<std::string>{"turn_end: failed (the server is down)"}));
  EXPECT_EQ(entries_of<log::Entry::TurnEnd>().back().failure, tandel_core::failure::FailureKind::ServerFailed);

  model.push_error(CallError{CallError::OutOfCredits{}});
  EXPECT_EQ(send().end.label(), "out of credits");

  // Stop during a call: the partial text is kept as discarded.
  model.push_blocking({Scripted::ModelEvent{Scripted::ModelEvent::Started{}},
                       Scripted::ModelEvent{Scripted::ModelEvent::Text{"Let me"}}});
  // The first two sends made calls 1 and 2, so a count of 3 means the blocking call has begun.
  // Stop has to come from another thread because send() holds this one until the turn ends.
  std::thread stopper([&] {
    while (model.calls() < 3) std::this_thread::sleep_for(1ms);
    cancel.cancel();
  });
  report = send();
  // The thread is joined before the checks: it uses the fixture's model and cancel by reference,
  // and destroying a std::thread that is still joinable ends the program.
  stopper.join();
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Cancelled>(report.end.kind));
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"discarded: cancelled by the photographer", "turn_end: cancelled"}));
  EXPECT_EQ(entries_of<log::Entry::Discarded>().back().partial_text, "Let me");
}

// The photo is read before the message is logged, so there is no "turn start" entry, only the
// session and the turn's end. That is why the whole log is compared here and not the part after
// the message.
TEST_F(TurnTest, AnUnreadablePhotoEndsTheTurnBeforeAnyCall) {
  lr.fail("develop.get", BridgeError::make("INTERNAL", "boom"));
  auto report = send();
  ASSERT_TRUE(std::holds_alternative<session::TurnEnd::Failed>(report.end.kind));
  EXPECT_EQ(report.turn.calls, 0u);
  EXPECT_EQ(model.calls(), 0u);
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"session", "turn_end: " + report.end.label()}));
  const auto end = entries_of<log::Entry::TurnEnd>().at(0);
  EXPECT_EQ(end.calls, 0u);
  // The kind names the stage that failed, not the bridge's own INTERNAL code.
  EXPECT_EQ(end.failure, tandel_core::failure::FailureKind::CouldNotRead);
  EXPECT_TRUE(report.end.label().starts_with("failed (could not read the photo")) << report.end.label();
}

TEST_F(TurnTest, TheRequestOfAStep) {
  agent->config.model = "m-9";
  model.push_reply(Scripted::text_reply("Hi."));
  (void)send();
  // This is a copy of the requests, so r stays valid through the second turn below, which adds
  // another request to the model.
  const auto requests = model.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.protocol, 1u);
  EXPECT_EQ(r.tools_version, 10u);
  EXPECT_TRUE(r.reply_suggestions);
  EXPECT_EQ(r.language, "en");
  EXPECT_EQ(r.session_id, agent->session_id);
  EXPECT_EQ(r.photo_id, std::to_string(agent->editor.photo().photo_id));
  // The configured model travels as a hint.
  EXPECT_EQ(r.hints.model, "m-9");
  EXPECT_TRUE(r.system_extra.empty());
  ASSERT_EQ(r.messages.size(), 1u);

  // A second turn: a new call id, and the turn's tag in the editor is gone again.
  model.push_reply(Scripted::text_reply("Again."));
  (void)send();
  EXPECT_NE(model.requests()[1].call_id, r.call_id);
  // The tag must not outlive its turn, or a later edit outside a turn would carry it.
  EXPECT_FALSE(agent->editor.turn);
}

TEST_F(TurnTest, RenderNotesAreToldAfterTheTurnEnd) {
  model.push_reply(Scripted::text_reply("Hi."));
  // Notes wait in the editor until the turn has ended. The STALE text is recognised and becomes a
  // note kind of its own, any other words are passed on as Text, and the list is emptied so that
  // the next turn does not tell them again.
  agent->editor.notes.push_back(std::string(tandel_core::editor::notes::STALE));
  agent->editor.notes.push_back("Something else.");
  (void)send();
  // Each note adds one "shown" entry, and both come after turn_end.
  EXPECT_EQ(entries_after_message(),
            (std::vector<std::string>{"call", "assistant", "turn_end: answered", "shown", "shown"}));
  const auto noted = events_of<AgentEvent::Noted>();
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<lines::Note::RenderStale>(noted[0].note.kind));
  EXPECT_EQ(std::get<lines::Note::Text>(noted[1].note.kind).text, "Something else.");
  EXPECT_TRUE(agent->editor.notes.empty());
}

TEST_F(TurnTest, AFailureFromAFullDiskIsToldOnceAsDiskFull) {
  // The error itself says nothing of a full disk, only that a file could not be written; DiskFull
  // has to come from the low-disk reading set below.
  lr.fail("render.cached", BridgeError::make("INTERNAL", "cannot write the preview file"));
  session::Sink base = sink();
  // The drive fills up while the turn runs (a new turn forgets the earlier reading).
  auto report = agent->send_with("Brighten it", std::nullopt,
                                 [&](AgentEvent e) {
                                   // Every event sets the same reading again, which does no harm
                                   // and makes sure it is in place once the turn has begun.
                                   lr.low = tandel_core::disk::LowDisk{"Macintosh HD", 100'000'000};
                                   base(std::move(e));
                                 },
                                 cancel);
  const auto* failed = std::get_if<session::TurnEnd::Failed>(&report.end.kind);
  ASSERT_NE(failed, nullptr) << report.end.label();
  EXPECT_EQ(failed->failure.kind, tandel_core::failure::FailureKind::DiskFull);
  ASSERT_TRUE(failed->failure.low_disk);
  EXPECT_TRUE(contains(*failed->failure.low_disk, "Macintosh HD"));
  EXPECT_EQ(entries_of<log::Entry::TurnEnd>().back().failure, tandel_core::failure::FailureKind::DiskFull);
  // Other notes may appear; only a LowDisk note would tell the photographer the same thing twice.
  for (const auto& n : events_of<AgentEvent::Noted>())
    EXPECT_FALSE(std::holds_alternative<lines::Note::LowDisk>(n.note.kind)) << "told in the failure, not again";
}

}  // namespace
}  // namespace session_tests
