// The dock view model: the plain copy of the controller's state the chrome and
// the Window page draw from, and the caption under the position tiles.
#include <string>

#include <fmt/format.h>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/l10n.hpp"

namespace parvel_ui::dock {

namespace {

std::string_view dock_side_word(Side side) { return side == Side::Left ? "left" : "right"; }

}  // namespace

std::string debug_text(const DockStatus& status) {
  struct Texts {
    std::string operator()(const DockStatus::Free&) const { return "Free"; }
    std::string operator()(const DockStatus::NeedsPermission&) const { return "NeedsPermission"; }
    std::string operator()(const DockStatus::WaitingForLightroom&) const { return "WaitingForLightroom"; }
    std::string operator()(const DockStatus::Hidden&) const { return "Hidden"; }
    std::string operator()(const DockStatus::Docked& d) const {
      return fmt::format("Docked {{ side: {}, inside: {} }}", d.side == Side::Left ? "Left" : "Right", d.inside);
    }
  };
  return std::visit(Texts{}, status.kind);
}

std::string debug_text(const std::optional<DockNotice>& notice) {
  return notice ? std::string("Some(LightroomClosed)") : std::string("None");
}

std::string DockView::position_caption() const {
  namespace id = l10n::id;
  const auto mode = settings.mode;
  const std::string chosen(dock_side_word(settings.side));
  if (const auto* d = status.docked(); d != nullptr && !d->inside && d->side != settings.side)
    return l10n::message(id::settings_window_other_side, {{"side", std::string(dock_side_word(d->side))}});

  std::string meaning;
  switch (mode) {
    case settings::Mode::Sidecar: meaning = l10n::message(id::settings_window_means_sidecar, {{"side", chosen}}); break;
    case settings::Mode::Overlay: meaning = l10n::message(id::settings_window_means_overlay, {{"side", chosen}}); break;
    case settings::Mode::Free: meaning = l10n::message(id::settings_window_means_free); break;
  }
  const bool free = mode == settings::Mode::Free;
  std::string_view then;
  if (status.is<DockStatus::Free>()) {
    then = free ? id::settings_window_close_becomes_tab : id::settings_window_free_for_now;
  } else if (status.is<DockStatus::NeedsPermission>()) {
    then = free ? id::settings_window_tab_needs_permission : id::settings_window_needs_permission;
  } else if (status.is<DockStatus::WaitingForLightroom>()) {
    then = id::settings_window_waiting;
  } else if (status.is<DockStatus::Hidden>()) {
    then = id::settings_window_hidden;
  } else if (const auto* d = status.docked(); d != nullptr && d->inside) {
    if (mode == settings::Mode::Sidecar) then = id::settings_window_covers_for_now;
    else if (mode == settings::Mode::Free) then = id::settings_window_over_full_screen;
    else if (settings.auto_collapse) then = id::settings_window_click_collapses;
    else return meaning;  // overlay without auto-collapse: the meaning alone
  } else {
    then = id::settings_window_drag;
  }
  return l10n::message(id::settings_window_caption, {{"meaning", meaning}, {"then", l10n::message(then)}});
}

}  // namespace parvel_ui::dock
