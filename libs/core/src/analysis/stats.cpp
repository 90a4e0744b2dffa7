// Render statistics and the blank-white test.
#include "tandel_core/analysis/stats.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "analysis/jpeg.hpp"
#include "analysis/text.hpp"

namespace tandel_core::stats {
namespace {

using Histogram = std::array<std::uint64_t, 256>;

// Y = 0.2126 R + 0.7152 G + 0.0722 B, each product taken from a table so the
// hot loops add three numbers; the sum is the same double as the formula's.
struct LumaTables {
  std::array<double, 256> r, g, b;
  LumaTables() {
    for (int v = 0; v < 256; ++v) {
      r[v] = 0.2126 * v;
      g[v] = 0.7152 * v;
      b[v] = 0.0722 * v;
    }
  }
  double y(const std::uint8_t* p) const { return r[p[0]] + g[p[1]] + b[p[2]]; }
};
const LumaTables& tables() {
  static const LumaTables t;
  return t;
}

// Y rounded half away from zero (Y is never negative), capped at 255.
inline unsigned bin(double y) {
  const auto t = static_cast<unsigned>(y);
  const unsigned rounded = t + (y - t >= 0.5 ? 1u : 0u);
  return rounded > 255 ? 255 : rounded;
}

// The lowest bin whose cumulative count reaches ceil(n q / 100); 255 when none does.
std::uint8_t percentile(const Histogram& histogram, std::uint64_t n, std::uint64_t q) {
  const std::uint64_t target = (n * q + 99) / 100;
  std::uint64_t cumulative = 0;
  for (unsigned i = 0; i < 256; ++i) {
    cumulative += histogram[i];
    if (cumulative >= target) return static_cast<std::uint8_t>(i);
  }
  return 255;
}

}  // namespace

std::string Blank::display() const {
  return fmt::format("luma mean {}, std dev {}, p1 {}, p99 {}", analysis_text::fixed(mean, 1),
                     analysis_text::fixed(std_dev, 2), p1, p99);
}

std::string percent(double share) {
  const double p = share * 100;
  if (p == 0) return "0";
  if (p < 0.05) return "<0.1";
  return analysis_text::fixed(p, 1);
}

std::string ImageStats::summary() const {
  using analysis_text::fixed;
  const auto& p = percentiles;
  return fmt::format(
      "Image statistics of this {}x{} render (8-bit sRGB, 0-255): luminance p1 {} p5 {} p25 {} median {} p75 {} "
      "p95 {} p99 {}, mean {}. Clipped (% of pixels) shadows R {} G {} B {}, highlights R {} G {} B {}. "
      "Channel means R {} G {} B {}. Mean saturation {}%.",
      width, height, p[0], p[1], p[2], p[3], p[4], p[5], p[6], fixed(mean, 0), percent(shadows[0]),
      percent(shadows[1]), percent(shadows[2]), percent(highlights[0]), percent(highlights[1]),
      percent(highlights[2]), fixed(channel_means[0], 0), fixed(channel_means[1], 0), fixed(channel_means[2], 0),
      fixed(saturation * 100, 0));
}

ImageStats compute_image(const RgbImage& image) {
  const auto& t = tables();
  Histogram histogram{};
  std::array<std::uint64_t, 3> low{}, high{}, sums{};
  double y_sum = 0;
  double saturation = 0;
  const std::size_t count = std::min(image.pixel_count(), image.pixels.size() / 3);
  const std::uint8_t* p = image.pixels.data();
  for (std::size_t i = 0; i < count; ++i, p += 3) {
    const unsigned r = p[0], g = p[1], b = p[2];
    low[0] += r < 2;
    low[1] += g < 2;
    low[2] += b < 2;
    high[0] += r >= 254;
    high[1] += g >= 254;
    high[2] += b >= 254;
    sums[0] += r;
    sums[1] += g;
    sums[2] += b;
    const double y = t.y(p);
    ++histogram[bin(y)];
    y_sum += y;
    const unsigned mx = std::max({r, g, b});
    if (mx > 0) saturation += static_cast<double>(mx - std::min({r, g, b})) / mx;
  }
  const std::uint64_t n = image.pixel_count() == 0 ? 1 : image.pixel_count();
  const double N = static_cast<double>(n);
  ImageStats s;
  s.mean = y_sum / N;
  for (int c = 0; c < 3; ++c) {
    s.shadows[c] = static_cast<double>(low[c]) / N;
    s.highlights[c] = static_cast<double>(high[c]) / N;
    s.channel_means[c] = static_cast<double>(sums[c]) / N;
  }
  s.saturation = saturation / N;
  s.width = image.width;
  s.height = image.height;
  constexpr std::array<std::uint64_t, 7> qs{1, 5, 25, 50, 75, 95, 99};
  for (std::size_t i = 0; i < qs.size(); ++i) s.percentiles[i] = percentile(histogram, n, qs[i]);
  return s;
}

std::expected<ImageStats, std::string> compute(std::span<const std::uint8_t> bytes) {
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode the preview: " + image.error());
  return compute_image(*image);
}

std::optional<Blank> luma(const RgbImage& image) {
  if (image.width == 0 || image.height == 0 || image.pixels.size() < image.pixel_count() * 3) return std::nullopt;
  const double area = static_cast<double>(image.width) * static_cast<double>(image.height);
  const auto step = static_cast<std::uint32_t>(std::max(1.0, std::ceil(std::sqrt(area / 1'000'000.0))));
  const auto& t = tables();
  Histogram histogram{};
  double sum = 0, squares = 0;
  std::uint64_t n = 0;
  for (std::uint32_t row = 0; row < image.height; row += step) {
    for (std::uint32_t col = 0; col < image.width; col += step) {
      const double y = t.y(image.at(col, row));
      ++histogram[bin(y)];
      sum += y;
      squares += y * y;
      ++n;
    }
  }
  const double mean = sum / static_cast<double>(n);
  const double variance = squares / static_cast<double>(n) - mean * mean;
  return Blank{mean, std::sqrt(std::max(variance, 0.0)), percentile(histogram, n, 1), percentile(histogram, n, 99)};
}

std::optional<Blank> blank(const RgbImage& image) {
  auto summary = luma(image);
  if (!summary) return std::nullopt;
  const bool white = summary->mean >= 250 &&
                     (summary->std_dev <= 1.5 || (summary->std_dev <= 3 && summary->p1 == summary->p99));
  if (!white) return std::nullopt;
  return summary;
}

}  // namespace tandel_core::stats
