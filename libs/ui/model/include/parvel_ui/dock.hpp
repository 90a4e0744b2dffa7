// Docking beside Lightroom as the chat state holds it for the dock views: the
// status, the notice and the plain copy of the controller's state.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock {

struct DockStatus {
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
  struct Docked {
    Side side = Side::Right;
    bool inside = false;  // over Lightroom's panel column rather than beside its window
    bool operator==(const Docked&) const = default;
  };
  using Kind = std::variant<Free, NeedsPermission, WaitingForLightroom, Hidden, Docked>;
  Kind kind = Free{};
  bool operator==(const DockStatus&) const = default;

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(kind);
  }
  const Docked* docked() const { return std::get_if<Docked>(&kind); }
};

// "Free", "Docked { side: Right, inside: false }", ...
std::string debug_text(const DockStatus& status);

enum class DockNotice { LightroomClosed };

// "None" or "Some(LightroomClosed)".
std::string debug_text(const std::optional<DockNotice>& notice);

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The chat state's copy of the dock controller's state; the `App` refreshes it
// every frame and after every dock action (`refresh` in dock/controller.hpp).
// The settings and the dock chrome draw from it only.
struct DockView {
  settings::DockSettings settings;
  std::optional<geometry::Rect> last_frame;
  std::optional<geometry::Rect> lightroom;
  std::optional<Point> pointer;
  DockStatus status;
  bool present = false;  // a controller has refreshed it
  std::optional<DockNotice> notice;
  bool calibrating = false;
  bool tab_shown = false;  // collapsed and shown as the tab
  bool hidden_by_choice = false;
  bool unread = false;  // a reply came while the window was the tab
  bool lightroom_seen = false;
  bool over_panel = false;
  bool lightroom_running = false;
  // The photographer's "start with Lightroom" choice, kept by the App.
  bool start_with_lightroom = false;
  bool operator==(const DockView&) const = default;

  // The caption under the position tiles of the Window page.
  std::string position_caption() const;
};

}  // namespace parvel_ui::dock
