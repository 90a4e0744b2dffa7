// The edit tools through the real editor over the fake Lightroom: how each way
// an edit can fail is answered, what an applied edit tells the model, and the
// edit whose undo could not be saved.
#include <gtest/gtest.h>

#include "tools_test_kit.hpp"

namespace {

using namespace session_tests;
using namespace tool_tests;
using tandel_core::bridge::BridgeError;

// A linear gradient is pure geometry, so it reaches Lightroom without an AI selection. The sky
// input below asks for the same exposure change through a mask that Lightroom has to compute,
// which lets the tests compare the two paths.
constexpr std::string_view gradient_input =
    R"({"description":"Darker top","action":"create","components":[{"kind":"linear","x1":0.5,"y1":0,"x2":0.5,"y2":0.5}],"adjustments":[{"name":"Exposure","value":-0.5}]})";
constexpr std::string_view sky_input =
    R"({"description":"Sky","action":"create","components":[{"kind":"sky"}],"adjustments":[{"name":"Exposure","value":-0.5}]})";
constexpr std::string_view exposure_input =
    R"({"description":"Brighter","adjustments":[{"name":"Exposure","value":0.5}]})";

class EditTools : public SessionTest {
 protected:
  // The photo starts with an empty list of masks. It is put into the fake before the base SetUp
  // runs, so that whatever the base reads from the fake already finds the list there.
  void SetUp() override {
    lr.settings["MaskGroupBasedCorrections"] = Value::array();
    SessionTest::SetUp();
  }

  // Parses the JSON as a model's tool call and runs it against the fixture's shared turn, so
  // edits_applied adds up over all calls made within one test.
  session::ToolAnswer local(std::string_view input) {
    auto call = parsed_call("local_adjustment", input);
    return agent->run_local(std::get<tools::ToolCall::LocalAdjustment>(call.kind), sink(), turn);
  }
  session::ToolAnswer apply(std::string_view input) {
    auto call = parsed_call("apply_develop_settings", input);
    return agent->run_apply(std::get<tools::ToolCall::ApplyDevelopSettings>(call.kind), sink(), turn);
  }

  std::vector<AgentEvent::ToolDone> done() const { return events_of<AgentEvent::ToolDone>(); }
};

TEST_F(EditTools, LocalRefusalsByTheCodeLightroomGave) {
  struct Case {
    std::string code;
    std::string answer_start;
    std::string why;
  };
  // The first two codes get an explanation of their own, both in the answer and in the step line.
  // BUSY stands for a code without one and falls through to the general failure wording.
  const Case cases[] = {
      {"NOT_APPLIED", "Nothing was applied: Lightroom left the photo unchanged, and may have shown",
       "not applied: Lightroom left the photo unchanged"},
      {"ORIGINAL_MISSING", "Nothing was applied: Lightroom cannot compute AI masks for this photo",
       "not applied: the photo's original is not available for AI masks"},
      {"BUSY", "The mask step failed: ", "failed: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    events.clear();
    // The failure is armed on develop.apply, the call that carries the edit, so the refusal comes
    // from Lightroom itself and not from a check made before sending.
    lr.fail("develop.apply", BridgeError::make(c.code, "Lightroom said no"));
    auto answer = local(gradient_input);
    EXPECT_TRUE(answer.failed);
    EXPECT_TRUE(answer_words(answer).starts_with(c.answer_start)) << answer_words(answer);
    const auto finished = done();
    ASSERT_EQ(finished.size(), 1u);
    // ran is false although the tool was called, since it tells whether the step took effect. The
    // line then gives the photographer a shorter reason than the model gets in the answer.
    EXPECT_FALSE(finished[0].ran);
    ASSERT_TRUE(finished[0].line);
    const auto* line = std::get_if<lines::StepLine::NotApplied>(&finished[0].line->kind);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->why.starts_with(c.why)) << line->why;
    EXPECT_EQ(turn.edits_applied, 0u);
  }
}

TEST_F(EditTools, EmptyAiMaskIsUndoneAndToldAsNotApplied) {
  // No failure is armed here. The mask step goes through, turns out to select nothing and is
  // undone, so the tool has to report a failure that Lightroom did not raise as an error.
  auto answer = local(sky_input);
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer_words(answer),
            "Nothing was applied: Lightroom found nothing for Sky 1 in this photo, so the mask would have selected "
            "nothing. The step was undone; the photo is as it was. Tell the photographer plainly that Lightroom found "
            "no Sky 1 here.");
  EXPECT_EQ(progress_count<session::Progress::ComputingAiSelection>(), 1u);
  ASSERT_EQ(done().size(), 1u);
  EXPECT_EQ(done()[0].line,
            (lines::StepLine{lines::StepLine::NotApplied{
                "Lightroom found no Sky 1 in this photo; the mask step was undone"}}));
  // The step existed for a moment before it was undone, yet it must not be counted as an applied
  // edit.
  EXPECT_EQ(turn.edits_applied, 0u);
}

TEST_F(EditTools, GradientNeedsNoAiSelectionAndIsReportedApplied) {
  auto answer = local(gradient_input);
  EXPECT_FALSE(answer.failed) << answer_words(answer);
  // The counterpart of the sky test: with nothing for Lightroom to compute, the photographer must
  // not be told that an AI selection is under way.
  EXPECT_EQ(progress_count<session::Progress::ComputingAiSelection>(), 0u);
  EXPECT_TRUE(answer_words(answer).starts_with("Applied as the History step \"")) << answer_words(answer);
  EXPECT_EQ(turn.edits_applied, 1u);
  ASSERT_EQ(done().size(), 1u);
  EXPECT_TRUE(done()[0].ran);
}

TEST_F(EditTools, AppliedEditCarriesItsRenderAndBecomesWhatTheModelSaw) {
  auto answer = apply(exposure_input);
  ASSERT_FALSE(answer.failed) << answer_words(answer);
  const auto& blocks = std::get<std::vector<Block>>(answer.content.kind);
  // The text comes first and the render second. The span below covers just the second block, so
  // the single image file found there proves the order as well as the count.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(log::image_files(std::span(&blocks[1], 1)).size(), 1u);
  const std::string text = answer_words(answer);
  EXPECT_TRUE(text.starts_with("Applied as the History step \"Parvel: Brighter\".\nChanged: Exposure ")) << text;
  EXPECT_TRUE(contains(text, "\n\nThe photo now (render below):\n")) << text;
  // The render sent with the answer also becomes the agent's record of what the model last saw. As
  // nothing changes afterwards, render_of_now can still give that render.
  ASSERT_TRUE(agent->seen);
  EXPECT_EQ(agent->seen->label, "returned after \"Parvel: Brighter\"");
  EXPECT_TRUE(agent->last_render);
  // Unchanged since: the render the model has is the one after the step.
  EXPECT_TRUE(agent->render_of_now());
  ASSERT_EQ(done().size(), 1u);
  EXPECT_TRUE(done()[0].text.starts_with("Parvel: Brighter (Exposure ")) << done()[0].text;
  EXPECT_EQ(events_of<AgentEvent::ImageShown>().size(), 1u);
}

TEST_F(EditTools, UndoThatCannotBeSavedMakesNoEdit) {
  // /dev/full is a device and not a directory on Linux, so making a folder below it fails whatever
  // rights the test runs with.
  agent->editor.journal.folder = "/dev/full/journal";  // no folder can be made there
  struct Case {
    std::string tool;
    std::string input;
  };
  const Case cases[] = {{"apply_develop_settings", std::string(exposure_input)},
                        {"local_adjustment", std::string(gradient_input)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    events.clear();
    // Comparing this count before and after shows that the edit was stopped before it reached
    // Lightroom. The undo has to be on disk first, or the photographer could be left with a change
    // that cannot be taken back.
    const auto applies_before = lr.applied_names.size();
    auto answer = c.tool == "local_adjustment" ? local(c.input) : apply(c.input);
    EXPECT_TRUE(answer.failed);
    const std::string text = answer_words(answer);
    EXPECT_TRUE(text.starts_with("Parvel could not save the undo for this edit (")) << text;
    EXPECT_TRUE(contains(text, "The photographer has been shown: \"Parvel couldn\u2019t save the undo for this edit, "
                               "so it didn\u2019t make it. Try again.\" Do not try this"))
        << text;
    EXPECT_EQ(lr.applied_names.size(), applies_before);
    ASSERT_EQ(done().size(), 1u);
    EXPECT_EQ(done()[0].text, "its undo could not be saved");
    EXPECT_EQ(done()[0].line, (lines::StepLine{lines::StepLine::NotApplied{"its undo could not be saved"}}));
    const auto noted = events_of<AgentEvent::Noted>();
    ASSERT_EQ(noted.size(), 1u);
    // The false is the disk-full flag: the folder could not be made, but not for want of space, so
    // the general sentence is shown and not the one about freeing space.
    EXPECT_EQ(noted[0].note, (lines::Note{lines::Note::UndoNotSaved{false}}));
    ASSERT_FALSE(agent->log.entries().empty());
    // The sentence shown to the photographer must also be the newest entry in the log, so that the
    // session's record agrees with what was on the screen.
    const auto* shown = std::get_if<log::Entry::Shown>(&agent->log.entries().back().kind);
    ASSERT_NE(shown, nullptr);
  }
  EXPECT_EQ(turn.edits_applied, 0u);
}

TEST_F(EditTools, NotMadeQuotesTheDiskFullSentenceAndLinesByTool) {
  struct Case {
    std::string tool;
    bool disk_full;
    std::string shown;
    lines::StepLine line;
  };
  const std::string why = "its undo could not be saved";
  // The tool's name picks the kind of line: crop gives NotApplied and measure gives NotMeasured,
  // with the same reason. The flag alone picks the sentence shown.
  const Case cases[] = {
      {"crop", true,
       "Your disk is full, so Parvel can\u2019t keep the undo for this edit and didn\u2019t make it. Free some space and "
       "try again.",
       lines::StepLine{lines::StepLine::NotApplied{why}}},
      {"measure", false, "Parvel couldn\u2019t save the undo for this edit, so it didn\u2019t make it. Try again.",
       lines::StepLine{lines::StepLine::NotMeasured{why}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    events.clear();
    // Called directly, so the disk-full wording can be tested without filling a disk. The detail
    // "no space" is passed in both cases and lands in the brackets as it is, even where disk_full
    // is false.
    auto answer = agent->not_made(c.tool, c.disk_full, "no space", sink());
    EXPECT_TRUE(answer.failed);
    EXPECT_EQ(answer_words(answer),
              "Parvel could not save the undo for this edit (no space), so it was not sent to Lightroom and the photo "
              "is unchanged. The photographer has been shown: \"" +
                  c.shown + "\" Do not try this or any other edit again in this turn; say so briefly in your own words.");
    ASSERT_EQ(done().size(), 1u);
    EXPECT_EQ(done()[0].line, c.line);
    ASSERT_EQ(events_of<AgentEvent::Noted>().size(), 1u);
    EXPECT_EQ(events_of<AgentEvent::Noted>()[0].note, (lines::Note{lines::Note::UndoNotSaved{c.disk_full}}));
  }
}

}  // namespace

namespace {

using namespace session_tests;
using namespace tool_tests;

class DetailEdits : public SessionTest {
 protected:
  void SetUp() override {
    // A starting amount of 25 makes the later step to 60 a real change in sharpening. It is set
    // before the base SetUp for the same reason as the mask list above.
    lr.settings["Sharpness"] = 25;
    SessionTest::SetUp();
  }
  session::ToolAnswer apply(std::string_view input) {
    auto call = parsed_call("apply_develop_settings", input);
    return agent->run_apply(std::get<tools::ToolCall::ApplyDevelopSettings>(call.kind), sink(), turn);
  }
};

constexpr std::string_view sharpen_input = R"({"description":"Crisper","adjustments":[{"name":"Sharpening Amount","value":60}]})";

TEST_F(DetailEdits, SharpeningAloneSaysItDoesNotShowWithoutEarlierCloseUps) {
  auto answer = apply(sharpen_input);
  ASSERT_FALSE(answer.failed) << answer_words(answer);
  EXPECT_TRUE(contains(answer_words(answer),
                       "\nSharpening and noise reduction do not show at this render's size, so it looks the same as "
                       "before the step; call look_closer to see their effect."))
      << answer_words(answer);
  // No close-ups were taken earlier, so there are no regions to repeat and the costly full-size
  // render must not start. The answer points to look_closer instead.
  EXPECT_EQ(progress_count<session::Progress::RenderingFullSizeAgain>(), 0u);
}

TEST_F(DetailEdits, SharpeningAfterCloseUpsShowsThemAgain) {
  auto look = parsed_call("look_closer", R"({"regions":[["eye",0.5,0.5,100]]})");
  auto looked = agent->run_look_closer(std::get<tools::ToolCall::LookCloser>(look.kind), sink(), turn);
  ASSERT_FALSE(looked.failed) << answer_words(looked);
  EXPECT_TRUE(answer_words(looked).starts_with("Closer views, below:\n")) << answer_words(looked);
  // The edit below depends on this remembered region: it is what makes the agent repeat the
  // close-up after a sharpening step.
  ASSERT_EQ(agent->closer_regions.size(), 1u);

  // Drops the events of the first look, so the progress and image counts below belong to the edit
  // alone.
  events.clear();
  auto answer = apply(sharpen_input);
  ASSERT_FALSE(answer.failed) << answer_words(answer);
  EXPECT_FALSE(contains(answer_words(answer), "Sharpening and noise reduction do not show"));
  EXPECT_EQ(progress_count<session::Progress::RenderingFullSizeAgain>(), 1u);
  const auto& blocks = std::get<std::vector<Block>>(answer.content.kind);
  bool again = false;
  for (const auto& b : blocks)
    if (const auto* t = b.as<anthropic::types::TextBlock>())
      again = again || t->text.starts_with("A Detail panel setting changed, so here are the regions you looked at "
                                           "closer before, again after this step (below):\n");
  EXPECT_TRUE(again);
  std::size_t closer = 0;
  // The images shown are filtered by caption, so other pictures sent with the edit do not disturb
  // the count. Each match adds 1, and one remembered region must give one close-up.
  for (const auto& shown : events_of<AgentEvent::ImageShown>())
    closer += std::holds_alternative<lines::Caption::Closer>(shown.caption.kind);
  EXPECT_EQ(closer, 1u);
}

}  // namespace
