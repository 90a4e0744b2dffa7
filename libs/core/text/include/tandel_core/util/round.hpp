// Rounding to a number of decimals, shared by the slider checks, the crop code
// and the strength slider, which differ only in what an overflow gives.
#pragma once

#include <cmath>

namespace tandel_core::util {

// What round_to gives when scaling by 10^decimals overflows.
enum class Overflow {
  keep_value,   // the value itself (at that size it is whole anyway)
  to_infinity,  // the infinite result of the scaled arithmetic
};

// Half away from zero to `decimals` places.
inline double round_to(double value, int decimals, Overflow overflow) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(value * scale) / scale;
  return overflow == Overflow::keep_value && !std::isfinite(r) ? value : r;
}

}  // namespace tandel_core::util
