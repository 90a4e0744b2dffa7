// The pure geometry of docking: Lightroom's panel columns and filmstrip from
// its child frames, where the chat window goes beside or over them, where the
// tab goes, the room beside Lightroom and the free window's fallback frame.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock::regions {

using geometry::Rect;

// Lightroom's left and right panel columns and the strip along its bottom.
struct Regions {
  std::optional<Rect> left;
  std::optional<Rect> right;
  std::optional<Rect> filmstrip;
  bool operator==(const Regions&) const = default;
};

Regions classify(const Rect& frame, std::span<const Rect> children);

}  // namespace parvel_ui::dock::regions

namespace parvel_ui::dock::layout {

using geometry::Rect;
using regions::Regions;

struct Display {
  Rect frame;    // the whole screen
  Rect visible;  // without the menu bar and the Dock
  bool operator==(const Display&) const = default;
};

// Built by the controller for each docking step.
struct Input {
  Regions regions;
  Rect frame;  // Lightroom's main window
  bool fullscreen = false;
  bool operator==(const Input&) const = default;
};

struct Placement {
  struct GoFree {
    bool operator==(const GoFree&) const = default;
  };
  struct Hide {
    bool operator==(const Hide&) const = default;
  };
  struct Placed {
    Rect rect;
    Side side = Side::Right;
    bool inside = false;  // over Lightroom's panel column rather than beside the window
    bool operator==(const Placed&) const = default;
  };
  std::variant<GoFree, Hide, Placed> kind = GoFree{};
  bool operator==(const Placement&) const = default;
};

inline constexpr double tab_width = 16;
inline constexpr double tab_height = 112;
// The least height of a band the window or the tab may use.
inline constexpr double least_band = 200;

Placement place(const Input& input, std::span<const Display> displays, const settings::DockSettings& settings);
std::optional<Rect> tab_place(const Input& input, Side side, const settings::DockSettings& settings,
                              std::span<const Display> displays);
// Width of the free space beside Lightroom's frame on that side.
std::optional<double> room(const Rect& frame, Side side, std::span<const Display> displays);
// The part of `want` that one display can hold.
std::optional<Rect> usable(const Rect& want, std::span<const Display> displays);
struct Size {
  double w = 0, h = 0;
  bool operator==(const Size&) const = default;
};
std::optional<Rect> free_fallback(std::optional<Size> preferred, std::optional<Rect> anchor,
                                  std::span<const Display> displays);

}  // namespace parvel_ui::dock::layout
