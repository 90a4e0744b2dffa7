// Local adjustments through the editor: names of the mask and its step, the AI
// selections Lightroom did or did not compute, the step taken back when none
// was, and the renders taken again while the change is not drawn yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "editor_fixture.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/masks/plan.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using tandel_core::editor::EditorError;
using tandel_core::masks::Action;
using tandel_core::masks::Component;
using tandel_core::masks::LocalRequest;
using Value = tandel_base::json::Value;

// Runs editor->local() from the request to the final render, with the fake Lightroom acting on
// each apply. part() and create() build the request; local() plans it, takes a before render
// unless the caller gave one, applies the step, looks at which AI selections were computed and
// renders again. The Local fixture steers the two things the outcome depends on: which selections
// get computed, and how far the picture moves. Both act through hooks on lr, so a test must set
// them before it calls local(). Results are read from the returned value, the calls and waits
// recorded, and the undo journal.
Component part(std::string kind, bool subtract = false) {
  Component c;
  c.kind = std::move(kind);
  if (c.kind == "linear" || c.kind == "radial") {
    c.x1 = 0.3;
    c.y1 = 0.2;
    c.x2 = 0.7;
    c.y2 = 0.8;
  }
  c.subtract = subtract;
  return c;
}

// The empty first field goes with Action::Create; a request to adjust names its mask there. One
// slider is set, so a plan is refused here only for its components.
LocalRequest create(std::vector<Component> components) {
  return LocalRequest{"", std::move(components), {{"Exposure", 0.5}}, Action::Create};
}

// Lightroom computing the AI selections named in `computed` on every apply, and
// pictures lifted by `lift` levels (set to `lift_after_apply` by each apply).
struct Local : editor_tests::EditorTest {
  void SetUp() override {
    // The list exists from the start, so tests can take its size or compare the settings before
    // the first mask is made.
    lr.settings["MaskGroupBasedCorrections"] = Value::array();
    EditorTest::SetUp();
    // Runs inside the apply, so the editor meets the new digests and the new lift as soon as the
    // apply has returned. It goes over every mask in the settings, not just the newest, and it
    // adds digests but takes none away.
    lr.on_apply = [this](Value& settings, const Value&) {
      lift = lift_after_apply;
      for (auto& correction : settings["MaskGroupBasedCorrections"]) {
        if (!correction.contains("CorrectionMasks")) continue;
        for (auto& c : correction["CorrectionMasks"]) {
          // A selection counts as computed once it has a MaskDigest. Gradients have another "What"
          // and are passed over even if `computed` held their name.
          if (c.value("What", "") == "Mask/Image" && computed.contains(c.value("MaskName", "")))
            c["MaskDigest"] = "D1";
        }
      }
    };
    lr.paint = [this](tandel_core::RgbImage& image) {
      // Reads `lift` at the time of each render, so changing it between two renders changes the
      // picture. The clamp keeps bright pixels from wrapping: 240 + 30 gives 255.
      for (auto& byte : image.pixels) byte = static_cast<std::uint8_t>(std::clamp(byte + lift, 0.0, 255.0));
    };
  }

  // Needs at least one mask in the list. The reference points into lr.settings, so copy what has
  // to outlast the next apply.
  const Value& new_mask() const { return lr.settings["MaskGroupBasedCorrections"].back(); }
  // Counts waits of exactly 1000 ms, which are those before a repeated render. The clock's list
  // can hold waits of other lengths as well.
  std::size_t waits_of_a_second() const {
    return static_cast<std::size_t>(std::ranges::count(clock->sleeps, 1000ms));
  }

  std::set<std::string> computed;
  // Holds until the next apply overwrites it, so a test that wants a later change sets it from a
  // sleep hook.
  double lift = 0;
  double lift_after_apply = 0;
};

// The name is the trimmed text behind the app's prefix, or a word for "mask" when nothing is left
// after trimming. The step, the history entry, the mask and the journal must all carry the same
// name, while the component's label follows Lightroom's own wording.
TEST_F(Local, StepTextNamesTheMaskAndTheHistoryStep) {
  tandel_testing::TempDir lightroom;
  const tandel_core::glossary::Install install{lightroom / "LR.app" / "Contents" / "Resources", false};
  const auto strings = *install.strings_path(tandel_core::lang::Language::De);
  std::filesystem::create_directories(strings.parent_path());
  // The ^0 is where the number goes, so "Motiv ^0" becomes "Motiv 1". This is the file's one
  // entry; the "Maske" expected below cannot come from it.
  tandel_testing::write_file(strings, "\"$$$/CRaw/Masking/DefaultName/SmartSelect/Subject=Motiv ^0\"\r\n");
  const tandel_core::glossary::Glossary german(install);

  struct Case {
    std::optional<std::string> language;
    std::string text;
    std::string name;
    std::string label;
  };
  const Case cases[] = {
      {std::nullopt, " \t\n", "Parvel: mask", "Subject 1"},
      {std::nullopt, "  Lift the face ", "Parvel: Lift the face", "Subject 1"},
      {"de", "", "Parvel: Maske", "Motiv 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lr.language = c.language;
    editor->glossary = &german;
    lr.applied_names.clear();
    // `computed` is empty, so without the gradient each of these masks would be undone. Masks pile
    // up over the cases, yet the label stays at 1, because components are numbered within their
    // own mask.
    auto r = editor->local(create({part("subject"), part("linear")}), c.text, std::nullopt);
    ASSERT_TRUE(r) << r.error().display();
    EXPECT_EQ(r->applied.name, c.name);
    ASSERT_FALSE(lr.applied_names.empty());
    EXPECT_EQ(lr.applied_names.front(), c.name);
    EXPECT_EQ(new_mask()["CorrectionName"], c.name);
    EXPECT_EQ(new_mask()["CorrectionMasks"][0]["MaskName"], c.label);
    EXPECT_EQ(editor->journal.file.steps.back().name, c.name);
  }
}

TEST_F(Local, NewMaskIsKeptWithWhatWasNotComputed) {
  auto r = editor->local(create({part("subject"), part("linear")}), "Face", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  // An uncomputed selection is reported even though the gradient keeps the mask.
  EXPECT_EQ(r->uncomputed, (std::vector<std::string>{"Subject 1"}));
  EXPECT_FALSE(r->restored);
  EXPECT_TRUE(r->after_render);
  EXPECT_FALSE(r->render_failure);
  EXPECT_EQ(lr.count("develop.updateAI"), 1u);
  ASSERT_EQ(editor->journal.file.steps.size(), 1u);

  // The new mask is the app's own, also for a journal opened afresh.
  const std::string id = new_mask()["CorrectionID"].get<std::string>();
  EXPECT_EQ(editor->journal.file.made_masks, (std::vector<std::string>{id}));
  // Reads the journal from disk, which shows that the id was saved and not just held in memory.
  auto reopened = tandel_core::journal::Journal::open(dir.path(), lr.info.uuid);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->file.made_masks, (std::vector<std::string>{id}));
}

// A new mask is undone when none of the parts that add to it has anything to show. One added
// gradient or one computed added selection is enough to keep it. Subtracted parts have no say and
// are not listed as uncomputed. Numbers follow the position in the mask across kinds, hence
// "Background 2" after "Sky 1".
TEST_F(Local, MaskOfUncomputedAiSelectionsOnlyIsUndone) {
  struct Case {
    std::string name;
    std::vector<Component> components;
    std::set<std::string> computed;
    bool undone;
    std::vector<std::string> uncomputed;
  };
  const Case cases[] = {
      {"sky not computed", {part("sky")}, {}, true, {"Sky 1"}},
      {"sky computed", {part("sky")}, {"Sky 1"}, false, {}},
      {"subject and gradient", {part("subject"), part("linear")}, {}, false, {"Subject 1"}},
      // A subtracted selection neither empties the mask nor keeps it.
      {"sky not computed, subtracted subject computed", {part("sky"), part("subject", true)}, {"Subject 2"}, true,
       {"Sky 1"}},
      {"sky computed, subtracted subject not", {part("sky"), part("subject", true)}, {"Sky 1"}, false, {}},
      {"subtracted gradient", {part("sky"), part("linear", true)}, {}, true, {"Sky 1"}},
      {"two uncomputed selections", {part("sky"), part("background")}, {}, true, {"Sky 1", "Background 2"}},
      {"one of two computed", {part("sky"), part("background")}, {"Background 2"}, false, {"Sky 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    computed = c.computed;
    // Kept masks stay for the following cases, so each case is measured against its own starting
    // point and not against an empty photo.
    const Value settings_before = lr.settings;
    const std::size_t steps_before = editor->journal.file.steps.size();
    auto r = editor->local(create(c.components), "Sky", std::nullopt);
    ASSERT_TRUE(r) << r.error().display();
    EXPECT_EQ(r->uncomputed, c.uncomputed);
    EXPECT_EQ(r->restored.has_value(), c.undone);
    EXPECT_EQ(r->after_render.has_value(), !c.undone);
    if (c.undone) {
      EXPECT_EQ(r->restored->undone, (std::vector<std::string>{"Parvel: Sky"}));
      EXPECT_EQ(lr.applied_names.back(), "Parvel: undo \"Sky\"");
      // Undoing removes the step from the journal again, though Lightroom's history gains an entry
      // for the undo. The returned model must show the settings as they were before the mask.
      EXPECT_EQ(editor->journal.file.steps.size(), steps_before);
      EXPECT_TRUE(tandel_base::json::equal(lr.settings, settings_before)) << lr.settings.dump();
      EXPECT_TRUE(tandel_base::json::equal(r->applied.model.dump, settings_before));
    } else {
      EXPECT_EQ(editor->journal.file.steps.size(), steps_before + 1);
      EXPECT_EQ(lr.settings["MaskGroupBasedCorrections"].size(),
                settings_before["MaskGroupBasedCorrections"].size() + 1);
    }
  }
}

TEST_F(Local, JournalThatCannotKeepTheMaskIdLeavesTheStep) {
  // `keep` copies the fixture's hook before this one replaces it, so digests and lift still work.
  // The folder appears during the apply, so the save of the mask's id afterwards is bound to fail.
  lr.on_apply = [this, keep = lr.on_apply](Value& settings, const Value& sent) {
    keep(settings, sent);
    const auto journal_file = editor->journal.folder / "journal.json";
    std::filesystem::remove(journal_file);
    std::filesystem::create_directory(journal_file);  // no save can replace a folder
  };
  auto r = editor->local(create({part("linear")}), "Sky", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  // Failing to record the id costs a note and no more: the step succeeded in Lightroom and is not
  // taken back for it.
  EXPECT_FALSE(r->restored);
  EXPECT_EQ(lr.settings["MaskGroupBasedCorrections"].size(), 1u);
  const std::string note = "the undo journal could not save a new mask's id: ";
  EXPECT_TRUE(std::ranges::any_of(editor->journal_notes, [&](const std::string& n) { return n.starts_with(note); }))
      << testing::PrintToString(editor->journal_notes);
}

TEST_F(Local, AdjustingTheSlidersOfAnAiMaskNeverUndoesIt) {
  computed = {"Sky 1"};
  auto made = editor->local(create({part("sky")}), "Sky", std::nullopt);
  ASSERT_TRUE(made && !made->restored);
  // The second apply now computes nothing, which would undo a new mask of this kind. An adjustment
  // is exempt, since undoing it could not be justified by an empty new mask.
  computed.clear();
  auto adjusted = editor->local(LocalRequest{"1", {}, {{"Exposure", 1}}, Action::Adjust}, "Sky", std::nullopt);
  ASSERT_TRUE(adjusted) << adjusted.error().display();
  EXPECT_FALSE(adjusted->restored);
  EXPECT_TRUE(adjusted->uncomputed.empty());
  EXPECT_EQ(editor->journal.file.steps.size(), 2u);
  // The adjustment is a second step but makes no second mask.
  EXPECT_EQ(editor->journal.file.made_masks.size(), 1u);
}

TEST_F(Local, RefusedPlanSendsNothing) {
  auto r = editor->local(create({}), "Sky", std::nullopt);
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().is<EditorError::Problems>());
  EXPECT_NE(r.error().display().find("a new mask needs at least one component"), std::string::npos)
      << r.error().display();
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  // The plan is checked before anything else, so even the before render is not taken.
  EXPECT_EQ(lr.count("render"), 0u);
  EXPECT_TRUE(editor->journal.file.steps.empty());
  EXPECT_TRUE(editor->journal.file.made_masks.empty());
}

TEST_F(Local, FailedCommitIsTheResult) {
  lr.fail("develop.apply", BridgeError::make("INTERNAL", "boom"));
  auto r = editor->local(create({part("linear")}), "Sky", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is<EditorError::Bridge>());
  EXPECT_TRUE(editor->journal.file.steps.empty());
  EXPECT_TRUE(editor->journal.file.made_masks.empty());
}

// Two renders are the one before and the one after. Six add four repeats, each after a wait of one
// second, and then the last picture stands as it is. With an AI selection in the mask, a small
// shift of the whole picture does not count as the change being drawn; without one it does.
TEST_F(Local, AfterRenderIsTakenAgainWhileNothingVisibleChanged) {
  struct Case {
    std::string name;
    std::vector<Component> components;
    double lift;  // levels every pixel moves after the apply
    std::size_t renders;
    std::size_t waits;
  };
  const Case cases[] = {
      // An AI selection may not be drawn yet: only the changed share counts.
      {"ai, faint overall change", {part("subject")}, 2, 6, 4},
      {"ai, no change", {part("subject")}, 0, 6, 4},
      {"ai, visible change", {part("subject")}, 30, 2, 0},
      {"no ai, faint overall change", {part("linear")}, 2, 2, 0},
      {"no ai, no change", {part("linear")}, 0, 6, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    computed = {"Subject 1"};
    // Undoes the previous case's lift, so the before render is unlifted and the difference is this
    // case's alone.
    lift = 0;
    lift_after_apply = c.lift;
    lr.calls.clear();
    clock->sleeps.clear();
    auto r = editor->local(create(c.components), "Face", std::nullopt);
    ASSERT_TRUE(r) << r.error().display();
    EXPECT_EQ(lr.count("render"), c.renders);
    EXPECT_EQ(waits_of_a_second(), c.waits);
    ASSERT_TRUE(r->change_map);
    ASSERT_TRUE(r->after_render);
    // Two levels are too few for a pixel to count as changed, so the share stays near zero while
    // the mean difference is about 2. This is the case where the two measures disagree.
    if (c.lift == 2) {
      EXPECT_LT(r->change_map->share, 0.002);
      EXPECT_GE(r->change_map->difference, 1.5);
    }
  }
}

TEST_F(Local, ReRenderThatShowsTheChangeEndsTheWait) {
  computed = {"Subject 1"};
  clock->on_sleep = [this] {
    // The hook runs after the wait was recorded, so the count already includes it. The lift comes
    // during the second wait: before, after, an unchanged repeat and a changed one make four
    // renders.
    if (clock->sleeps.back() == 1000ms && waits_of_a_second() == 2) lift = 30;
  };
  auto r = editor->local(create({part("subject")}), "Face", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.count("render"), 4u);
  EXPECT_EQ(waits_of_a_second(), 2u);
  ASSERT_TRUE(r->change_map);
  EXPECT_GT(r->change_map->share, 0.5);
  // The after render is the one that showed it.
  ASSERT_TRUE(r->after_render);
  // `lift` is still 30, so a picture made now matches the last repeat and not the first after
  // render.
  EXPECT_EQ(r->after_render->first.jpeg, lr.make_render(editor->render_side, {3, 2}, false).jpeg);
}

TEST_F(Local, FailingReRenderKeepsThePreviousOne) {
  computed = {"Subject 1"};
  clock->on_sleep = [this] {
    // Each wait queues one failure, so all four repeats fail. The editor keeps trying to the end
    // and holds on to the first after render, which is why no render failure is reported.
    if (clock->sleeps.back() == 1000ms) lr.fail("render", BridgeError::make("INTERNAL", "busy"));
  };
  auto r = editor->local(create({part("subject")}), "Face", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.count("render"), 6u);
  EXPECT_EQ(waits_of_a_second(), 4u);
  EXPECT_TRUE(r->change_map);
  EXPECT_TRUE(r->after_render);
  EXPECT_FALSE(r->render_failure);
}

TEST_F(Local, WithoutABeforeRenderNothingIsCompared) {
  // The single failure is used up by the before render, and the after render succeeds. With
  // nothing to compare, the unchanged picture leads to no waits.
  lr.fail("render", BridgeError::make("INTERNAL", "no render"));
  auto r = editor->local(create({part("linear")}), "Sky", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.count("render"), 2u);
  EXPECT_EQ(waits_of_a_second(), 0u);
  EXPECT_FALSE(r->change_map);
  EXPECT_TRUE(r->after_render);
}

TEST_F(Local, CallersBeforeRenderIsUsed) {
  // Taken while `lift` is 0. The editor then needs just the after render, one instead of two.
  auto before = lr.make_render(editor->render_side, {3, 2}, false);
  lift_after_apply = 30;
  auto r = editor->local(create({part("linear")}), "Sky", std::move(before));
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.count("render"), 1u);
  ASSERT_TRUE(r->change_map);
  EXPECT_GT(r->change_map->share, 0.5);
}

TEST_F(Local, FailedAfterRenderIsReportedAndTheStepStands) {
  lr.on_apply = [this, keep = lr.on_apply](Value& settings, const Value& sent) {
    keep(settings, sent);
    // Queued during the apply, when the before render has already been taken, so the failure hits
    // the after render.
    lr.fail("render", BridgeError::make("INTERNAL", "render failed"));
  };
  auto r = editor->local(create({part("sky")}), "Sky", std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
  ASSERT_TRUE(r->render_failure);
  EXPECT_NE(r->render_failure->find("render failed"), std::string::npos) << *r->render_failure;
  EXPECT_FALSE(r->after_render);
  EXPECT_FALSE(r->change_map);
  EXPECT_EQ(waits_of_a_second(), 0u);
  // The sky was not computed either, so the step is still taken back.
  EXPECT_TRUE(r->restored);
  EXPECT_EQ(r->uncomputed, (std::vector<std::string>{"Sky 1"}));
}

}  // namespace
