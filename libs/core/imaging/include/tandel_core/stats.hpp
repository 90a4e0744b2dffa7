// Numbers of a render: luminance distribution, clipping, channel means and
// saturation for the agent, and the blank-white test run on every preview.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "tandel_core/image.hpp"

namespace tandel_core::stats {

// Luminance summary of a strided sample (the same record whether blank or not).
struct Blank {
  double mean = 0;
  double std_dev = 0;
  std::uint8_t p1 = 0;
  std::uint8_t p99 = 0;

  // "luma mean 254.6, std dev 0.41, p1 253, p99 255"
  std::string display() const;
};

struct ImageStats {
  double mean = 0;
  std::array<double, 3> shadows{};
  std::array<double, 3> highlights{};
  std::array<double, 3> channel_means{};
  double saturation = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::array<std::uint8_t, 7> percentiles{};  // 1, 5, 25, 50, 75, 95, 99

  std::string summary() const;
};

// Decodes a JPEG render (no colour conversion) and measures every pixel.
[[nodiscard]] std::expected<ImageStats, AnalysisError> compute(std::span<const std::uint8_t> jpeg);
// The measuring pass of compute, for a render already decoded.
ImageStats compute_image(const RgbImage& image);

// Nothing for an image without pixels.
std::optional<Blank> luma(const RgbImage& image);
// The summary when the image counts as blank white, else nothing.
std::optional<Blank> blank(const RgbImage& image);

// A share 0-1 as a percentage text: "0", "<0.1", else one decimal.
std::string percent(double share);

}  // namespace tandel_core::stats
