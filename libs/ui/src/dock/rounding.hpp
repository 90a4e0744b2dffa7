// std::round's answer (halves away from zero, the sign of zero kept) without
// its library call, which the layout would make seven times per event.
#pragma once

#include <cmath>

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

}  // namespace parvel_ui::dock::geometry
