// Points in one space across all screens: origin at the primary screen's
// top-left corner, y growing downward.
#pragma once

#include <string>

namespace parvel_ui::dock::geometry {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;

  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// Frames within this many points count as the same.
inline constexpr double tolerance = 0.5;

// Each edge within `tolerance`.
bool near(const Rect& a, const Rect& b);

// Rounds the left/top and right/bottom edges separately (halves away from
// zero), so that adjacent rects stay adjacent; sizes never below 0.
Rect rounded(const Rect& r);

// "Rect { x: 1.0, y: 2.0, w: 3.0, h: 4.0 }", for logs and test failures.
std::string debug_text(const Rect& r);

}  // namespace parvel_ui::dock::geometry
