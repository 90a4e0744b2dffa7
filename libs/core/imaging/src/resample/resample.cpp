// Separable resampling: a vertical pass into one float row, then a horizontal pass out.
#include "tandel_core/resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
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
  // The taps repeat every `period` outputs, `shift` sources further on, where
  // no edge cuts them: those are copied instead of evaluating the kernel again.
  const std::uint32_t g = std::gcd(from, to), period = to / g, shift = from / g;
  std::vector<bool> whole(to, false);
  for (std::uint32_t i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * scale;
    const double lo_edge = std::floor(centre - support), hi_edge = std::ceil(centre + support);
    const auto lo = static_cast<std::int64_t>(std::max(0.0, lo_edge));
    const auto hi = static_cast<std::int64_t>(std::min<double>(from, hi_edge));
    whole[i] = lo_edge >= 0 && hi_edge <= from && hi - lo <= t.stride;
    float* row = t.weights.data() + static_cast<std::size_t>(i) * t.stride;
    if (whole[i] && i >= period && whole[i - period] && lo == std::int64_t{t.first[i - period]} + shift &&
        hi - lo == t.count[i - period]) {
      t.first[i] = static_cast<std::uint32_t>(lo);
      t.count[i] = t.count[i - period];
      std::copy_n(row - static_cast<std::size_t>(period) * t.stride, t.stride, row);
      continue;
    }
    double sum = 0;
    std::uint32_t n = 0;
    for (std::int64_t j = lo; j < hi && n < t.stride; ++j, ++n) {
      w[n] = kernel(filter, (static_cast<double>(j) + 0.5 - centre) / widen);
      sum += w[n];
    }
    t.first[i] = static_cast<std::uint32_t>(lo);
    t.count[i] = n;
    for (std::uint32_t k = 0; k < n; ++k) row[k] = static_cast<float>(sum != 0 ? w[k] / sum : 0);
  }
  return t;
}

// Clamped, then rounded half up (the value is not negative by then).
inline std::uint8_t to_byte(float v) {
  v = v < 0 ? 0 : v > 255 ? 255 : v;
  return static_cast<std::uint8_t>(static_cast<int>(v + 0.5f));
}

// Source rows as floats, each converted once: a shrinking pass reads every
// source row for several output rows, and converting its bytes again each
// time cost as much as the sums. The rows in use for one output row are at
// most `stride` consecutive ones, so a ring of that many slots holds them.
class FloatRows {
 public:
  FloatRows(const RgbImage& image, std::uint32_t left, std::uint32_t top, std::size_t n, std::uint32_t slots)
      : image_(&image), left_(left), top_(top), n_(n), held_(slots, -1),
        rows_(static_cast<std::size_t>(slots) * n) {}

  [[gnu::always_inline]] const float* row(std::uint32_t y) {
    const std::size_t slot = y % held_.size();
    float* out = rows_.data() + slot * n_;
    if (held_[slot] != std::int64_t{y}) {
      const std::uint8_t* src = image_->at(left_, top_ + y);
      for (std::size_t i = 0; i < n_; ++i) out[i] = static_cast<float>(src[i]);
      held_[slot] = y;
    }
    return out;
  }

 private:
  const RgbImage* image_;
  std::uint32_t left_, top_;
  std::size_t n_;
  std::vector<std::int64_t> held_;
  std::vector<float> rows_;
};

// One output row of the vertical pass: the weighted sum of `count` source rows
// of `n` values each, two rows per sweep so `acc` is read and written half as often.
[[gnu::always_inline]] inline void vertical_row(FloatRows& rows, std::uint32_t first, std::uint32_t count,
                                                const float* w, std::size_t n, float* acc) {
  const float* s0 = rows.row(first);
  for (std::size_t i = 0; i < n; ++i) acc[i] = w[0] * s0[i];
  std::uint32_t k = 1;
  for (; k + 1 < count; k += 2) {
    const float* a = rows.row(first + k);
    const float* b = rows.row(first + k + 1);
    const float wa = w[k], wb = w[k + 1];
    for (std::size_t i = 0; i < n; ++i) acc[i] += wa * a[i] + wb * b[i];
  }
  if (k < count) {
    const float* a = rows.row(first + k);
    const float wa = w[k];
    for (std::size_t i = 0; i < n; ++i) acc[i] += wa * a[i];
  }
}

// Four floats in one vector register (a GCC and clang extension): written as
// plain loops over four floats, the pass below was left scalar.
using Lanes = float __attribute__((vector_size(16)));

// The four floats at `p`, which need not be aligned.
inline Lanes lanes_at(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The horizontal pass of one row. Every output pixel runs the full `stride`
// taps (the unused ones weigh 0 and read the zeroed tail of `row`), so the
// loops have no per-pixel bounds. A tap adds R, G, B and the next pixel's R
// (dropped at the end) as one vector; two pixels at once keep two
// independent sums in flight.
[[gnu::always_inline]] inline void horizontal_row(const Taps& h, const float* row, std::uint32_t width,
                                                  std::uint8_t* dst) {
  const std::uint32_t stride = h.stride;
  std::uint32_t x = 0;
  for (; x + 2 <= width; x += 2) {
    Lanes a = {}, b = {};
    const float* w = h.weights.data() + static_cast<std::size_t>(x) * stride;
    const float* p = row + static_cast<std::size_t>(h.first[x]) * 3;
    const float* q = row + static_cast<std::size_t>(h.first[x + 1]) * 3;
    for (std::uint32_t k = 0; k < stride; ++k) {
      a += w[k] * lanes_at(p + k * 3);
      b += w[stride + k] * lanes_at(q + k * 3);
    }
    for (int c = 0; c < 3; ++c) {
      dst[x * 3 + c] = to_byte(a[c]);
      dst[x * 3 + 3 + c] = to_byte(b[c]);
    }
  }
  if (x < width) {
    Lanes a = {};
    const float* w = h.weights.data() + static_cast<std::size_t>(x) * stride;
    const float* p = row + static_cast<std::size_t>(h.first[x]) * 3;
    for (std::uint32_t k = 0; k < stride; ++k) a += w[k] * lanes_at(p + k * 3);
    for (int c = 0; c < 3; ++c) dst[x * 3 + c] = to_byte(a[c]);
  }
}

// Where the system can pick a function's variant at load time, the passes
// are also built for AVX2: the same operations in the same order on wider
// registers (no fused multiply-add), so the pixels come out the same either way.
#if defined(__x86_64__) && defined(__ELF__)
#define TANDEL_RESAMPLE_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define TANDEL_RESAMPLE_CLONES
#endif

// Every output row: its vertical pass into `row` (float, zeroed past the
// source width), then its horizontal pass straight into `out`.
TANDEL_RESAMPLE_CLONES void resize_rows(FloatRows& source, const Taps& h, const Taps& v, std::size_t n,
                                        std::uint32_t width, std::uint32_t height, float* row, std::uint8_t* out) {
  const std::size_t out_stride = static_cast<std::size_t>(width) * 3;
  for (std::uint32_t y = 0; y < height; ++y) {
    vertical_row(source, v.first[y], v.count[y], v.weights.data() + static_cast<std::size_t>(y) * v.stride, n, row);
    horizontal_row(h, row, width, out + static_cast<std::size_t>(y) * out_stride);
  }
}

}  // namespace

RgbImage resize(const RgbImage& image, std::uint32_t width, std::uint32_t height, Filter filter) {
  return resize_area(image, 0, 0, image.width, image.height, width, height, filter);
}

// Vertical pass first, one output row at a time into a single float row of
// source width, then the horizontal pass of that row straight into the output:
// no buffer grows with the picture, and the harder horizontal pass only runs
// over output rows.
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
  const std::size_t n = static_cast<std::size_t>(src_width) * 3;
  // Room for the last pixel's full run of taps plus its fourth lane, zeroed.
  std::vector<float> row(n + (static_cast<std::size_t>(h.stride) + 1) * 3, 0.0f);
  FloatRows source(image, left, top, n, v.stride);
  resize_rows(source, h, v, n, width, height, row.data(), out.pixels.data());
  return out;
}

}  // namespace tandel_core::resample
