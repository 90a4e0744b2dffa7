// Applying an edit request: validation before anything is journaled, the
// "original" profile, the colour look, and a profile table Lightroom dropped.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"

namespace {

using tandel_core::edit::EditRequest;
using tandel_core::editor::Editor;
using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;

// Requests name the slider "Exposure", while the tests read the result from the fake's store under
// Lightroom's own key, Exposure2012.
struct Apply : editor_tests::EditorTest {
  static EditRequest exposure(double v) {
    EditRequest r;
    r.adjustments = {{"Exposure", v}};
    return r;
  }
};

TEST_F(Apply, AnExposureChangeIsOneJournaledStep) {
  // The padding shows that the step name is trimmed before the prefix goes on: "  Brighter  "
  // becomes "Parvel: Brighter".
  auto r = editor->apply(exposure(0.5), "  Brighter  ");
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(r->name, "Parvel: Brighter");
  EXPECT_EQ(lr.settings["Exposure2012"], 0.5);
  EXPECT_EQ(r->changes.size(), 1u);
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
}

TEST_F(Apply, RefusedBatchTouchesNothing) {
  // An exposure of 40 is refused as a whole request, so neither Lightroom nor the journal may hold
  // any trace of it.
  auto r = editor->apply(exposure(40), "Way too bright");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is<EditorError::Problems>());
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  EXPECT_TRUE(editor->journal.file.steps.empty());
}

TEST_F(Apply, ProfileOnAPhotoWithoutLookIsAProblem) {
  EditRequest r;
  r.profile_name = "  OrIgInAl ";
  auto refused = editor->apply(r, "Back to the original");
  ASSERT_FALSE(refused);
  ASSERT_TRUE(refused.error().is<EditorError::Problems>());
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  EXPECT_TRUE(editor->journal.file.steps.empty());
}

TEST_F(Apply, LostProfileTableIsUndoneAtOnce) {
  Value look = *tandel_base::json::parse(
      R"({"Name":"Vivid X","UUID":"U1","SupportsAmount":false,"Parameters":{"LookTable":"T","ConvertToGrayscale":false}})");
  lr.settings["Look"] = look;
  lr.settings["ConvertToGrayscale"] = false;
  // This step makes the journal remember the Look named Vivid X as the state before the first
  // edit, which the "original" request further down resolves to.
  ASSERT_TRUE(editor->apply(exposure(0.3), "Brighter"));
  // "original" is the Look before the first step; Lightroom drops its table.
  lr.settings["Look"]["Name"] = "Other";
  lr.settings["Look"]["UUID"] = "U2";
  // The hook acts on applies that carry a Look, so the profile arrives but its table is missing
  // when the editor reads the settings back.
  lr.on_apply = [](Value& store, const Value& sent) {
    if (sent.contains("Look")) store["Look"]["Parameters"].erase("LookTable");
  };
  EditRequest r;
  r.profile_name = "original";
  auto lost = editor->apply(r, "Original profile");
  ASSERT_FALSE(lost);
  EXPECT_EQ(lost.error().display(),
            "Lightroom did not keep the table of the profile \"Vivid X\" (it may be made for another camera), so the "
            "step was undone and the photo is as it was");
  // The one step left is the exposure change; the failed profile step is gone, and the Look is U2
  // again, as it was just before that step, not U1.
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
  EXPECT_EQ(lr.settings["Look"]["UUID"], "U2");
}

}  // namespace
