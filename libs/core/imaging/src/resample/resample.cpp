// Separable resampling: one horizontal pass into a float buffer, one vertical pass out.
#include "tandel_core/resample.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tandel_core::resample {
namespace {

double kernel(Filter filter, double x) {
  x = std::abs(x);
  if (filter == Filter::Triangle) return x < 1 ? 1 - x : 0;
  if (x < 1e-12) return 1;
  if (x >= 3) return 0;
  const double px = std::numbers::pi * x;
  return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// For each output position, the first source index and its normalised weights.
struct Taps {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> count;
  std::vector<float> weights;  // `stride` per output position
  std::uint32_t stride = 0;
};

Taps taps(std::uint32_t from, std::uint32_t to, Filter filter) {
  const double radius = filter == Filter::Triangle ? 1.0 : 3.0;
  const double scale = static_cast<double>(from) / to;
  const double widen = std::max(scale, 1.0);
  const double support = radius * widen;
  Taps t;
  t.stride = static_cast<std::uint32_t>(std::ceil(support) * 2 + 1);
  t.first.resize(to);
  t.count.resize(to);
  t.weights.assign(static_cast<std::size_t>(to) * t.stride, 0.0f);
  std::vector<double> w(t.stride);
  for (std::uint32_t i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * scale;
    const auto lo = static_cast<std::int64_t>(std::max(0.0, std::floor(centre - support)));
    const auto hi = static_cast<std::int64_t>(std::min<double>(from, std::ceil(centre + support)));
    double sum = 0;
    std::uint32_t n = 0;
    for (std::int64_t j = lo; j < hi && n < t.stride; ++j, ++n) {
      w[n] = kernel(filter, (static_cast<double>(j) + 0.5 - centre) / widen);
      sum += w[n];
    }
    t.first[i] = static_cast<std::uint32_t>(lo);
    t.count[i] = n;
    for (std::uint32_t k = 0; k < n; ++k)
      t.weights[static_cast<std::size_t>(i) * t.stride + k] = static_cast<float>(sum != 0 ? w[k] / sum : 0);
  }
  return t;
}

// Clamped, then rounded half up (the value is not negative by then).
inline std::uint8_t to_byte(float v) {
  v = v < 0 ? 0 : v > 255 ? 255 : v;
  return static_cast<std::uint8_t>(static_cast<int>(v + 0.5f));
}

}  // namespace

RgbImage resize(const RgbImage& image, std::uint32_t width, std::uint32_t height, Filter filter) {
  return resize_area(image, 0, 0, image.width, image.height, width, height, filter);
}

// Output rows are made in bands: the source rows a band needs are filtered
// horizontally into one small float buffer that every band reuses, so a large
// picture never needs a float copy of its own size.
RgbImage resize_area(const RgbImage& image, std::uint32_t left, std::uint32_t top, std::uint32_t src_width,
                     std::uint32_t src_height, std::uint32_t width, std::uint32_t height, Filter filter) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  if (width == 0 || height == 0) return out;
  if (src_width == 0 || src_height == 0) {
    std::fill(out.pixels.begin(), out.pixels.end(), 0);  // nothing to sample: black
    return out;
  }
  const Taps h = taps(src_width, width, filter);
  const Taps v = taps(src_height, height, filter);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  constexpr std::uint32_t band = 32;
  std::vector<float> middle;
  std::vector<float> acc(stride);
  for (std::uint32_t y0 = 0; y0 < height; y0 += band) {
    const std::uint32_t y1 = std::min(height, y0 + band);
    std::uint32_t first = v.first[y0], last = first;
    for (std::uint32_t y = y0; y < y1; ++y) {
      first = std::min(first, v.first[y]);
      last = std::max(last, v.first[y] + v.count[y]);
    }
    middle.resize(static_cast<std::size_t>(last - first) * stride);
    // Horizontal: the band's source rows to `width` columns.
    for (std::uint32_t sy = first; sy < last; ++sy) {
      const std::uint8_t* row = image.at(left, top + sy);
      float* dst = middle.data() + static_cast<std::size_t>(sy - first) * stride;
      for (std::uint32_t x = 0; x < width; ++x) {
        const float* w = h.weights.data() + static_cast<std::size_t>(x) * h.stride;
        const std::uint8_t* src = row + static_cast<std::size_t>(h.first[x]) * 3;
        float r = 0, g = 0, b = 0;
        for (std::uint32_t k = 0; k < h.count[x]; ++k, src += 3) {
          r += w[k] * src[0];
          g += w[k] * src[1];
          b += w[k] * src[2];
        }
        dst[x * 3 + 0] = r;
        dst[x * 3 + 1] = g;
        dst[x * 3 + 2] = b;
      }
    }
    // Vertical: accumulate whole rows, so the inner loop runs along memory.
    for (std::uint32_t y = y0; y < y1; ++y) {
      std::fill(acc.begin(), acc.end(), 0.0f);
      const float* w = v.weights.data() + static_cast<std::size_t>(y) * v.stride;
      for (std::uint32_t k = 0; k < v.count[y]; ++k) {
        const float* src = middle.data() + (static_cast<std::size_t>(v.first[y]) + k - first) * stride;
        const float wk = w[k];
        for (std::size_t i = 0; i < stride; ++i) acc[i] += wk * src[i];
      }
      std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * stride;
      for (std::size_t i = 0; i < stride; ++i) dst[i] = to_byte(acc[i]);
    }
  }
  return out;
}

}  // namespace tandel_core::resample
