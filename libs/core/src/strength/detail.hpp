// Small numeric helpers shared by the strength sources.
#pragma once

#include <cmath>

namespace tandel_core::strength::detail {

inline constexpr double TOLERANCE = 1e-9;

// Half away from zero to `decimals` places.
inline double round_to(double value, unsigned decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace tandel_core::strength::detail
