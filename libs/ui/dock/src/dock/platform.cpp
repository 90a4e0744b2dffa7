// Debug texts of the tracker's and the mover's records, as the dock's event
// log prints them.
#include <fmt/format.h>

#include "parvel_ui/dock/platform.hpp"
#include "parvel_ui/dock/window.hpp"

namespace parvel_ui::dock::platform {

// Relies on the order of the alternatives in TargetState::kind: index 0 and 1 have names of their
// own, and whatever index is left reads as Window.
std::string_view variant_name(const TargetState& state) {
  switch (state.kind.index()) {
    case 0: return "NotRunning";
    case 1: return "NoWindow";
    default: return "Window";
  }
}

std::string describe(const Stacking& stacking) {
  struct Visit {
    std::string operator()(const Stacking::Normal&) const { return "Normal"; }
    std::string operator()(const Stacking::Floating&) const { return "Floating"; }
    std::string operator()(const Stacking::Below& b) const { return fmt::format("Below({})", b.id); }
    std::string operator()(const Stacking::Above& a) const { return fmt::format("Above({})", a.id); }
    std::string operator()(const Stacking::Hidden&) const { return "Hidden"; }
  };
  return std::visit(Visit{}, stacking.kind);
}

}  // namespace parvel_ui::dock::platform

namespace parvel_ui::dock::window {

// Mirrors y between a top and a bottom origin; h is subtracted because the opposite edge becomes
// the reference. With a primary height of 1000, y 100 and h 300 give 600, and flipping again gives
// 100.
platform::Rect flip(const platform::Rect& rect, double primary_height) {
  return platform::Rect{rect.x, primary_height - rect.y - rect.h, rect.w, rect.h};
}

// A point has no height, so flipping twice restores it.
platform::Point flip(const platform::Point& point, double primary_height) {
  return platform::Point{point.x, primary_height - point.y};
}

}  // namespace parvel_ui::dock::window
