// Levelling: the near-horizontal lines of a render, then the near-vertical
// ones found on its transpose, as fractions of the render with their tilt.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "detect.hpp"
#include "tandel_core/level/line.hpp"

namespace tandel_core::level {

// Turns the image into luminance once, runs detect on it for horizontal lines and on a transposed
// view for vertical ones, and converts pixels into fractions. Horizontal lines come first, each
// group by falling score. A small image or an invalid area gives an empty list, not an error.
std::vector<Line> find(const RgbImage& image, LineKinds kinds, const Area& area) {
  if (image.width < 16 || image.height < 16) return {};
  if (!area.validate()) return {};
  const Plane plane = luminance(image);
  const double w = image.width, h = image.height;
  // Rounds down here and up in upper, so a pixel partly inside the area counts: with a width of
  // 1000, a left of 0.1234 starts at 123.
  const auto lower = [](double v) { return static_cast<std::int64_t>(std::max(std::floor(v), 0.0)); };
  const auto upper = [](double v, double limit) {
    return static_cast<std::int64_t>(std::min(std::max(std::ceil(v), 0.0), limit));
  };
  const Window window{lower(area.left * w), upper(area.right * w, w), lower(area.top * h), upper(area.bottom * h, h)};
  const auto degrees = [](double r) { return r * 180 / std::numbers::pi; };

  Workspace work;
  std::vector<Line> out;
  if (kinds != LineKinds::Vertical) {
    for (const Raw& r : detect(PlaneView::of(plane), window, work)) {
      // first and last both belong to the line, hence the 1. Adding 0.5 below moves from a pixel's
      // index to its centre.
      const double extent = r.last - r.first + 1;
      out.push_back({Direction::Horizontal,
                     {(r.first + 0.5) / w, (r.intercept + r.slope * r.first + 0.5) / h},
                     {(r.last + 0.5) / w, (r.intercept + r.slope * r.last + 0.5) / h},
                     degrees(std::atan(r.slope)),
                     extent / w,
                     std::min(static_cast<double>(r.count) / extent, 1.0),
                     r.rms,
                     r.contrast});
    }
  }
  if (kinds != LineKinds::Horizontal) {
    // On the transposed view x runs down the image, so the ranges swap too.
    const Window turned{window.y_from, window.y_to, window.x_from, window.x_to};
    for (const Raw& r : detect(PlaneView::transposed(plane), turned, work)) {
      const double extent = r.last - r.first + 1;
      // The searched axis is now y, so the fitted value goes into x. The tilt changes sign because
      // turning the picture one way gives opposite slopes in the two passes; negated, both kinds
      // report the same turn with the same sign.
      out.push_back({Direction::Vertical,
                     {(r.intercept + r.slope * r.first + 0.5) / w, (r.first + 0.5) / h},
                     {(r.intercept + r.slope * r.last + 0.5) / w, (r.last + 0.5) / h},
                     -degrees(std::atan(r.slope)),
                     extent / h,
                     std::min(static_cast<double>(r.count) / extent, 1.0),
                     r.rms,
                     r.contrast});
    }
  }
  return out;
}

}  // namespace tandel_core::level
