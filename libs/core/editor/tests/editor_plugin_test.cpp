// The editor end to end over loopback against the stand-in plug-in: pin, edit,
// see the journal's files, undo, and read the settings back as they were; an
// apply that times out, kept for its undo; and the whole edit road (an edit, a
// crop, a mask, the strength of the latest edit, two undos) with the undo
// journal and Lightroom agreeing at every step.
#include <filesystem>

#include "bridge/bridge_fixture.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/masks/plan.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_testing/fake_bridge.hpp"

namespace bridge_tests {
namespace {

using tandel_base::json::Value;
using tandel_core::editor::Editor;

class EditorOverPlugin : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    shared.emplace(make());
    auto pinned = Editor::pin_current(*shared, data.path(), std::make_unique<tandel_testing::FakeClock>());
    ASSERT_TRUE(pinned) << pinned.error().display();
    editor.emplace(std::move(*pinned));
    editor->render_side = 256;
  }

  // Lightroom's settings now.
  Value lightroom() { return plugin.photo(1)->settings; }

  // The journal's newest step ends where Lightroom is now.
  void expect_journal_matches_lightroom(std::size_t steps) {
    ASSERT_EQ(editor->journal.file.steps.size(), steps);
    const auto& last = editor->journal.file.steps.back();
    ASSERT_TRUE(last.after.has_value());
    auto after = editor->journal.load_dump(*last.after);
    ASSERT_TRUE(after) << after.error().display();
    expect_lightroom_is(*after);
  }

  void expect_lightroom_is(const Value& expected) {
    EXPECT_TRUE(tandel_core::revert::changed_keys(expected, lightroom()).empty())
        << "expected " << tandel_base::json::dump(expected) << "\nLightroom " << tandel_base::json::dump(lightroom());
  }

  tandel_testing::TempDir data;
  std::optional<bridge::Shared> shared;
  std::optional<Editor> editor;
};

TEST_F(EditorOverPlugin, EditThenUndo) {
  Editor& editor = *this->editor;
  const auto before = plugin.photo(1)->settings;

  auto read = editor.read();
  ASSERT_TRUE(read) << read.error().display();

  tandel_core::edit::EditRequest request;
  request.adjustments = {{"Exposure", 0.5}};
  auto applied = editor.apply(request, "Brighter");
  ASSERT_TRUE(applied) << applied.error().display();
  EXPECT_EQ(plugin.photo(1)->settings["Exposure2012"], 0.5);
  EXPECT_EQ(plugin.photo(1)->history.back(), "Parvel: Brighter");

  const auto folder = editor.journal.folder;
  EXPECT_TRUE(std::filesystem::exists(folder / "0001-before.json"));
  EXPECT_TRUE(std::filesystem::exists(folder / "0001-after.json"));
  auto after = editor.journal.load_dump("0001-after.json");
  ASSERT_TRUE(after);
  EXPECT_EQ((*after)["Exposure2012"], 0.5);

  auto undone = editor.undo(1, false);
  ASSERT_TRUE(undone) << undone.error().display();
  EXPECT_EQ(undone->undone, (std::vector<std::string>{"Parvel: Brighter"}));
  EXPECT_TRUE(undone->differing.empty());
  auto back = editor.model();
  ASSERT_TRUE(back);
  EXPECT_TRUE(tandel_core::revert::changed_keys(before, back->dump).empty()) << tandel_base::json::dump(back->dump);
  EXPECT_EQ(back->dump["Exposure2012"], 0.0);
  EXPECT_TRUE(editor.journal.file.steps.empty());
}

// Over the live bridge: an apply that gets no answer in time, and a plug-in
// that then drops the read that would tell. The step stays; its undo restores
// what Lightroom took and sends nothing when Lightroom took nothing.
TEST_F(EditorOverPlugin, ApplyTimingOutKeepsItsStep) {
  bridge::Timings quick = short_timings();
  quick.apply = 300ms;
  editor.reset();
  shared.emplace(make(quick));
  auto pinned = Editor::pin_current(*shared, data.path(), std::make_unique<tandel_testing::FakeClock>());
  ASSERT_TRUE(pinned) << pinned.error().display();
  Editor& editor = *pinned;

  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "Lightroom took the step" : "Lightroom never took it");
    const Value before = lightroom();
    const auto history = plugin.photo(1)->history.size();
    plugin.next("develop.apply", [taken](peer::Peer& p, const peer::Call& call) {
      if (taken) p.standard(call);  // applied, but the answer comes too late
      // The read that would tell is dropped too, and so is the bridge's retry of it.
      for (int i = 0; i < 2; ++i)
        p.next("develop.get", [](peer::Peer&, const peer::Call&) { return peer::Script{peer::close()}; });
      return peer::Script{peer::sleep(600ms), peer::close()};
    });
    tandel_core::edit::EditRequest request;
    request.adjustments = {{"Exposure", 1.5}};
    auto applied = editor.apply(request, "Much brighter");
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error().display(), "bridge: no response to develop.apply within 0.3 s");
    ASSERT_EQ(editor.journal.file.steps.size(), 1u) << "the step stays";
    EXPECT_FALSE(editor.journal.file.steps.back().after);
    EXPECT_EQ(lightroom()["Exposure2012"], taken ? 1.5 : 0.0);
    ASSERT_EQ(plugin.photo(1)->history.size(), history + (taken ? 1 : 0));

    auto undone = editor.undo(1, false);
    ASSERT_TRUE(undone) << undone.error().display();
    EXPECT_EQ(undone->applies, taken ? 1u : 0u);
    expect_lightroom_is(before);
    const auto now = plugin.photo(1)->history;
    if (taken) EXPECT_EQ(now.back(), "Parvel: undo \"Much brighter\"");
    else EXPECT_EQ(now.size(), history) << "no undo step for an edit Lightroom never made";
    EXPECT_TRUE(editor.journal.file.steps.empty());
  }
}

double local_exposure(const Value& settings) {
  const auto& masks = settings.at("MaskGroupBasedCorrections");
  return masks.at(0).at("LocalExposure2012").get<double>();
}

TEST_F(EditorOverPlugin, EditCropMaskStrengthAndTwoUndos) {
  Editor& editor = *this->editor;

  // 1. An edit.
  tandel_core::edit::EditRequest request;
  request.adjustments = {{"Exposure", 0.5}};
  editor.turn = "turn-1";
  auto applied = editor.apply(request, "Brighter");
  ASSERT_TRUE(applied) << applied.error().display();
  EXPECT_EQ(lightroom()["Exposure2012"], 0.5);
  expect_journal_matches_lightroom(1);

  // 2. A crop to the middle of the frame.
  editor.turn = "turn-2";
  auto cropped = editor.crop({0.1, 0.1, 0.9, 0.9, 0}, tandel_core::crop::Aspect{}, false, true);
  ASSERT_TRUE(cropped) << cropped.error().display();
  ASSERT_TRUE(cropped->applied.has_value());
  EXPECT_NEAR(lightroom()["CropLeft"].get<double>(), 0.1, 1e-9);
  EXPECT_NEAR(lightroom()["CropBottom"].get<double>(), 0.9, 1e-9);
  EXPECT_EQ(plugin.photo(1)->cropped_width(), 960u);
  expect_journal_matches_lightroom(2);
  const Value after_crop = lightroom();

  // 3. A new graduated mask that brightens the lower half.
  editor.turn = "turn-3";
  tandel_core::masks::Component gradient;
  gradient.kind = "linear";
  gradient.x1 = 0.5;
  gradient.y1 = 1.0;
  gradient.x2 = 0.5;
  gradient.y2 = 0.5;
  tandel_core::masks::LocalRequest mask{"", {gradient}, {{"Exposure", 1.0}}, tandel_core::masks::Action::Create};
  auto local = editor.local(mask, "Brighter foreground", std::nullopt);
  ASSERT_TRUE(local) << local.error().display();
  EXPECT_FALSE(local->restored.has_value());
  ASSERT_TRUE(local->after_render.has_value()) << local->render_failure.value_or("");
  ASSERT_TRUE(local->change_map.has_value());
  EXPECT_EQ(editor.journal.file.made_masks.size(), 1u);
  const double full = local_exposure(lightroom());
  EXPECT_GT(full, 0.0);
  expect_journal_matches_lightroom(3);
  const Value after_mask = lightroom();

  // 4. The mask at half strength.
  auto state = editor.strength_state();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->id, 3u);
  EXPECT_DOUBLE_EQ(state->strength, 1.0);
  auto half = editor.set_strength(0.5);
  ASSERT_TRUE(half) << half.error().display();
  EXPECT_DOUBLE_EQ(half->strength, 0.5);
  EXPECT_DOUBLE_EQ(half->state.strength, 0.5);
  EXPECT_NEAR(local_exposure(lightroom()), full / 2, 1e-9);
  EXPECT_EQ(lightroom()["Exposure2012"], 0.5);  // the first edit is not the latest one
  expect_journal_matches_lightroom(4);
  EXPECT_TRUE(editor.journal.file.steps.back().strength.has_value());

  // 5. Undo the strength step, then the mask.
  auto undo_strength = editor.undo(1, false);
  ASSERT_TRUE(undo_strength) << undo_strength.error().display();
  expect_lightroom_is(after_mask);
  expect_journal_matches_lightroom(3);
  ASSERT_TRUE(editor.strength_state().has_value());
  EXPECT_DOUBLE_EQ(editor.strength_state()->strength, 1.0);

  auto undo_mask = editor.undo(1, false);
  ASSERT_TRUE(undo_mask) << undo_mask.error().display();
  expect_lightroom_is(after_crop);
  expect_journal_matches_lightroom(2);
  EXPECT_EQ(lightroom()["Exposure2012"], 0.5);
  EXPECT_EQ(plugin.photo(1)->history.size(), 6u);  // four steps and two undos
}

}  // namespace
}  // namespace bridge_tests
