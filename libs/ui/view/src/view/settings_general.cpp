// Settings › General: starting with Lightroom, the window language, the two
// update switches and error reports. The update rows follow how this copy
// updates itself: a switch forced by the environment, or one that this copy
// cannot use, shows its position greyed with the reason as its caption.
#include <string>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/updater.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/settings.hpp"

namespace parvel_ui::view::settings {

namespace {

namespace id = l10n::id;

// How this copy updates itself, by its place in the list of modes.
constexpr std::uint8_t general_no_updater = 2;
// The modes are compared by order. The check switch can be used from 2 up, the install switch
// shows its kept position from 3 up and can be clicked from 4 up, so renumbering a mode changes
// which rows are greyed.
constexpr std::uint8_t general_check_off = 3;
constexpr std::uint8_t general_offered = 4;
// `forced`: 0 off, 1 on, else unset; `failed`: 0 the check switch, 1 the install switch.
constexpr std::uint8_t general_forced_off = 0;
// A value other than these two leaves the check switch to the mode and the kept setting.
constexpr std::uint8_t general_forced_on = 1;
constexpr std::uint8_t general_failed_check = 0;
constexpr std::uint8_t general_failed_install = 1;

// A row with a switch; true when the switch was clicked.
bool general_switch_row(gui::Ui& ui, bool enabled, std::string_view title, const std::string& caption, bool on,
                        std::optional<std::string> tip = std::nullopt) {
  // The row hands back what the lambda returns, which is how the click gets out. The switch is
  // drawn from `on` as given and nothing is changed here, so the caller has to queue the action.
  return controls::row(ui, enabled, title, std::string_view(caption), enabled, [&](gui::Ui& inner) {
    const auto response = controls::switch_(inner, on, title);
    if (tip) kit::tip_when_hovered(inner, response, *tip);
    return response.clicked;
  });
}

}  // namespace

std::string_view locale_name(const l10n::Locale& locale) {
  if (locale.pseudo) return "Pseudo (en-XA)";
  return locale.language.native_name();
}

// Builds labels and tags as parallel lists, so that an index picked in the menu leads to the tag
// to send. Entry 0 is the automatic choice, and its label names the shown locale, or the first of
// LOCALES when none is set.
LanguageMenu language_menu(const state::LanguageView& view) {
  LanguageMenu menu;
  const l10n::Locale& lightroom = view.shown != nullptr ? *view.shown : l10n::LOCALES[0];
  menu.labels.push_back(
      l10n::message(id::settings_general_language_automatic, {{"language", std::string(locale_name(lightroom))}}));
  menu.tags.emplace_back("automatic");
  for (const l10n::Locale* locale : view.offered) {
    // A null entry is skipped before either list grows, which keeps them in step: offered {A,
    // null, B} gives B index 2 in both.
    if (locale == nullptr) continue;
    menu.labels.emplace_back(locale_name(*locale));
    menu.tags.emplace_back(locale->tag);
  }
  // The first matching tag wins. A choice that is not in the list leaves `selected` at its initial
  // value.
  for (std::size_t i = 0; i < menu.tags.size(); ++i) {
    if (menu.tags[i] == view.choice) {
      menu.selected = i;
      break;
    }
  }
  return menu;
}

// Works out both rows from the updater's state without drawing. A value forced by the environment
// outranks the mode and the kept setting for the check row, while the install row goes by the
// mode.
UpdateRows update_rows(const updater::SelfUpdate& u) {
  const std::uint8_t mode = u.state;
  const bool env_set = u.forced == general_forced_off || u.forced == general_forced_on;
  const bool env_on = u.forced == general_forced_on;
  UpdateRows rows;
  // The kept value, apart from what the switch shows. In mode 2 with install kept on, the install
  // switch shows off, yet a click on the check switch must still send on, or the kept choice would
  // be lost.
  rows.install_kept = u.install;

  auto& check = rows.check;
  check.on = env_set ? env_on : mode >= general_no_updater && u.check;
  check.enabled = mode >= general_no_updater && !env_set;
  // A failure is told only while the switch can be used. Otherwise the caption gives the reason
  // from the mode, the shown position and the forced value.
  check.caption = check.enabled && u.failed == general_failed_check
                      ? id::updater_switch_failed
                      : updater::SelfUpdate::check_caption_id(mode, check.on, env_on);

  auto& install = rows.install;
  // In mode 3 the kept position shows but the row stays greyed, since clicking starts at mode 4.
  install.on = mode >= general_check_off && u.install;
  install.enabled = mode >= general_offered;
  install.caption = mode >= general_offered && u.failed == general_failed_install
                        ? id::updater_switch_failed
                        : updater::SelfUpdate::install_caption_id(mode);
  return rows;
}

void language(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const LanguageMenu menu = language_menu(s.language);
  const std::string title = l10n::message(id::settings_general_language);
  const std::string caption = l10n::message(id::settings_general_language_caption);
  const std::string name = l10n::message(id::settings_general_language_menu);
  const auto choice = controls::row(ui, true, title, std::string_view(caption), true, [&](gui::Ui& inner) {
    return controls::menu(inner, name, menu.labels, menu.selected, "language");
  });
  // The tag is sent, not the label, and the index is checked against the tags before it is used.
  if (choice.changed && choice.index < menu.tags.size())
    actions.emplace_back(action::SetLanguage{menu.tags[choice.index]});
}

// Both rows are drawn from one snapshot of the state. SetUpdates carries both settings, so a click
// on one switch has to send the other's value along.
void updates(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const UpdateRows rows = update_rows(s.updates);
  const std::string check_title = l10n::message(id::updater_check);
  if (general_switch_row(ui, rows.check.enabled, check_title, l10n::message(rows.check.caption), rows.check.on) &&
      rows.check.enabled) {
    actions.emplace_back(action::SetUpdates{!rows.check.on, rows.install_kept});
  }
  const std::string install_title = l10n::message(id::updater_install);
  if (general_switch_row(ui, rows.install.enabled, install_title, l10n::message(rows.install.caption),
                         rows.install.on) &&
      rows.install.enabled) {
    // An enabled row means mode 4 or above, where the shown position equals the kept one, so
    // inverting it flips the kept setting.
    actions.emplace_back(action::SetUpdates{rows.check.on, !rows.install.on});
  }
}

// Draws the sections from top to bottom. Switches and the menu show the state as passed in, and
// clicks are appended to `actions` for the caller to apply.
void general(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  kit::vertical_space(8);
  controls::section_title(ui, l10n::message(id::settings_general_starting));

  // The environment picks both the item's name and the tip that has the name put into it, so the
  // two must be chosen by the same flag.
  const bool dev = bridge_client::portfile::Env::current() == bridge_client::portfile::Env::Dev;
  const std::string item = l10n::message(dev ? id::dock_open_item_dev : id::dock_open_item);
  const std::string tip = l10n::message(
      dev ? id::settings_general_open_with_lightroom_tip_dev : id::settings_general_open_with_lightroom_tip,
      {{"item", item}});
  const bool with_lightroom = s.dock.start_with_lightroom;
  if (general_switch_row(ui, true, l10n::message(id::settings_general_open_with_lightroom),
                         l10n::message(id::settings_general_open_with_lightroom_caption), with_lightroom, tip)) {
    actions.emplace_back(action::Dock{dock_action::SetStartWithLightroom{!with_lightroom}});
  }

  controls::section_rule(ui);
  language(ui, s, actions);

  controls::section_rule(ui);
  controls::section_title(ui, l10n::message(id::settings_general_updates));
  updates(ui, s, actions);

  controls::section_rule(ui);
  controls::section_title(ui, l10n::message(id::settings_general_privacy));
  if (general_switch_row(ui, true, l10n::message(id::settings_general_send_reports),
                         l10n::message(id::settings_general_send_reports_caption), s.send_reports)) {
    actions.emplace_back(action::SetErrorReports{!s.send_reports});
  }
}

}  // namespace parvel_ui::view::settings
