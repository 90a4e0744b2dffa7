// Docking that waits for the native window.
#include "parvel_ui/dock/deferred.hpp"

#include <utility>

namespace parvel_ui::dock::deferred {

// Keeps the options docking is to start with, and takes the dock settings from the support
// directory at construction when there is one.
Deferred::Deferred(std::optional<std::filesystem::path> support_dir, bool started_with_lightroom, bool start_collapsed)
    : support_dir_(std::move(support_dir)),
      started_with_lightroom_(started_with_lightroom),
      start_collapsed_(start_collapsed) {
  // Reads the member, because the parameter was already moved from above.
  if (support_dir_) settings_ = settings::DockSettings::load(*support_dir_);
}

void Deferred::act(const view::DockAction& /*action*/) {}

bool Deferred::tick(std::shared_ptr<controller::Controller>& /*slot*/, bool /*frame_drawn*/) { return false; }

}  // namespace parvel_ui::dock::deferred
