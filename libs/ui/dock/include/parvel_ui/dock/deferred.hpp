// Docking that waits for a window handle. This program never needs it (the
// handle exists when the window is created), so `deferred` answers none; the
// form stays for a platform that hands the window out later.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "parvel_ui/dock/settings.hpp"
#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
struct Creation;
}

namespace parvel_ui::dock::controller {
class Controller;
}

namespace parvel_ui::dock::deferred {

using Builder = std::function<std::shared_ptr<controller::Controller>(const settings::DockSettings&)>;

class Deferred {
 public:
  Deferred(settings::DockSettings settings, std::optional<std::filesystem::path> settings_dir, Builder builder);

  const settings::DockSettings& settings() const { return settings_; }
  // Still waiting to build the controller.
  bool waiting() const { return static_cast<bool>(builder_); }
  bool pending_collapsed = false;
  bool pending_silent = false;

  // Only a change of mode counts: stored and saved.
  void act(const view::DockAction& action);

  // Builds the controller into the empty slot once a frame has been drawn;
  // answers whether to repaint.
  bool tick(std::shared_ptr<controller::Controller>& slot, bool frame_drawn);

 private:
  settings::DockSettings settings_;
  std::optional<std::filesystem::path> settings_dir_;
  Builder builder_;
};

// Always none here: `start` either docks or there is no docking for the run.
std::optional<Deferred> deferred(gui::Creation& creation, std::optional<std::filesystem::path> settings_dir);

}  // namespace parvel_ui::dock::deferred
