// The straight-line detector behind levelling: a gradient Hough search over
// ±20° and the tracing and fitting of each candidate along its edge.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tandel_core/image.hpp"

namespace tandel_core::level {

// One float per pixel, rows top first.
struct Plane {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<float> values;
  float at(std::uint32_t x, std::uint32_t y) const { return values[std::size_t{y} * width + x]; }
};

// A read-only view of a plane, possibly transposed: pixel (x, y) is
// data[y * row_step + x * column_step].
struct PlaneView {
  const float* data = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t column_step = 1;
  std::size_t row_step = 0;
  float at(std::uint32_t x, std::uint32_t y) const { return data[y * row_step + x * column_step]; }
  static PlaneView of(const Plane& p) { return {p.values.data(), p.width, p.height, 1, p.width}; }
  // Width and height swapped: the transpose's pixel (x, y) is the plane's (y, x).
  static PlaneView transposed(const Plane& p) { return {p.values.data(), p.height, p.width, p.width, 1}; }
};

// Pixel window: from inclusive, to exclusive.
struct Window {
  std::int64_t x_from = 0, x_to = 0, y_from = 0, y_to = 0;
};

// Gradients of the smoothed plane, zero on the outermost rows and columns. The
// magnitude is worked out where it is read, which keeps a full-size plane out
// of memory.
struct Gradients {
  Plane gx, gy;
  float magnitude(std::size_t i) const { return std::sqrt(gx.values[i] * gx.values[i] + gy.values[i] * gy.values[i]); }
  float magnitude(std::uint32_t x, std::uint32_t y) const { return magnitude(std::size_t{y} * gx.width + x); }
};

// Buffers of one levelling call, reused by its horizontal and vertical passes.
struct Workspace {
  Gradients gradients;
  std::vector<float> samples;
  std::vector<std::uint32_t> votes;
};

struct Point {
  double x = 0, y = 0;
};

struct Run {
  std::size_t start = 0, end = 0;  // indices into a point list, end exclusive
  double length = 0;
};

// y = a + b u + c u², u = (x - centre) / scale.
struct Model {
  double centre = 0, scale = 1, a = 0, b = 0, c = 0;
  double at(double x) const {
    const double u = (x - centre) / scale;
    return a + b * u + c * u * u;
  }
  static Model straight(double intercept, double slope) { return {0, 1, intercept, slope, 0}; }
  static std::optional<Model> quadratic(const std::vector<Point>& points);
};

// One traced line y = intercept + slope x in the searched plane's coordinates.
struct Raw {
  double intercept = 0, slope = 0;
  double first = 0, last = 0;
  std::size_t count = 0;
  double rms = 0, contrast = 0, score = 0;
};

// The tracing context built once per detector call.
struct Ctx {
  const PlaneView& plane;
  const Gradients& gradients;
  std::int64_t x_from, x_to, y_from, y_to;  // the clipped window
  double span;                              // the window's width before clipping
  float threshold;

  std::optional<Raw> candidate(double rho, double theta_deg, int polarity) const;
  std::optional<Raw> refine(std::vector<Point> points, int polarity) const;
  std::vector<Point> collect(const Model& model, int polarity, double band) const;
  std::vector<Run> runs(const std::vector<Point>& points) const;
  std::optional<Model> model(const std::vector<Point>& points) const;
};

Plane luminance(const RgbImage& image);
// Into `out`, reusing its buffers.
void gradients(const PlaneView& plane, Gradients& out);
Gradients gradients(const Plane& plane);
float threshold(const Gradients& gradients, const Window& clipped, std::vector<float>& samples);
float threshold(const Gradients& gradients, const Window& clipped);
// Total least squares: (intercept, slope); none below 2 points or at 45° or steeper.
std::optional<std::pair<double, double>> fit(const std::vector<Point>& points);
// At most three lines, highest score first.
std::vector<Raw> detect(const Plane& plane, const Window& window);
std::vector<Raw> detect(const PlaneView& plane, const Window& window, Workspace& work);

}  // namespace tandel_core::level
