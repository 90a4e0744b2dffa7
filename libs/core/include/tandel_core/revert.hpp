// Comparing develop-settings dumps and planning restores. For now: the values
// Lightroom Classic 16 assumes for its new keys when a dump lacks them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tandel_core::revert {

struct Lightroom16Default {
  std::string_view key;
  double value;
};

// Lightroom 16's keys in their fixed order, with the value assumed when absent.
inline constexpr std::array<Lightroom16Default, 8> LIGHTROOM_16_DEFAULTS{{
    {"Glow", 0},
    {"GlowStyle", 1},
    {"GlowRange", 50},
    {"GlowSpread", 50},
    {"GlowWarmth", 0},
    {"GlowDirection", 0},
    {"GlowDirectionalSoftness", 50},
    {"ReshapeAmount", 0},
}};

// The assumed value of one of the eight keys (compared exactly); none for any other key.
constexpr std::optional<double> lightroom_16_default(std::string_view key) {
  for (const auto& d : LIGHTROOM_16_DEFAULTS)
    if (d.key == key) return d.value;
  return std::nullopt;
}

}  // namespace tandel_core::revert
