// Docking that waits for the native window: before a controller exists it
// only remembers the mode, so that the photographer's choice is not lost.
#include "parvel_ui/dock/deferred.hpp"

#include <cstdio>
#include <utility>

#include <fmt/format.h>

namespace parvel_ui::dock::deferred {

Deferred::Deferred(std::optional<std::filesystem::path> support_dir, bool started_with_lightroom, bool start_collapsed)
    : support_dir_(std::move(support_dir)),
      started_with_lightroom_(started_with_lightroom),
      start_collapsed_(start_collapsed) {
  if (support_dir_) settings_ = settings::DockSettings::load(*support_dir_);
}

void Deferred::act(const view::DockAction& action) {
  const auto* set_mode = std::get_if<view::dock_action::SetMode>(&action);
  if (set_mode == nullptr) return;
  settings_.mode = set_mode->mode;
  if (!support_dir_) return;
  if (auto saved = settings::DockSettings::save(settings_, *support_dir_); !saved) {
    std::fputs(fmt::format("parvel-window: cannot save the dock settings: {}\n", saved.error().text).c_str(), stderr);
  }
}

// No controller is ever built here: the program docks nothing yet.
bool Deferred::tick(std::shared_ptr<controller::Controller>& /*slot*/, bool /*frame_drawn*/) { return false; }

}  // namespace parvel_ui::dock::deferred
