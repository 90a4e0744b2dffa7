// Shared arithmetic of the crop code: the frame of a crop in sensor pixels,
// roundings and the conversions to whole pixels that never see NaN.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "tandel_core/crop.hpp"
#include "tandel_core/util/number.hpp"
#include "tandel_core/util/round.hpp"

namespace tandel_core::crop {

inline constexpr double DEG_TO_RAD = 0.017453292519943295;

// A crop frame in sensor pixels: the sensor size, the frame's own width a and
// height b, its top-left corner and the cosine and sine of its angle.
struct Frame {
  double sw = 0, sh = 0;
  double a = 0, b = 0;
  double left = 0, top = 0;
  double cos = 1, sin = 0;

  // A point along the frame's own axes (fractions of a and b) in sensor pixels.
  Point sensor_pixels(Point frame) const;
};

Frame frame_of(const CropRect& crop, const Geometry& geometry);

// Frame coordinates (a, b) along the frame's own axes from a shown point.
inline Point to_frame(Point p, std::uint8_t orientation) {
  switch (orientation & 3) {
    case 1: return {p.y, 1 - p.x};
    case 2: return {1 - p.x, 1 - p.y};
    case 3: return {1 - p.y, p.x};
    default: return p;
  }
}

inline Point from_frame(Point f, std::uint8_t orientation) {
  switch (orientation & 3) {
    case 1: return {1 - f.y, f.x};
    case 2: return {1 - f.x, 1 - f.y};
    case 3: return {f.y, 1 - f.x};
    default: return f;
  }
}

using util::ratio;
using util::read_number;

// Half away from zero to `decimals` places; a value too large to scale is kept.
inline double round_to(double value, int decimals) { return util::round_to(value, decimals, util::Overflow::keep_value); }

// Whole pixels: half away from zero, NaN and negatives 0, saturating at 2^32 - 1.
inline std::uint32_t pixels(double value) {
  if (!(value > 0)) return 0;
  const double r = std::round(value);
  if (r >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(r);
}

}  // namespace tandel_core::crop
