// Docking that waits for a window handle: it remembers the mode the
// photographer picks and builds the controller after the first frame.
#include "parvel_ui/dock/deferred.hpp"

#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::dock::deferred {

// Keeps the dock settings until a controller can be built from them. Modes passed to act() change
// the held copy, and tick() hands that copy to the builder, so the latest choice made before the
// build is the one used.
Deferred::Deferred(settings::DockSettings settings, std::optional<std::filesystem::path> settings_dir, Builder builder)
    : settings_(std::move(settings)), settings_dir_(std::move(settings_dir)), builder_(std::move(builder)) {}

void Deferred::act(const view::DockAction& action) {
  const auto* set_mode = std::get_if<view::dock_action::SetMode>(&action);
  if (set_mode == nullptr || set_mode->mode == settings_.mode) return;
  settings_.mode = set_mode->mode;
  if (!settings_dir_) return;
  // A failed save is only reported: the new mode stays in settings_, and tick() still builds with
  // it.
  if (auto saved = settings::DockSettings::save(settings_, *settings_dir_); !saved)
    std::fputs(fmt::format("parvel-window: cannot save the dock settings: {}\n", saved.error().text).c_str(), stderr);
}

bool Deferred::tick(std::shared_ptr<controller::Controller>& slot, bool frame_drawn) {
  if (!frame_drawn || slot || !builder_) return false;
  auto built = builder_(settings_);
  if (!built) {
    std::fputs("parvel-window: cannot dock: no window handle\n", stderr);
    // Dropping the builder makes the failure final, so later ticks stop at the first check and the
    // message is not printed again.
    builder_ = nullptr;
    return false;
  }
  // A borrowed controller takes neither pending flag, and both stay set.
  if (!built->borrowed()) {
    if (pending_collapsed) built->collapsed = true;
    if (pending_silent) built->silent = true;
    pending_collapsed = false;
    pending_silent = false;
    built->update(built->now());
  }
  slot = std::move(built);
  return true;
}

std::optional<Deferred> deferred(gui::Creation& /*creation*/, std::optional<std::filesystem::path> /*settings_dir*/) {
  return std::nullopt;
}

}  // namespace parvel_ui::dock::deferred
