// Docking beside Lightroom as the chat state holds it for the dock views.
#pragma once

#include <variant>

namespace parvel_ui::dock {

enum class Side { Left, Right };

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
  bool operator==(const DockView&) const = default;
};

}  // namespace parvel_ui::dock
