// Live rows equal rebuilt rows: whole scripted turns fed to the live transcript
// as the window feeds them, beside the rows rebuilt from the log each turn wrote.
#include <gtest/gtest.h>

#include <fstream>

#include "transcript_rows.hpp"
#include "turn_fixture.hpp"

namespace session_tests {
namespace {

namespace transcript = tandel_core::agent::transcript;
using transcript_tests::rows_words;
using transcript::Item;
using transcript::Transcript;
using CallError = Scripted::CallError;
namespace fs = std::filesystem;

// Checks that a chat looks the same while it runs and after it is reopened. Each test queues
// scripted answers, runs one or more turns, and feeds the resulting events to a live transcript;
// the same rows are then rebuilt from the agent's log and both lists are compared as words. The
// live transcript and the log both grow over all turns of a test, so a comparison covers the whole
// chat so far. Answers must be queued before the turn that uses them.
Block said(std::string t) { return Block(anthropic::types::TextBlock{std::move(t), std::nullopt, {}}); }

// Bad JSON fails the test with its text shown, yet an empty Value is returned so the test can run
// on without dereferencing a missing result.
Value parsed(std::string_view json) {
  auto v = tandel_base::json::parse(json);
  EXPECT_TRUE(v) << json;
  return v ? *v : Value();
}

class LiveAndRebuilt : public TurnTest {
 protected:
  // One turn as the window runs it: the message row, the turn's events, the
  // report's decision and its ending row.
  void turn(std::string_view words) {
    // The live transcript keeps its rows from turn to turn, so events left from an earlier turn
    // would be fed to it twice.
    events.clear();
    live.push(Item{Item::Photographer{std::string(words)}});
    auto report = send(words);
    // Events are replayed after the turn has returned, not while it runs; their order is kept, and
    // the photographer's row already stands before them.
    for (const auto& e : events) live.event(e);
    live.turn_decided();
    // An end without a text of its own adds no ended row, so the last row is then whatever the
    // turn itself left.
    if (auto ending = transcript::end_text(report.end)) live.push(Item{Item::Ended{std::move(*ending)}});
  }

  // Image sizes are left out: rebuilt shown pictures carry 0.
  void expect_same_rows() {
    auto rebuilt = transcript::from_log(agent->log.entries(), agent->log.folder());
    EXPECT_EQ(rows_words(live.items(), false), rows_words(rebuilt, false));
    // The rebuilt rows are moved away only after their words were compared; from here on they are
    // reached through the reopened transcript.
    Transcript reopened(std::move(rebuilt));
    // The comparison above does not stop the test when it fails, so the loop ends at the shorter
    // list instead of reading past it.
    for (std::size_t i = 0; i < live.items().size() && i < reopened.items().size(); ++i) {
      EXPECT_EQ(live.hides(live.items()[i]), reopened.hides(reopened.items()[i])) << "row " << i;
    }
  }

  Transcript live;
};

TEST_F(LiveAndRebuilt, AnAnswerWithSuggestions) {
  model.push_reply(Scripted::text_reply("Brighter now.\n\n<suggested_replies>\n- Warmer\n- Crop it\n</suggested_replies>"));
  turn("Brighten it");
  ASSERT_EQ(live.items().back().as<Item::Suggestions>()->replies.size(), 2u);
  expect_same_rows();
}

TEST_F(LiveAndRebuilt, AnEditThenWords) {
  model.push_reply(tools_reply({said("Lifting it."), Scripted::tool_use("toolu_edit_1", "apply_develop_settings",
                                                                       parsed(R"({"adjustments":[{"name":"Exposure","value":0.5}]})"))}));
  model.push_reply(Scripted::text_reply("Done.\n<suggested_replies>\n- More\n</suggested_replies>"));
  turn("Brighten it");
  // Equal lists alone would also pass if neither side marked the edit as applied, so the mark is
  // looked for in the live rows first.
  bool applied = false;
  for (const auto& i : live.items()) applied = applied || (i.as<Item::Edit>() && i.as<Item::Edit>()->applied);
  EXPECT_TRUE(applied);
  expect_same_rows();
}

TEST_F(LiveAndRebuilt, AnUnknownToolAndASearch) {
  model.push_reply(tools_reply({Scripted::tool_use("toolu_s_1", "search_photos", parsed(R"({"query":"beach"})"))}));
  model.push_reply(tools_reply({said("Trying."), Scripted::tool_use("toolu_p_2", "paint", Value::object())}));
  model.push_reply(Scripted::text_reply("I could not."));
  turn("Find my beach photos");
  expect_same_rows();
}

TEST_F(LiveAndRebuilt, AResendAFailureAndACancel) {
  // This turn uses up two scripted answers: the stream that breaks off after "Li", then the full
  // reply for the resend. The two failures below take one answer each, so adding or dropping one
  // shifts every later turn.
  model.push_error(CallError{CallError::BrokeOff{"stream reset", "Li", tandel_core::failure::FailureKind::Other}});
  model.push_reply(Scripted::text_reply("Lifted.\n<suggested_replies>\n- Again\n</suggested_replies>"));
  turn("Brighten it");

  tandel_core::failure::Failure down;
  down.detail = "the server is down";
  down.kind = tandel_core::failure::FailureKind::ServerFailed;
  model.push_error(CallError{CallError::Failed{down}});
  turn("Again");

  tandel_core::failure::Failure other;
  other.detail = "the photo is in another catalogue";
  other.kind = tandel_core::failure::FailureKind::OtherPhoto;
  model.push_error(CallError{CallError::Failed{other}});
  turn("And again");

  model.push_error(CallError{CallError::BrokeOff{"stream reset", "", tandel_core::failure::FailureKind::Other}});
  model.push_reply(Scripted::text_reply("never"));
  // Stop is pressed from inside the clock's sleep, which puts the cancel in the wait after the
  // broken stream; the queued "never" is there for a resend that should not come. Nothing here
  // resets the token, so this turn has to be the last.
  clock->on_sleep = [&] { cancel.cancel(); };
  turn("Once more");
  ASSERT_TRUE(live.items().back().as<Item::Ended>());
  expect_same_rows();
}

TEST_F(LiveAndRebuilt, CropProposalsAndMeasurements) {
  model.push_reply(tools_reply({Scripted::tool_use("toolu_full_1", "crop", parsed(R"({"action":"full_image"})"))}));
  model.push_reply(tools_reply({Scripted::tool_use(
      "toolu_01_crop-A", "crop",
      parsed(R"({"action":"propose","frame":"render","left":0.1,"top":0.1,"right":0.9,"bottom":0.9,"reason":"tighter"})"))}));
  model.push_reply(tools_reply(
      {Scripted::tool_use("toolu_m_3", "measure", parsed(R"({"spots":[{"label":"skin","x":0.333,"y":0.5}]})"))}));
  model.push_reply(Scripted::text_reply("Here is the crop.\n<suggested_replies>\n- Apply it\n</suggested_replies>"));
  turn("Crop it");
  // Rows that lost their overlays on both sides would still match as "no overlay", so at least one
  // must be present. One is enough, as the full-image call need not bring any.
  std::size_t overlays = 0;
  for (const auto& i : live.items()) overlays += i.as<Item::Crop>() && i.as<Item::Crop>()->overlay;
  EXPECT_GE(overlays, 1u);
  expect_same_rows();
}

// A crop proposal whose tool id holds "_" keeps its overlay when the chat is reopened.
TEST_F(LiveAndRebuilt, ACropOverlayIsFoundAgainUnderItsToolId) {
  // The same id names the overlay file, the tool call, its step record and its result; the rebuild
  // can only join them while all four agree.
  const std::string id = "toolu_01-Ab";
  const auto overlay = *agent->log.folder() / session::crop_overlay_file(id);
  // Opening a file for writing does not create its folder, so the folder comes first.
  fs::create_directories(overlay.parent_path());
  std::ofstream(overlay, std::ios::binary) << "\xFF\xD8\xFF\xD9";

  // The log is written by hand, with no model turn: the reason "tighter" stands only in the tool
  // call's input, while "3:2" and the full-image flag stand in the step record. The rebuilt row
  // has to draw on both.
  agent->log.append(log::Entry{log::Entry::Message{anthropic::types::Role::Assistant, false,
                                                   {Scripted::tool_use(id, "propose_crop", parsed(R"({"reason":"tighter"})"))},
                                                   std::nullopt}});
  log::StepRecord record{id, {log::StepShown{log::StepShown::Crop{"3:2", false}}}};
  anthropic::types::ToolResultBlock result;
  result.tool_use_id = id;
  agent->log.append(log::Entry{log::Entry::Message{anthropic::types::Role::User, false, {Block(result)},
                                                   std::vector<log::StepRecord>{record}}});
  // The live counterpart of the two log entries; its values must be kept in step with them, or the
  // rows differ for reasons that have nothing to do with the overlay.
  live.event(AgentEvent{AgentEvent::CropProposed{"3:2", "tighter", overlay.string(), false}});
  expect_same_rows();
  ASSERT_TRUE(live.items().back().as<Item::Crop>());
  EXPECT_EQ(transcript::from_log(agent->log.entries(), agent->log.folder()).back().as<Item::Crop>()->overlay,
            overlay.string());
}

}  // namespace
}  // namespace session_tests
