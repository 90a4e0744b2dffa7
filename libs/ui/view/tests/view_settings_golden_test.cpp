// What the settings popover tells assistive technology, page by page, against
// golden texts in fixtures/settings: roles, names, captions, enabled and
// selected flags and rectangles. PARVEL_UI_UPDATE_GOLDENS=1 writes them anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/settings.hpp"
#include "tandel_reports/files.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace view = parvel_ui::view;
using parvel_ui::state::SettingsPage;

namespace {

// Built from the compile-time source path, so the lookup does not hang on the folder the test is
// started from.
const std::filesystem::path golden_dir = std::filesystem::path(TANDEL_SOURCE_DIR) / "libs/ui/view/tests/fixtures/settings";

// These words are part of the golden texts: changing one breaks each golden that holds such a
// node. The "?" is reached only by a value outside the cases.
std::string_view golden_kind(gui::AccessKind kind) {
  switch (kind) {
    case gui::AccessKind::Label: return "label";
    case gui::AccessKind::Button: return "button";
    case gui::AccessKind::Image: return "image";
    case gui::AccessKind::TextField: return "text field";
    case gui::AccessKind::CheckBox: return "check box";
    case gui::AccessKind::Link: return "link";
    case gui::AccessKind::Slider: return "slider";
    case gui::AccessKind::Busy: return "busy";
    case gui::AccessKind::Dialog: return "dialog";
    case gui::AccessKind::Switch: return "switch";
    case gui::AccessKind::ComboBox: return "combo box";
    case gui::AccessKind::RadioButton: return "radio button";
  }
  return "?";
}

// Writes one line a node in the recorder's order, so a changed order fails too. An enabled,
// unselected button "Back" without a value at 10.4,8.5 sized 30x20 gives: button "Back" @ 10,9
// 30x20.
std::string golden_dump(const std::vector<gui::AccessNode>& nodes) {
  std::string out;
  for (const auto& node : nodes) {
    out += fmt::format("{} \"{}\"", golden_kind(node.kind), node.text);
    if (!node.value.empty()) out += fmt::format(" — \"{}\"", node.value);
    if (!node.enabled) out += " disabled";
    if (node.selected) out += " selected";
    out += fmt::format(" @ {},{} {}x{}\n", std::lround(node.x), std::lround(node.y), std::lround(node.width),
                       std::lround(node.height));
  }
  return out;
}

// Returns void because the ASSERT macros leave by a plain return.
void golden_check(SettingsPage page, std::string_view name) {
  view_chat::ChatFixture chat;
  chat.settings(page);
  chat.state.dock.present = true;
  chat.state.dock.start_with_lightroom = true;
  chat.state.dock.settings.mode = parvel_ui::dock::settings::Mode::Sidecar;
  chat.state.dock.status.kind = parvel_ui::dock::DockStatus::Docked{parvel_ui::dock::Side::Right, false};
  // The balance is written through the optional, so it has to be filled first.
  chat.state.account.credits.emplace();
  chat.state.account.credits->balance_micro_credits = 12'340'000;
  chat.state.updates.state = 7;
  kit::Headless h(420, 760);
  view::HeaderDrawn anchor;
  anchor.header = {10, 8, 410, 40};
  anchor.settings = {386, 12, 410, 36};
  view::Actions actions;
  // Several frames let the layout come to rest; only the last one's nodes are dumped.
  for (int i = 0; i < 5; ++i) h.frame([&](gui::Ui& ui) { view::settings::popover(ui, chat.state, anchor, actions); });
  const std::string dump = golden_dump(h.kit().access().last_frame());
  const auto file = golden_dir / (std::string(name) + ".txt");
  // Null when the variable is unset, which is tested before the string_view is made. Values other
  // than exactly "1" compare as usual.
  if (const char* update = std::getenv("PARVEL_UI_UPDATE_GOLDENS"); update && std::string_view(update) == "1") {
    std::filesystem::create_directories(golden_dir);
    ASSERT_TRUE(tandel_reports::files::write_atomic(file, dump).has_value());
  }
  // An update run goes on to here as well, reading back what it just wrote.
  const auto want = tandel_reports::files::read_whole(file);
  ASSERT_TRUE(want.has_value()) << file;
  EXPECT_EQ(dump, *want);
}

}  // namespace

// The name is the golden's file stem, here list.txt.
TEST(ViewSettingsGolden, List) { golden_check(SettingsPage::List, "list"); }
TEST(ViewSettingsGolden, General) { golden_check(SettingsPage::General, "general"); }
TEST(ViewSettingsGolden, Window) { golden_check(SettingsPage::Window, "window"); }
