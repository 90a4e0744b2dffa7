// The scripted model that tests of the agent run against: its answers come in
// order with their events, a blocking step ends only at a cancel, and every
// request and help search is recorded.
#include <gtest/gtest.h>

#include <thread>

#include "tandel_testing/scripted_model.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_testing::ScriptedModel;
using ModelEvent = ScriptedModel::ModelEvent;

TEST(ScriptedModel, AnswersInOrderAndRecords) {
  ScriptedModel model;
  // No events are given with this reply, so they are derived from its blocks: Started, "a", a
  // separator between the two texts, "b", and ToolNamed for the tool call, five in all.
  model.push_reply(ScriptedModel::reply_of(
      {anthropic::types::TextBlock{"a", std::nullopt, {}}, anthropic::types::TextBlock{"b", std::nullopt, {}},
       ScriptedModel::tool_use("t1", "measure", tandel_base::json::Value::object())},
      anthropic::types::StopReason::ToolUse));
  model.push_error(ScriptedModel::CallError{ScriptedModel::CallError::BrokeOff{"cut", "par", {}}},
                   {ModelEvent{ModelEvent::Started{}}, ModelEvent{ModelEvent::Text{"par"}}});

  tandel_protocol::AgentMessagesRequest request;
  request.session_id = "s1";
  std::vector<ModelEvent> events;
  auto first = model.send(request, [&](const ModelEvent& e) { events.push_back(e); }, ScriptedModel::Cancel());
  ASSERT_TRUE(first);
  EXPECT_EQ(events, (std::vector<ModelEvent>{ModelEvent{ModelEvent::Started{}}, ModelEvent{ModelEvent::Text{"a"}},
                                             ModelEvent{ModelEvent::Text{"\n\n"}}, ModelEvent{ModelEvent::Text{"b"}},
                                             ModelEvent{ModelEvent::ToolNamed{"measure"}}}));
  // The empty callback drops this step's events; the text that had arrived before the break is
  // still found in the error.
  auto second = model.send(request, {}, ScriptedModel::Cancel());
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().as<ScriptedModel::CallError::BrokeOff>()->text, "par");
  // With both steps used up, a further call ends in Failed, and it still counts towards the three
  // calls.
  auto none_left = model.send(request, {}, ScriptedModel::Cancel());
  ASSERT_FALSE(none_left);
  EXPECT_NE(none_left.error().as<ScriptedModel::CallError::Failed>(), nullptr);
  EXPECT_EQ(model.calls(), 3u);
  EXPECT_EQ(model.requests().front().session_id, "s1");

  tandel_protocol::ManualSearchResponse sections;
  sections.sections.push_back({"Clarity", "Presence", "https://help.example/clarity", "", std::nullopt, "Adds depth.", false});
  model.push_manual(sections);
  EXPECT_EQ(model.manual("clarity", "de"), sections);
  // One manual answer was queued, so the second search gets the error; it is recorded all the
  // same.
  EXPECT_EQ(model.manual("texture", std::nullopt).error(), tandel_core::agent::model::manual_unavailable);
  ASSERT_EQ(model.manual_calls().size(), 2u);
  EXPECT_EQ(model.manual_calls()[0].language, "de");
  EXPECT_EQ(model.manual_calls()[1].language, std::nullopt);
}

TEST(ScriptedModel, ABlockingStepEndsAtTheCancelWithTheTextSoFar) {
  ScriptedModel model;
  // The separator event is left out of the text that the cancel reports: "Lif" and "t" come back
  // as "Lift".
  model.push_blocking({ModelEvent{ModelEvent::Started{}}, ModelEvent{ModelEvent::Text{"Lif"}},
                       ModelEvent{ModelEvent::Text{"\n\n"}}, ModelEvent{ModelEvent::Text{"t"}}});
  ScriptedModel::Cancel cancel;
  std::thread stopper([&] {
    std::this_thread::sleep_for(100ms);
    cancel.cancel();
  });
  const auto start = std::chrono::steady_clock::now();
  auto r = model.send({}, {}, cancel);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Joined before the first ASSERT, which may leave the function: destroying a thread that is
  // still joinable ends the program, and this one uses cancel by reference.
  stopper.join();
  // The stopper starts before the clock is read, so the measured wait can fall a little short of
  // 100 ms; 90 leaves room for that.
  EXPECT_GE(waited, 90ms);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().as<ScriptedModel::CallError::Cancelled>()->text, "Lift");
  EXPECT_TRUE(cancel.is_cancelled());
}

}  // namespace
