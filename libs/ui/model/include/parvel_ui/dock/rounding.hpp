// std::round's answer (halves away from zero, the sign of zero kept) without
// its library call, which the layout would make seven times per event.
#pragma once

#include <algorithm>
#include <cmath>

#include "parvel_ui/dock/geometry.hpp"

namespace parvel_ui::dock::geometry {

inline double round_away(double v) {
  // From 2^52 on every double is whole; NaN and infinities come back as they are.
  if (!(std::fabs(v) < 4503599627370496.0)) return v;
  double whole = static_cast<double>(static_cast<long long>(v));
  const double part = v - whole;  // exact
  if (part >= 0.5) whole += 1;
  else if (part <= -0.5) whole -= 1;
  return std::copysign(whole, v);
}

// `rounded`, inline for the layout's per-event path.
inline Rect rounded_edges(const Rect& r) {
  const double left = round_away(r.x);
  const double top = round_away(r.y);
  const double right = round_away(r.x + r.w);
  const double bottom = round_away(r.y + r.h);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

}  // namespace parvel_ui::dock::geometry
