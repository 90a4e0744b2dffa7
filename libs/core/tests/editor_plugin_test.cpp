// The editor end to end over loopback against the stand-in plug-in: pin, edit,
// see the journal's files, undo, and read the settings back as they were.
#include <filesystem>

#include "bridge/bridge_fixture.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_testing/scripted_lightroom.hpp"

namespace bridge_tests {
namespace {

using tandel_core::editor::Editor;

// An empty subclass gives these tests a suite name of their own while `plugin` and `make()` still
// come from the shared fixture.
class EditorOverPlugin : public BridgeTest {};

TEST_F(EditorOverPlugin, EditThenUndo) {
  // Declared first, so it is destroyed last, after the editor that was given its path.
  tandel_testing::TempDir data;
  bridge::Shared shared(make());
  auto pinned = Editor::pin_current(shared, data.path(), std::make_unique<tandel_testing::ScriptedClock>());
  ASSERT_TRUE(pinned) << pinned.error().display();
  // Refers into `pinned`, so it is valid only as long as that result lives.
  Editor& editor = *pinned;
  editor.render_side = 256;
  // Copied before the edit; the comparison after the undo needs the values from this moment.
  const auto before = plugin.photo(1)->settings;

  auto read = editor.read();
  ASSERT_TRUE(read) << read.error().display();

  tandel_core::edit::EditRequest request;
  // The request says "Exposure", while the settings and the journal's dumps hold the value under
  // "Exposure2012".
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
  // The plain value is checked too, so the test does not rest on `changed_keys` alone.
  EXPECT_EQ(back->dump["Exposure2012"], 0.0);
  // Undoing the step also takes it out of the journal.
  EXPECT_TRUE(editor.journal.file.steps.empty());
}

}  // namespace
}  // namespace bridge_tests
