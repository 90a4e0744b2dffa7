// Small numeric helpers shared by the strength sources.
#pragma once

#include <cmath>

#include "tandel_core/util/round.hpp"

namespace tandel_core::strength::detail {

inline constexpr double TOLERANCE = 1e-9;

// Half away from zero to `decimals` places.
inline double round_to(double value, unsigned decimals) {
  return util::round_to(value, static_cast<int>(decimals), util::Overflow::to_infinity);
}

}  // namespace tandel_core::strength::detail
