// Rect helpers shared by the layout, the controller and the mover.
#include "parvel_ui/dock/geometry.hpp"

#include "parvel_ui/dock/rounding.hpp"

#include <cmath>

#include <fmt/format.h>

namespace parvel_ui::dock::geometry {

namespace {

// Rust-like debug form of a float: always with a fractional part.
std::string geometry_float_text(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e16) return fmt::format("{:.1f}", v);
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return fmt::format("{}", v);
}

}  // namespace

bool near(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.right() - b.right()) <= tolerance && std::fabs(a.bottom() - b.bottom()) <= tolerance;
}

Rect rounded(const Rect& r) { return rounded_edges(r); }

std::string debug_text(const Rect& r) {
  return fmt::format("Rect {{ x: {}, y: {}, w: {}, h: {} }}", geometry_float_text(r.x), geometry_float_text(r.y),
                     geometry_float_text(r.w), geometry_float_text(r.h));
}

}  // namespace parvel_ui::dock::geometry
