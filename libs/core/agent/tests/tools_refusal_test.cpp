// Refused edits and crops, run through a whole turn: what the model is
// answered, the step line the chat shows, and the same row rebuilt from the
// reopened chat's log. The refusal's problems are worded for each reader; the
// paragraph addressed to the model never becomes a step line.
#include <gtest/gtest.h>

#include "tandel_core/agent/transcript.hpp"
#include "turn_fixture.hpp"

namespace session_tests {
namespace {

namespace transcript = tandel_core::agent::transcript;
using lines::StepLine;

Value json_of(std::string_view json) {
  auto v = tandel_base::json::parse(json);
  EXPECT_TRUE(v) << json;
  return v ? *v : Value();
}

using Refusals = TurnTest;

TEST_F(Refusals, AnswerStepLineAndReopenedRow) {
  lr.settings["MaskGroupBasedCorrections"] = Value::array();
  constexpr std::string_view exposure_99 = "Exposure: 99 is outside the allowed range -5.00 to 5.00";
  constexpr std::string_view mirrored =
      "this photo's orientation (BA) is mirrored or unknown, and crops are only supported on photos that are upright "
      "or turned";
  struct Row {
    std::string name;
    std::string tool;
    std::string input;
    std::string answer;  // the whole text the model is answered
    std::string why;     // the step line's reason
    std::string orientation = "AB";
  };
  const Row rows[] = {
      {"crop reset on an uncropped photo", "crop", R"({"action":"reset"})",
       "The crop was not applied: the photo is not cropped: it already shows the whole image. Nothing changed. "
       "Correct it and try again.",
       "the photo is not cropped: it already shows the whole image"},
      {"crop outside the photo", "crop",
       R"({"action":"apply","frame":"full","left":0.2,"top":0.2,"right":1.3,"bottom":0.8})",
       "The crop was not applied: right = 1.3 is outside 0 to 1 (fractions of the image). Nothing changed. Correct "
       "it and try again.",
       "right = 1.3 is outside 0 to 1 (fractions of the image)"},
      {"proposal outside the photo", "crop",
       R"({"action":"propose","frame":"render","left":-0.5,"top":0.2,"right":0.8,"bottom":0.8,"reason":"x"})",
       "The crop was not shown: left = -0.5 is outside 0 to 1 (fractions of the image). Nothing changed. Correct it "
       "and try again.",
       "left = -0.5 is outside 0 to 1 (fractions of the image)"},
      {"Exposure 99", "apply_develop_settings", R"({"adjustments":[{"name":"Exposure","value":99}]})",
       fmt::format("Nothing was applied; the batch was rejected:\n- {}\nSend one corrected batch with every "
                   "adjustment you still want.",
                   exposure_99),
       fmt::format("rejected: {}", exposure_99)},
      {"two problems in one batch", "apply_develop_settings",
       R"({"adjustments":[{"name":"Exposure","value":99},{"name":"Exposure","value":1}]})",
       fmt::format("Nothing was applied; the batch was rejected:\n- {}\n- Exposure: given more than once in this "
                   "batch\nSend one corrected batch with every adjustment you still want.",
                   exposure_99),
       fmt::format("rejected: {}; Exposure: given more than once in this batch", exposure_99)},
      {"local adjustment", "local_adjustment",
       R"({"description":"Darker top","action":"create","components":[{"kind":"linear","x1":0.5,"y1":0,"x2":0.5,"y2":0.5}],"adjustments":[{"name":"Exposure","value":99}]})",
       "Nothing was applied; the batch was rejected:\n- Exposure: 99 is outside the allowed range -4.00 to 4.00\nSend "
       "one corrected call.",
       "rejected: Exposure: 99 is outside the allowed range -4.00 to 4.00"},
      {"whole image of a mirrored photo", "crop", R"({"action":"full_image"})",
       fmt::format("The whole image could not be shown: {}. Nothing changed; the photographer's next message shows the "
                   "photo's actual state.",
                   mirrored),
       fmt::format("no view of the whole image: {}", mirrored), "BA"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    lr.settings["orientation"] = row.orientation;
    open();
    events.clear();
    model.push_reply(tools_reply({Scripted::tool_use("toolu_1", row.tool, json_of(row.input))}));
    model.push_reply(Scripted::text_reply("Sorry."));
    send("Go on");

    std::vector<anthropic::types::ToolResultBlock> results;
    for (const auto& message : entries_of<log::Entry::Message>())
      for (const auto& b : message.content)
        if (const auto* r = b.as<anthropic::types::ToolResultBlock>()) results.push_back(*r);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(text_of(results[0]), row.answer);
    EXPECT_EQ(results[0].is_error, true);

    const StepLine want{StepLine::NotApplied{row.why}};
    const auto done = events_of<AgentEvent::ToolDone>();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].ran);
    EXPECT_EQ(done[0].text, row.why);
    ASSERT_TRUE(done[0].line);
    EXPECT_EQ(done[0].line->to_json(), want.to_json());

    auto reopened = log::SessionLog::open(*agent->log.folder());
    ASSERT_TRUE(reopened) << reopened.error().display();
    std::vector<std::string> shown;
    for (const auto& item : transcript::from_log(reopened->entries(), reopened->folder())) {
      if (const auto* e = item.as<transcript::Item::Edit>()) shown.push_back(e->line.english());
      if (const auto* s = item.as<transcript::Item::Step>()) shown.push_back(s->line.english());
    }
    EXPECT_EQ(shown, std::vector<std::string>{"Not applied: " + row.why});
    EXPECT_EQ(agent->editor.journal.file.steps.size(), 0u);
  }
}

}  // namespace
}  // namespace session_tests
