// The settings popover under the header's settings button: its frame (title
// row, scrolling body, footer), the list of the settings areas and the
// caret, and the page bodies it dispatches to. `settings::popover` itself is
// declared with the frame's other views in view.hpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/kit/areas.hpp"

namespace parvel_ui::gui {
class Layouter;
class Ui;
}  // namespace parvel_ui::gui
namespace parvel_ui::l10n {
struct Locale;
}
namespace parvel_ui::updater {
struct SelfUpdate;
}
namespace parvel_ui::state {
class ChatState;
struct LanguageView;
enum class SettingsPage;
}  // namespace parvel_ui::state

namespace parvel_ui::view::settings {

// The popover's width for the header's content width: at most 400, whole points.
float popover_width(float content_width);
// The scrolling body's height limit for the popover's `max_height`.
float body_limit(float max_height);

// The page's title, and the footer's version text.
std::string page_name(state::SettingsPage page);
std::string version_words();

// The title row, the body of the page and the footer inside the panel.
void page_frame(gui::Ui& ui, const state::ChatState& state, state::SettingsPage page, Actions& actions, float width,
                float max_height);
void head(gui::Ui& ui, state::SettingsPage page, Actions& actions);
void footer(gui::Ui& ui, Actions& actions);
// The list page: a row per settings area.
void list(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The caret over the panel's top edge pointing at the settings button.
void caret(gui::Ui& ui, kit::Rect settings_button, float top);

// A list row's summary line.
struct Summary {
  std::string text;
  gui::Color colour;
};
Summary account_summary(const state::ChatState& state);

// Settings › General, and its two middle groups.
void general(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void language(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void updates(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// How one update switch shows: position, whether it can be changed, and its
// caption's message id.
struct SwitchShown {
  bool on = false;
  bool enabled = false;
  std::string_view caption;
  bool operator==(const SwitchShown&) const = default;
};
struct UpdateRows {
  SwitchShown check;
  SwitchShown install;
  // The install position that goes with a change of the check switch.
  bool install_kept = false;
};
UpdateRows update_rows(const updater::SelfUpdate& updates);

// The language menu's labels and tags, parallel, and the selected index.
struct LanguageMenu {
  std::vector<std::string> labels;
  std::vector<std::string> tags;
  std::size_t selected = 0;
};
LanguageMenu language_menu(const state::LanguageView& view);
// "Pseudo (en-XA)" or the language's own name.
std::string_view locale_name(const l10n::Locale& locale);

}  // namespace parvel_ui::view::settings

namespace parvel_ui::view::dock {

// Settings › Window.
void page(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// How the Height row fits the available width: the short first label, and
// Calibrate… on a line of its own.
struct HeightFit {
  bool short_panels = false;
  bool own_line = false;
  bool operator==(const HeightFit&) const = default;
};
HeightFit height_fit(gui::Layouter& layouter, float available);

}  // namespace parvel_ui::view::dock

namespace parvel_ui::view::search {
// Settings › Photo search: the enable page while search is off, the page
// while it is on.
void page(gui::Ui& ui, const state::ChatState& state, Actions& actions);
}  // namespace parvel_ui::view::search

namespace parvel_ui::view::account {
// Settings › Account.
void page(gui::Ui& ui, const state::ChatState& state, Actions& actions);
}  // namespace parvel_ui::view::account
