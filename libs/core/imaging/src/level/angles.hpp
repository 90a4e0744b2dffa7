// Degrees and radians for the level finder.
#pragma once

#include <numbers>

namespace tandel_core::level {

constexpr double degrees(double radians) { return radians * 180 / std::numbers::pi; }
constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace tandel_core::level
