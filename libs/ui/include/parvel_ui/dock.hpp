// Docking beside Lightroom as the chat state holds it for the dock views.
#pragma once

#include <variant>

#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock {

namespace controller {
class Controller;
}

struct DockStatus {
  struct Docked {
    Side side = Side::Right;
    bool inside = false;  // over Lightroom's window rather than beside it
    bool operator==(const Docked&) const = default;
  };
  struct Free {
    bool operator==(const Free&) const = default;
  };
  struct NeedsPermission {
    bool operator==(const NeedsPermission&) const = default;
  };
  struct WaitingForLightroom {
    bool operator==(const WaitingForLightroom&) const = default;
  };
  struct Hidden {
    bool operator==(const Hidden&) const = default;
  };
  using Kind = std::variant<Docked, Free, NeedsPermission, WaitingForLightroom, Hidden>;
  Kind kind = Free{};
  bool operator==(const DockStatus&) const = default;
};

// The chat state's copy of the dock controller's state; the `App` refreshes it.
struct DockView {
  bool filled = false;  // copied from a controller at least once
  DockStatus status;
  bool calibrating = false;
  bool start_with_lightroom = false;
  bool collapsed = false;
  bool hidden = false;
  bool work_finished = false;
  bool active = false;         // the chat window is the active one
  bool closed_notice = false;  // Lightroom quit while work was under way
  settings::DockSettings settings;
  bool operator==(const DockView&) const = default;

  // Copies the controller's state.
  void refresh(const controller::Controller& controller);
  // Without a controller: filled, `Free`, with the given settings, and no
  // calibration, collapse, hide or notice.
  void fill_without_controller(const settings::DockSettings& from);
};

}  // namespace parvel_ui::dock
