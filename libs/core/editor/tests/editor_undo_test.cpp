// Undoing the agent's steps: the changed-since check, the History-step names,
// the restore read back, a photo already as before the steps, step files that
// cannot be read, and a journal that cannot be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.hpp"

namespace {

using tandel_core::editor::Editor;
using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;

struct Undo : editor_tests::EditorTest {
  void step(std::string_view key, Value value, std::string_view text) {
    auto before = editor->model();
    ASSERT_TRUE(before);
    tandel_core::edit::ValidEdit e;
    e.settings = Value::object();
    e.settings[std::string(key)] = std::move(value);
    auto r = editor->commit(*before, e, text, std::nullopt);
    ASSERT_TRUE(r) << r.error().display();
  }
};

TEST_F(Undo, NothingToUndo) {
  auto r = editor->undo(std::nullopt, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "Parvel has made no edits to this photo");
}

TEST_F(Undo, MoreStepsThanJournaledRevertsAll) {
  step("Exposure2012", 0.5, "Brighter");
  step("Contrast2012", 20, "More contrast");
  lr.applied_names.clear();
  auto r = editor->undo(3, false);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(r->undone, (std::vector<std::string>{"Parvel: More contrast", "Parvel: Brighter"}));
  EXPECT_EQ(lr.applied_names, (std::vector<std::string>{"Parvel: revert"}));
  EXPECT_EQ(lr.settings["Exposure2012"], 0.0);
  EXPECT_EQ(lr.settings["Contrast2012"], 0);
  EXPECT_TRUE(r->differing.empty());
  EXPECT_TRUE(editor->journal.file.steps.empty());
  EXPECT_FALSE(std::filesystem::exists(editor->journal.folder / "0001-before.json"));
}

TEST_F(Undo, OneStepIsNamedAfterIt) {
  step("Exposure2012", 0.5, "Brighter");
  step("Contrast2012", 20, "More contrast");
  lr.applied_names.clear();
  auto r = editor->undo(1, false);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.applied_names, (std::vector<std::string>{"Parvel: undo \"More contrast\""}));
  EXPECT_EQ(lr.settings["Exposure2012"], 0.5);
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
}

TEST_F(Undo, ChangedSinceIsRefusedUnlessDiscarding) {
  step("Exposure2012", 0.5, "Brighter");
  lr.settings["Exposure2012"] = 1.25;  // the photographer moved the slider
  lr.applied_names.clear();
  auto refused = editor->undo(1, false);
  ASSERT_FALSE(refused);
  ASSERT_TRUE(refused.error().is<EditorError::Changed>());
  EXPECT_EQ(refused.error().as<EditorError::Changed>()->keys, (std::vector<std::string>{"Exposure2012"}));
  EXPECT_TRUE(lr.applied_names.empty());
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);

  auto discarded = editor->undo(1, true);
  ASSERT_TRUE(discarded) << discarded.error().display();
  EXPECT_EQ(lr.settings["Exposure2012"], 0.0);
  EXPECT_TRUE(editor->journal.file.steps.empty());
}

TEST_F(Undo, FailedApplyKeepsTheSteps) {
  step("Exposure2012", 0.5, "Brighter");
  lr.fail("develop.apply", tandel_core::bridge::BridgeError::make("INTERNAL", "boom"));
  auto r = editor->undo(std::nullopt, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "bridge: INTERNAL: boom");
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
}

TEST_F(Undo, JournalThatCannotBeSavedStillUndoes) {
  step("Exposure2012", 0.5, "Brighter");
  const auto folder = editor->journal.folder;
  std::filesystem::remove(folder / "journal.json");
  std::filesystem::create_directory(folder / "journal.json");  // the save cannot replace a folder
  auto r = editor->undo(1, false);
  ASSERT_TRUE(r) << r.error().display();
  ASSERT_EQ(editor->journal_notes.size(), 1u);
  EXPECT_TRUE(editor->journal_notes[0].starts_with("the undo journal could not save the undone steps: "));
}

// With the photo already as it was before the undone steps, undo only takes
// them out of the journal: a restore would add a History step that changes
// nothing. A photo taken back by hand is not refused as changed since.
TEST_F(Undo, PhotoAlreadyAsBeforeGetsNoRestore) {
  struct Case {
    const char* name;
    std::optional<std::size_t> count;
    double second;                // the second step's exposure; 0 takes the first one back
    std::optional<double> by_hand;  // the photographer's exposure after the steps
    std::vector<std::string> undone;
  };
  const Case cases[] = {
      {"steps that cancel out", std::nullopt, 0.0, std::nullopt, {"Parvel: Back", "Parvel: Brighter"}},
      {"the last step taken back by hand", 1, 0.8, 0.5, {"Parvel: Back"}},
      {"every step taken back by hand", std::nullopt, 0.8, 0.0, {"Parvel: Back", "Parvel: Brighter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    step("Exposure2012", 0.5, "Brighter");
    step("Exposure2012", c.second, "Back");
    if (c.by_hand) lr.settings["Exposure2012"] = *c.by_hand;
    lr.calls.clear();
    auto r = editor->undo(c.count, false);
    ASSERT_TRUE(r) << r.error().display();
    EXPECT_EQ(r->undone, c.undone);
    EXPECT_EQ(r->applies, 0u);
    EXPECT_TRUE(r->differing.empty());
    EXPECT_TRUE(r->notes.empty());
    EXPECT_EQ(lr.calls, std::vector<std::string>{"develop.get"}) << "one read, nothing sent";
    EXPECT_EQ(editor->journal.file.steps.size(), 2 - c.undone.size());
    if (!editor->journal.file.steps.empty()) ASSERT_TRUE(editor->undo(std::nullopt, true));
    lr.settings["Exposure2012"] = 0.0;
  }
}

// A step file that cannot be read or parsed fails the undo with its path
// named, before anything is sent.
TEST_F(Undo, UnreadableStepFileIsNamed) {
  struct Case {
    const char* name;
    bool after;              // the last step's after file, else the first step's before file
    std::optional<int> cut;  // bytes kept; none removes the file
    std::string_view error;  // the reader's text after the path
  };
  const Case cases[] = {
      {"before file missing", false, std::nullopt, "No such file or directory (os error 2)"},
      {"before file cut short", false, 19, "EOF while parsing a value at line 2"},
      {"after file missing", true, std::nullopt, "No such file or directory (os error 2)"},
      {"after file cut short", true, 1, "EOF while parsing an object at line 1 column 2"},
  };
  const Value start = lr.settings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lr.settings = start;
    step("Exposure2012", 0.5, "Brighter");
    step("Contrast2012", 20, "More contrast");
    const auto& steps = editor->journal.file.steps;
    const auto path = editor->journal.folder / (c.after ? *steps.back().after : steps.front().before);
    if (c.cut) {
      std::filesystem::resize_file(path, static_cast<std::uintmax_t>(*c.cut));
    } else {
      std::filesystem::remove(path);
    }
    lr.calls.clear();
    auto r = editor->undo(std::nullopt, false);
    ASSERT_FALSE(r);
    ASSERT_TRUE(r.error().is<EditorError::Io>());
    const std::string text = r.error().display();
    EXPECT_TRUE(text.starts_with(path.string() + ": " + std::string(c.error))) << text;
    EXPECT_EQ(lr.count("develop.apply"), 0u);
    EXPECT_EQ(editor->journal.file.steps.size(), 2u);
    editor->journal.file.steps.clear();  // this fixture's steps cannot be undone
  }
}

TEST_F(Undo, RecomputedUprightIsKeptOnlyWhenThePictureMatches) {
  lr.settings["PerspectiveUpright"] = 3;
  step("Exposure2012", 0.5, "Brighter");  // the first step keeps a render before it
  ASSERT_TRUE(editor->journal.file.steps.front().render);
  // Lightroom computes the transform again after the restore.
  lr.on_apply = [](Value& store, const Value&) { store["UprightTransform_3"] = "b"; };
  auto kept = editor->undo(1, false);
  ASSERT_TRUE(kept) << kept.error().display();
  EXPECT_EQ(kept->kept, (std::vector<std::string>{"UprightTransform_3"}));
  EXPECT_TRUE(kept->differing.empty());
  EXPECT_EQ(kept->kept_note(), (tandel_core::editor::AnalysisKept{true, false}));

  lr.on_apply = nullptr;
  lr.settings.erase("UprightTransform_3");
  step("Exposure2012", 0.5, "Brighter");
  lr.on_apply = [](Value& store, const Value&) { store["UprightTransform_3"] = "b"; };
  lr.preview_shape = std::pair{5, 4};  // the photo no longer looks as it did
  auto moved = editor->undo(1, false);
  ASSERT_TRUE(moved) << moved.error().display();
  EXPECT_TRUE(moved->kept.empty());
  EXPECT_EQ(moved->differing, (std::vector<std::string>{"UprightTransform_3"}));
  EXPECT_FALSE(moved->kept_note());
}

TEST(RestoreOutcome, KeptNote) {
  tandel_core::editor::RestoreOutcome r;
  EXPECT_FALSE(r.kept_note());
  r.kept = {"UprightTransform_3"};
  EXPECT_EQ(r.kept_note(), (tandel_core::editor::AnalysisKept{true, false}));
  r.kept = {"LensProfileDistortionScale", "Upright"};
  EXPECT_EQ(r.kept_note(), (tandel_core::editor::AnalysisKept{true, true}));
}

}  // namespace
