// Docking that waits for the native window. The program builds none yet: with
// no controller to build, the application takes its own branches.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "parvel_ui/dock/settings.hpp"
#include "parvel_ui/view/action.hpp"

namespace parvel_ui::dock::controller {
class Controller;
}

namespace parvel_ui::dock::deferred {

class Deferred {
 public:
  Deferred(std::optional<std::filesystem::path> support_dir, bool started_with_lightroom, bool start_collapsed);

  bool started_with_lightroom() const { return started_with_lightroom_; }
  bool start_collapsed() const { return start_collapsed_; }
  const settings::DockSettings& settings() const { return settings_; }
  // Still waiting for the window handle.
  bool waiting() const { return waiting_; }

  // Remembers a mode request and saves "dock.json"; other requests do nothing
  // before the controller exists.
  void act(const view::DockAction& action);

  // Returns whether to repaint; builds the controller once the window handle
  // exists (never here: there is no controller to build).
  bool tick(std::shared_ptr<controller::Controller>& slot, bool frame_drawn);

 private:
  std::optional<std::filesystem::path> support_dir_;
  bool started_with_lightroom_ = false;
  bool start_collapsed_ = false;
  settings::DockSettings settings_;
  bool waiting_ = false;
};

}  // namespace parvel_ui::dock::deferred
