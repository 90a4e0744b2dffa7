// The sRGB transfer function both ways, shared by the readings and the change map.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace tandel_core::srgb {

inline double linearise(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Linear light (0-1) of each 8-bit value.
inline const std::array<double, 256>& linear_table() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = linearise(c / 255.0);
    return t;
  }();
  return table;
}

// Linear light to the encoded value 0-1 (clamped first).
inline double encode(double v) {
  v = v < 0 ? 0 : v > 1 ? 1 : v;
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

}  // namespace tandel_core::srgb
