// Close-up views: crops of the full-size image at 50, 100 or 200 percent of
// the photo's own pixels, cut where the model asks to look closer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/image.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_core::detail {

namespace json = tandel_base::json;

inline constexpr std::size_t max_regions = 2;
inline constexpr std::size_t full_size_memory_limit = std::size_t{512} << 20;

// One close-up request: a centre as fractions of the render and a zoom in percent.
struct Region {
  std::string label;
  double x = 0;
  double y = 0;
  std::uint32_t zoom = 0;

  std::string to_json() const;
  // An object {label, x, y, zoom} or an array [label, x, y, zoom].
  [[nodiscard]] static std::expected<Region, json::Error> from_json(const json::Value& value);
  bool operator==(const Region&) const = default;
};

std::string regions_to_json(std::span<const Region> regions);
[[nodiscard]] std::expected<std::vector<Region>, json::Error> regions_from_json(const json::Value& value);

struct View {
  std::string label;
  std::vector<std::uint8_t> jpeg;
  std::uint32_t left = 0, top = 0;
  std::uint32_t width = 0, height = 0;
  std::uint32_t full_width = 0, full_height = 0;
  std::uint32_t zoom = 0;
  std::uint32_t out_width = 0, out_height = 0;

  // The model's sentence for the view, numbered from 1.
  std::string line(std::size_t number) const;
  std::string caption() const;
};

[[nodiscard]] std::expected<void, AnalysisError> validate(std::span<const Region> regions);
// The full-size JPEG to 8-bit sRGB, within the 512 MiB decoding limit.
[[nodiscard]] std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> jpeg);
[[nodiscard]] std::expected<View, AnalysisError> view(const RgbImage& image, const Region& region);
[[nodiscard]] std::expected<std::vector<View>, AnalysisError> views(const RgbImage& image, std::span<const Region> regions);

}  // namespace tandel_core::detail
