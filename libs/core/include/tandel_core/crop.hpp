// Crop geometry: the crop rectangle of the settings and a photo's crop with its
// shown size and orientation.
#pragma once

#include <cstdint>

namespace tandel_core::crop {

// Edges as fractions of the sensor frame, angle in degrees.
struct CropRect {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
  double angle = 0;

  bool operator==(const CropRect&) const = default;
};

struct Geometry {
  CropRect crop;
  std::uint32_t full_width = 0;   // shown full size in pixels
  std::uint32_t full_height = 0;
  std::uint8_t quarter_turns = 0;  // 0 to 3

  bool operator==(const Geometry&) const = default;
};

}  // namespace tandel_core::crop
