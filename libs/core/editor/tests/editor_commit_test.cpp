// Committing a step: the journal before Lightroom, the render before, the
// clean-ups of failed applies, and the waits for Upright and settling.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using tandel_core::edit::ValidEdit;
using tandel_core::editor::Editor;
using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;

struct Commit : editor_tests::EditorTest {
  // The change list is a fixed text whatever the settings are, so tests that use this helper must
  // check settings and step names, not the described changes.
  static ValidEdit edit_of(Value settings) {
    ValidEdit e;
    e.settings = std::move(settings);
    e.changes = {{"Exposure", "0.00", "+0.50"}};
    return e;
  }
  static Value exposure(double v) {
    Value s = Value::object();
    s["Exposure2012"] = v;
    return s;
  }
  // The model is read first and the recorded calls and sleeps are cleared after it, so what a test
  // counts afterwards comes from the commit alone. EXPECT is used because ASSERT would need a
  // function returning void. Passing a mask makes the commit include the AI selection update.
  auto step(Value settings, std::optional<std::string_view> mask = std::nullopt) {
    auto before = editor->model();
    EXPECT_TRUE(before);
    lr.calls.clear();
    clock->sleeps.clear();
    return editor->commit(*before, edit_of(std::move(settings)), "Brighter", mask);
  }
  std::filesystem::path folder() const { return editor->journal.folder; }
};

TEST_F(Commit, JournalFirstThenApplyWithRenderBeforeOnlyForTheFirstStep) {
  auto first = step(exposure(0.5));
  ASSERT_TRUE(first) << first.error().display();
  EXPECT_EQ(first->name, "Parvel: Brighter");
  // The order matters: the render must be taken while the photo still looks as it did before, and
  // the read after the apply supplies the state that the outcome's model reports.
  EXPECT_EQ(lr.calls, (std::vector<std::string>{"preview", "develop.apply", "develop.get"}));
  EXPECT_TRUE(std::filesystem::exists(folder() / "0001-before.json"));
  EXPECT_TRUE(std::filesystem::exists(folder() / "0001-before.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder() / "0001-after.json"));
  EXPECT_EQ(first->model.number("Exposure2012"), 0.5);

  ASSERT_TRUE(step(exposure(0.7)));
  // A plain slider change on a photo that already has a step takes no new render, so step 2 has no
  // 0002-before.jpg.
  EXPECT_EQ(lr.count("preview"), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder() / "0002-before.jpg"));
  // Analysis keys take a render before again.
  Value lens = Value::object();
  lens["LensProfileEnable"] = 1;
  ASSERT_TRUE(step(lens));
  EXPECT_EQ(lr.count("preview"), 1u);
}

TEST_F(Commit, JournalThatCannotBeWrittenSendsNothing) {
  editor->journal.folder = "/proc/no-such-folder/photo";  // nothing can be made there
  auto r = step(exposure(0.5));
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().is<EditorError::UndoNotSaved>());
  EXPECT_TRUE(r.error().display().starts_with("the undo for this edit could not be saved, so it was not made: "));
  // Not even the preview was requested, so the journal is tried before the first call to
  // Lightroom, and a failed write leaves the photo alone.
  EXPECT_TRUE(lr.calls.empty());
}

TEST_F(Commit, AiApplyThatChangesNothingIsForgottenAndNumbersMoveOn) {
  // With this feature the AI update travels inside the apply. The fake then accepts the call but
  // leaves its settings as they were, which the editor must turn into NOT_APPLIED by itself.
  lr.feature_set.names = {"develop.apply.updateAI"};
  lr.apply_changes = false;
  auto r = step(exposure(0.5), "MASK-1");
  ASSERT_FALSE(r);
  const auto* b = r.error().as<EditorError::Bridge>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->error.code, "NOT_APPLIED");
  EXPECT_EQ(r.error().display(), "bridge: NOT_APPLIED: Lightroom left the photo unchanged (it may have said why in a dialog)");
  EXPECT_TRUE(editor->journal.file.steps.empty());
  // Number 1 is spent even though its step and files are removed: the next step will be 0002, so a
  // number is not handed out twice.
  EXPECT_EQ(editor->journal.file.next, 2u);
  EXPECT_FALSE(std::filesystem::exists(folder() / "0001-before.json"));
}

TEST_F(Commit, AiSelectionInTheApplyOrInASeparateUpdate) {
  // Without the feature the update is a second call after the apply, and the settings are read
  // again after it because the update may change them.
  auto separate = step(exposure(0.5), "M1");
  ASSERT_TRUE(separate) << separate.error().display();
  EXPECT_EQ(lr.calls,
            (std::vector<std::string>{"preview", "develop.apply", "develop.get", "develop.updateAI", "develop.get"}));
  ASSERT_TRUE(separate->ai);
  EXPECT_FALSE(separate->ai->one_step);
  EXPECT_EQ(separate->ai->took, 800ms);

  lr.feature_set.names = {"develop.apply.updateAI"};
  lr.ai_updated = true;
  // Now a single call does both, with one read after it. No preview appears in the list because
  // this is the second step on the photo.
  auto one = step(exposure(0.6), "M1");
  ASSERT_TRUE(one) << one.error().display();
  EXPECT_EQ(lr.calls, (std::vector<std::string>{"develop.apply.ai", "develop.get"}));
  EXPECT_TRUE(one->ai->one_step);

  // The original went missing during the update: the step is taken back at once.
  lr.feature_set.names.clear();
  lr.fail("develop.updateAI", BridgeError::make("ORIGINAL_MISSING", "gone"));
  auto lost = step(exposure(0.9), "M1");
  ASSERT_FALSE(lost);
  EXPECT_EQ(lost.error().display(), "bridge: ORIGINAL_MISSING: gone");
  EXPECT_EQ(editor->journal.file.steps.size(), 2u);
  EXPECT_EQ(lr.settings["Exposure2012"], 0.6);
}

TEST_F(Commit, TimeOutKeepsTheStepOnlyWhenLightroomChangedThePhoto) {
  // An error made without a code is displayed as its message alone after "bridge: ", unlike the
  // coded errors in the other tests.
  BridgeError timeout = BridgeError::make(std::nullopt, "develop.apply: no answer in time");
  // The fake changes the photo and then reports the time-out. The settings can still be read, so
  // the editor sees that 0.5 arrived and keeps the step, although the caller gets the error.
  lr.fail_after_change = timeout;
  auto changed = step(exposure(0.5));
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error().display(), "bridge: develop.apply: no answer in time");
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);

  // This time the photo stays at 0.5 when 0.9 is sent. The read shows no change, so the new step
  // is dropped and the count stays at the one from before.
  lr.apply_changes = false;
  lr.fail_after_change = timeout;
  ASSERT_FALSE(step(exposure(0.9)));
  EXPECT_EQ(editor->journal.file.steps.size(), 1u) << "the unchanged photo's step is removed";
}

// An apply that got no answer, and no settings to tell whether Lightroom took
// it: the step stays. Its undo restores what Lightroom did take, and sends
// nothing when Lightroom took nothing, then reaches the step before.
TEST_F(Commit, ApplyWithNoAnswerKeepsItsStepForAnUndo) {
  using tandel_core::bridge::BridgeErrorKind;
  auto error_of = [](BridgeErrorKind kind, std::string message) {
    BridgeError e = BridgeError::make(std::nullopt, std::move(message));
    e.kind = kind;
    return e;
  };
  // With this second failure the editor cannot compare the photo before and after, which is what
  // the time-out test above relies on.
  BridgeError unread = error_of(BridgeErrorKind::TimedOut, "develop.get: no answer in time");
  struct Case {
    std::string name;
    BridgeError error;
    bool taken;  // Lightroom applied the step before the call failed
    bool earlier_step;
  };
  const Case cases[] = {
      {"timed out after Lightroom took it", error_of(BridgeErrorKind::TimedOut, "develop.apply: no answer in time"),
       true, false},
      {"timed out after Lightroom took it, after a step", error_of(BridgeErrorKind::TimedOut, "develop.apply: x"),
       true, true},
      {"timed out, never taken", error_of(BridgeErrorKind::TimedOut, "develop.apply: no answer in time"), false,
       false},
      {"plug-in gone, never taken, after a step", error_of(BridgeErrorKind::Closed, "the plug-in closed it"), false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one editor and one fake, so each must end with an empty journal. The undos
    // at the end of a round take care of that: with an earlier step the count goes 1, 2, 1, 0.
    ASSERT_TRUE(editor->journal.file.steps.empty());
    lr.settings["Exposure2012"] = 0.0;
    if (c.earlier_step) ASSERT_TRUE(step(exposure(0.5)));
    const double earlier = c.earlier_step ? 0.5 : 0.0;
    const auto steps_before = editor->journal.file.steps.size();
    // The model is read before the failure of develop.get is set up; otherwise this read would
    // meet that failure. For the same reason the commit is called directly below, since step()
    // reads the model itself.
    const auto before = fresh_model();
    if (c.taken) lr.fail_after_change = c.error;
    else lr.fail("develop.apply", c.error);
    lr.fail("develop.get", unread);  // the read that would tell fails too
    auto r = editor->commit(before, edit_of(exposure(0.9)), "Much brighter", std::nullopt);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().display(), "bridge: " + c.error.message);
    ASSERT_EQ(editor->journal.file.steps.size(), steps_before + 1) << "the step stays";
    const auto& kept = editor->journal.file.steps.back();
    // The state after is unknown because its read failed, so it stays empty. The file with the
    // state before must exist, as the undo depends on it.
    EXPECT_FALSE(kept.after);
    EXPECT_TRUE(std::filesystem::exists(folder() / kept.before));
    EXPECT_EQ(lr.settings["Exposure2012"], c.taken ? 0.9 : earlier);

    // The photographer's Undo.
    lr.calls.clear();
    lr.applied_names.clear();
    // The undo has to judge by the photo as it is now. In the second row it goes from 0.9 back to
    // 0.5 with one apply; in the fourth the photo is still at 0.5, so the step is dropped without
    // an apply.
    auto undone = editor->undo(1, false);
    ASSERT_TRUE(undone) << undone.error().display();
    EXPECT_EQ(undone->undone, std::vector<std::string>{"Parvel: Much brighter"});
    EXPECT_EQ(lr.settings["Exposure2012"], earlier);
    EXPECT_EQ(editor->journal.file.steps.size(), steps_before);
    if (c.taken) {
      EXPECT_EQ(lr.applied_names, std::vector<std::string>{"Parvel: undo \"Much brighter\""});
      EXPECT_EQ(undone->applies, 1u);
    } else {
      EXPECT_EQ(lr.count("develop.apply"), 0u) << "nothing is written into Lightroom's History";
      EXPECT_EQ(undone->applies, 0u);
      EXPECT_TRUE(undone->differing.empty());
    }

    // The next Undo reaches the step before, or finds none.
    lr.applied_names.clear();
    // Had the unanswered step stayed on top after an undo that sent nothing, this one would meet
    // it again instead of "Brighter".
    auto next = editor->undo(1, false);
    if (c.earlier_step) {
      ASSERT_TRUE(next) << next.error().display();
      EXPECT_EQ(lr.applied_names, std::vector<std::string>{"Parvel: undo \"Brighter\""});
      EXPECT_EQ(lr.settings["Exposure2012"], 0.0);
    } else {
      ASSERT_FALSE(next);
      EXPECT_TRUE(next.error().is<EditorError::NothingToUndo>());
    }
  }
}

TEST_F(Commit, PhotoMismatchOnApplyForgetsTheStepUnlessRetried) {
  lr.fail("develop.apply", BridgeError::make("PHOTO_MISMATCH", "x"));
  // PHOTO_MISMATCH means the apply was refused, so there is nothing to undo: the step is removed
  // and the error is turned into OtherCatalog.
  auto r = step(exposure(0.5));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is<EditorError::OtherCatalog>());
  EXPECT_TRUE(editor->journal.file.steps.empty());
  lr.calls.clear();
  // The model is built from the fake's settings, so no read reaches the bridge. No failure is set
  // up this time either, so the refusal comes from what the editor remembers of the first one.
  auto again = editor->commit(*tandel_core::photo::PhotoModel::from_dump_as(lr.settings, "RAW"),
                              edit_of(exposure(0.5)), "x", std::nullopt);
  EXPECT_TRUE(again.error().is<EditorError::OtherCatalog>());
  EXPECT_TRUE(lr.calls.empty());
  EXPECT_TRUE(editor->journal.file.steps.empty()) << "nothing journaled once the photo is known gone";
}

TEST_F(Commit, UprightWaitsForItsTransform) {
  Value upright = Value::object();
  upright["PerspectiveUpright"] = 2;
  int sleeps = 0;
  // This stands in for Lightroom computing the transform in the background: the key for mode 2
  // appears during the third sleep, and the commit has to poll until it sees it.
  clock->on_sleep = [&] {
    if (++sleeps == 3) lr.settings["UprightTransform_2"] = "0,0,0,0,0";
  };
  ASSERT_TRUE(step(upright));
  // Three 200 ms waits for the transform, then the settle wait: two unchanged reads and 1.5 s.
  ASSERT_GE(clock->sleeps.size(), 3u);
  EXPECT_EQ(clock->sleeps[0], 200ms);
  EXPECT_TRUE(editor->journal.file.steps.back().after);

  // Never computed: gives up after about 6 s, plus at most about 4 s of settling.
  clock->on_sleep = nullptr;
  // The transform stored for mode 2 is still there but does not satisfy a request for mode 3, so
  // this wait runs to its limit.
  upright["PerspectiveUpright"] = 3;
  auto start = clock->elapsed();
  ASSERT_TRUE(step(upright));
  auto waited = clock->elapsed() - start;
  EXPECT_GE(waited, 6000ms);
  // The upper bound is 6 s plus 4 s, with two more 200 ms waits of slack. The difference of
  // elapsed times is used because the fake clock runs on across steps.
  EXPECT_LE(waited, 10400ms);

  Value off = Value::object();
  off["PerspectiveUpright"] = 0;
  // Mode 0 has no transform to wait for. Eight waits make 1.6 s, the first multiple of 200 ms past
  // the 1.5 s minimum, since seven make 1.4 s.
  ASSERT_TRUE(step(off));
  EXPECT_EQ(clock->sleeps.size(), 8u) << "settling only: 1.6 s of 200 ms waits";
}

TEST_F(Commit, SettleWaitEndsAfterTwoQuietReadsOrFourSeconds) {
  Value look = Value::object();
  look["Look"] = Value::object();
  look["Look"]["Name"] = "Adobe Color";
  ASSERT_TRUE(step(look));
  EXPECT_EQ(clock->sleeps, std::vector<std::chrono::milliseconds>(8, 200ms)) << "no earlier than 1.5 s";

  int n = 0;
  // Texture gets a new value during each wait, so no two reads agree and the limit has to end the
  // loop: 20 waits of 200 ms are exactly 4 s.
  clock->on_sleep = [&] { lr.settings["Texture"] = ++n; };  // Lightroom never settles
  ASSERT_TRUE(step(look));
  EXPECT_EQ(clock->sleeps.size(), 20u) << "stops once 4 whole seconds have passed";

  // Crop keys settle only with the crop following the geometry.
  clock->on_sleep = nullptr;
  Value angle = Value::object();
  angle["CropAngle"] = 1.5;
  // An angle alone is sent without any settling. The second commit sends the same angle with
  // CropConstrainToWarp on in the photo, and that setting alone makes the difference.
  ASSERT_TRUE(step(angle));
  EXPECT_TRUE(clock->sleeps.empty());
  lr.settings["CropConstrainToWarp"] = 1;
  ASSERT_TRUE(step(angle));
  EXPECT_FALSE(clock->sleeps.empty());
}

// Compares the Look that was sent with the one read back and names the profile whose table is
// missing. Presence counts, not content: "T" coming back as "x" is no loss. A Look sent with empty
// Parameters promises no table, so nothing is lost even when the Look is gone, while one sent
// without Parameters is reported if no table is found afterwards.
TEST(EditorFree, LostTable) {
  using tandel_core::editor::lost_table;
  auto parse = [](std::string_view t) { return *tandel_base::json::parse(t); };
  struct Case {
    const char* sent;
    const char* after;
    // The name goes into the message for the user, so a Look that was sent without a Name gives
    // "?"; nullopt means nothing was lost.
    std::optional<std::string> lost;
  };
  const Case cases[] = {
      {R"({"Exposure2012":1})", R"({})", std::nullopt},
      {R"({"Look":{"Name":"P","UUID":"U","Parameters":{"LookTable":"T"}}})",
       R"({"Look":{"Name":"P","UUID":"U","Parameters":{}}})", "P"},
      {R"({"Look":{"Name":"P","UUID":"U","Parameters":{"LookTable":"T","RGBTable":"R"}}})",
       R"({"Look":{"Name":"P","UUID":"U","Parameters":{"LookTable":"x","RGBTable":"y"}}})", std::nullopt},
      {R"({"Look":{"Name":"P"}})", R"({"Look":{"Name":"P","UUID":"U"}})", "P"},
      {R"({"Look":{"UUID":"U"}})", R"({"Look":{"UUID":"V"}})", "?"},
      {R"({"Look":{"Name":"P","Parameters":{}}})", R"({})", std::nullopt},
      {R"({"Look":{"Name":"P","Parameters":{"RGBTable":"R"}}})", R"({})", "P"},
  };
  for (const auto& c : cases) EXPECT_EQ(lost_table(parse(c.sent), parse(c.after)), c.lost) << c.sent << " / " << c.after;
}

}  // namespace
