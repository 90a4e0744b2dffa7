// Points between the sensor frame and the shown render, and shown sizes.
//
// A crop frame is the rectangle between (left, top) and (right, bottom) of the
// sensor frame whose sides are turned by the crop angle; A and B are its own
// width and height in pixels. The orientation then turns the frame by quarter
// turns before it is shown.
#include <cmath>

#include "crop/numbers.hpp"
#include "tandel_core/crop.hpp"

namespace tandel_core::crop {
Frame frame_of(const CropRect& crop, const Geometry& g) {
  Frame f;
  const bool turned = (g.orientation & 1) != 0;
  f.sw = turned ? g.height : g.width;
  f.sh = turned ? g.width : g.height;
  const double theta = crop.angle * DEG_TO_RAD;
  f.cos = std::cos(theta);
  f.sin = std::sin(theta);
  const double cw = (crop.right - crop.left) * f.sw;
  const double ch = (crop.bottom - crop.top) * f.sh;
  f.a = cw * f.cos + ch * f.sin;
  f.b = ch * f.cos - cw * f.sin;
  f.left = crop.left * f.sw;
  f.top = crop.top * f.sh;
  return f;
}

Point Frame::sensor_pixels(Point frame) const {
  return {left + frame.x * a * cos - frame.y * b * sin, top + frame.x * a * sin + frame.y * b * cos};
}

std::pair<double, double> Geometry::shown_size() const {
  const Frame f = frame_of(crop, *this);
  if (orientation & 1) return {f.b, f.a};
  return {f.a, f.b};
}

Point Geometry::render_to_sensor(Point render) const {
  const Frame f = frame_of(crop, *this);
  const Point p = f.sensor_pixels(to_frame(render, orientation));
  return {ratio(p.x, f.sw), ratio(p.y, f.sh)};
}

Point Geometry::sensor_to_render(Point sensor) const {
  const Frame f = frame_of(crop, *this);
  const double dx = sensor.x * f.sw - f.left;
  const double dy = sensor.y * f.sh - f.top;
  const Point frame{ratio(dx * f.cos + dy * f.sin, f.a), ratio(dy * f.cos - dx * f.sin, f.b)};
  return from_frame(frame, orientation);
}

std::array<Point, 4> Geometry::crop_on_full() const {
  Geometry full = *this;
  full.crop = FULL_FRAME;
  std::array<Point, 4> out;
  const std::array<Point, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (std::size_t i = 0; i < 4; ++i) out[i] = full.sensor_to_render(render_to_sensor(corners[i]));
  return out;
}

Size cropped_size(const CropRect& crop, const Geometry& geometry) {
  Geometry g = geometry;
  g.crop = crop;
  const auto [w, h] = g.shown_size();
  return {pixels(w), pixels(h)};
}

}  // namespace tandel_core::crop
