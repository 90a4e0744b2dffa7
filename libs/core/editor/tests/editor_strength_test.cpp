// The strength slider on the pinned photo: setting a strength as a journaled
// step, the limit and no-change refusals, the photo changed since, a mask gone,
// and strength steps read back from the journal on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/strength.hpp"
#include "tandel_reports/files.hpp"

namespace {

using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;

struct Strength : editor_tests::EditorTest {
  // Commits raw develop settings against the photo as it is now, so the journal's before file
  // holds whatever a test put in the fake first. A failed ASSERT here leaves this helper but does
  // not stop the calling test.
  void edit(Value settings, std::string_view text) {
    auto before = editor->model();
    ASSERT_TRUE(before) << before.error().display();
    tandel_core::edit::ValidEdit e;
    e.settings = std::move(settings);
    auto r = editor->commit(*before, e, text, std::nullopt);
    ASSERT_TRUE(r) << r.error().display();
  }
  // An edit that ends at a limit: exposure goes from 4.0, set behind the editor's back and so not
  // a step, to 5.0, the slider's maximum. Strength s gives 4 + s, so nothing above 1 can have more
  // effect.
  void exposure_edit() {
    lr.settings["Exposure2012"] = 4.0;
    editor->turn = "turn-1";
    edit(Value{{"Exposure2012", 5.0}}, "brighter");
    // The turn is cleared so that a later strength step can get "turn-1" only from the edit it
    // belongs to. The names are cleared so that tests see just what is sent after the edit.
    editor->turn.reset();
    lr.applied_names.clear();
  }
};

TEST_F(Strength, NoEditsHasNoStrength) {
  EXPECT_FALSE(editor->strength_state());
  auto r = editor->set_strength(0.5);
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().is<EditorError::Refusal>());
  EXPECT_EQ(r.error().display(),
            "Parvel's latest edit on this photo has no strength to change: Parvel has made no edits to this photo");
  // The journal alone decides this refusal; the photo is not read.
  EXPECT_EQ(lr.count("develop.get"), 0u);
}

TEST_F(Strength, LimitedEditIsSetBackToItsFullStrength) {
  exposure_edit();
  auto state = editor->strength_state();
  ASSERT_TRUE(state);
  // The ceiling is the strength at which the edit reaches its limit, here 1.0 because 4 + 1 is
  // already 5.
  EXPECT_TRUE(state->limited);
  EXPECT_EQ(state->ceiling, 1.0);
  EXPECT_EQ(state->strength, 1.0);
  EXPECT_EQ(state->id, 1u);
  EXPECT_EQ(state->turn, "turn-1");

  // At 100 % a request of 150 % is 100 %: nothing to do.
  auto same = editor->set_strength(1.5);
  // The request is lowered to the ceiling before it is compared with the current strength, so 1.5
  // becomes 1.0 and would add an empty History step. It is refused with nothing sent or journaled.
  ASSERT_FALSE(same);
  EXPECT_EQ(same.error().display(), "that strength changes nothing on the photo");
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
  EXPECT_TRUE(lr.applied_names.empty());

  auto half = editor->set_strength(0.5);
  ASSERT_TRUE(half) << half.error().display();
  // Strength scales the edit's own change from the photo before it: 4 + 0.5 x 1 = 4.5.
  EXPECT_EQ(lr.settings["Exposure2012"], 4.5);
  EXPECT_EQ(half->strength, 0.5);
  EXPECT_EQ(half->group, 1u);
  EXPECT_EQ(half->state.strength, 0.5);
  EXPECT_EQ(half->outcome.name, "Parvel: brighter \u00B7 50%");
  EXPECT_TRUE(half->notes.empty());
  EXPECT_EQ(half->text, "Exposure +4.50 (you set +5.00)");

  // The same request as before now has an effect, since the photo is at half strength. The result
  // and the step's name carry the 100 % that was reached, not the 150 % asked for, and a note
  // names the limit.
  auto back = editor->set_strength(1.5);
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(back->strength, 1.0);
  EXPECT_EQ(lr.settings["Exposure2012"], 5.0);
  EXPECT_EQ(back->notes, (std::vector<std::string>{"Exposure at its +5.00 limit"}));
  // The change is listed from the previous strength step, +4.50, and not from the photo before the
  // edit.
  EXPECT_EQ(back->outcome.changes, (std::vector<tandel_core::edit::Change>{{"Exposure", "+4.50", "+5.00"}}));
  EXPECT_EQ(lr.applied_names, (std::vector<std::string>{"Parvel: brighter \u00B7 50%", "Parvel: brighter \u00B7 100%"}));
  EXPECT_EQ(back->state.strength, 1.0);

  // The strength steps are in the journal with the group's turn, and read back from disk.
  const auto& steps = editor->journal.file.steps;
  // Strength steps are added after the edit and do not replace it, so undo can take them back one
  // at a time.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].turn, "turn-1");
  auto reopened = tandel_core::journal::Journal::open(dir.path(), lr.info.uuid);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->file, editor->journal.file);
  auto text = tandel_reports::files::read_whole(editor->journal.folder / "journal.json");
  ASSERT_TRUE(text);
  // Pins the layout on disk: a strength step stores its strength and, as its group, the id of the
  // edit it scales.
  EXPECT_NE(text->find("\"strength\": {\n        \"s\": 0.5,\n        \"group\": 1\n      }"), std::string::npos) << *text;
  const auto load = [&](std::string_view name) { return reopened->load_dump(name); };
  auto group = tandel_core::strength::group(reopened->file.steps, load, tandel_core::params::FileKind::Raw);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->strengths.size(), 2u);
  // Step 2 is the first strength step of group 1. Rebuilding the group from the reopened journal
  // shows that the files alone are enough to go on from.
  EXPECT_EQ(group->strengths[0], (std::pair{2u, tandel_core::strength::Strength{0.5, 1}}));
  EXPECT_EQ(group->model_line(),
            "The photographer set the strength of your edit \"brighter\" to 100 % with the window's slider (no "
            "message was sent to you). Now: Exposure +5.00 (you set +5.00) (Exposure at its +5.00 limit).");
}

// The upper bound has a tiny tolerance for rounding: 2.01 is refused, while 2.0000000005 is taken
// and gives exactly 2.0 from an edit of +1.0. The German step name has a no-break space before the
// percent sign.
TEST_F(Strength, RequestOutsideTheRangeIsRefused) {
  lr.language = "de";
  edit(Value{{"Exposure2012", 1.0}}, "heller");
  auto far = editor->set_strength(2.01);
  ASSERT_FALSE(far);
  EXPECT_EQ(far.error().display(), "201 % is outside 0 to 200 %");
  auto twice = editor->set_strength(2.0000000005);
  ASSERT_TRUE(twice) << twice.error().display();
  EXPECT_EQ(lr.settings["Exposure2012"], 2.0);
  EXPECT_EQ(twice->outcome.name, "Parvel: heller \u00B7 200\u00A0%");
  EXPECT_FALSE(twice->state.limited);
}

// The whole photo is compared with the state after the last step, not just the keys the edit
// touched: the edit changed exposure, yet a moved contrast slider is enough to refuse.
TEST_F(Strength, PhotoChangedSinceIsNotOverwritten) {
  exposure_edit();
  lr.settings["Contrast2012"] = 30;  // the photographer moved a slider
  auto r = editor->set_strength(0.5);
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().is<EditorError::Changed>());
  EXPECT_EQ(r.error().as<EditorError::Changed>()->keys, (std::vector<std::string>{"Contrast2012"}));
  EXPECT_TRUE(lr.applied_names.empty());
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
}

TEST_F(Strength, MaskGoneFromThePhoto) {
  Value correction = {{"What", "Correction"}, {"CorrectionID", "M1"}, {"CorrectionName", "Parvel: sky"},
                      {"LocalExposure2012", 0.25}};
  edit(Value{{"MaskGroupBasedCorrections", Value::array({correction})}}, "darker sky");
  auto state = editor->strength_state();
  ASSERT_TRUE(state);
  // Lightroom drops the mask while the slider moves it.
  lr.on_apply = [](Value& store, const Value&) { store["MaskGroupBasedCorrections"] = Value::array(); };
  // This still succeeds, and the journal keeps the photo as read back, without the mask. That is
  // why the next call reports a missing mask and not a photo changed since.
  ASSERT_TRUE(editor->set_strength(0.5));
  lr.on_apply = nullptr;
  lr.applied_names.clear();
  auto r = editor->set_strength(1);
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().is<EditorError::Message>());
  EXPECT_EQ(r.error().display(), "a mask of the edit is no longer on the photo");
  EXPECT_TRUE(lr.applied_names.empty());
}

// A strength is worked out from the photo after the latest step. When that was never saved there
// is nothing to check the photo against, so the slider is refused, even though the edit before it
// is complete.
TEST_F(Strength, LastStepWithoutItsAfterFile) {
  exposure_edit();
  // Lightroom changes the photo but the call times out: the step stays without its after file.
  lr.fail_after_change = tandel_core::bridge::BridgeError::make("TIMEOUT", "slow");
  ASSERT_FALSE(editor->set_strength(0.5));
  ASSERT_EQ(editor->journal.file.steps.size(), 2u);
  ASSERT_FALSE(editor->journal.file.steps.back().after);
  auto r = editor->set_strength(1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(),
            "Parvel's latest edit on this photo has no strength to change: the photo after it was not saved");
}

TEST_F(Strength, UnreadableAfterFileIsAnIoError) {
  exposure_edit();
  ASSERT_TRUE(editor->set_strength(0.5));
  // The journal still names the file, unlike in the test above where none was recorded, so this is
  // a read error and not a refusal.
  std::filesystem::remove(editor->journal.folder / *editor->journal.file.steps.back().after);
  auto r = editor->set_strength(1);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is<EditorError::Io>()) << r.error().display();
}

}  // namespace
