// Integer helpers shared by the calendar and zone code.
#pragma once

#include <cstdint>

namespace tandel_core::capture {

// a / b rounded towards minus infinity (C++ division rounds towards zero).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace tandel_core::capture
