// The before/after change map: where, and by how much, a render changed
// between the renders taken before and after an edit step, block by block.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tandel_core/image.hpp"

namespace tandel_core::regions {

inline constexpr std::uint32_t block_size = 8;
inline constexpr double change_threshold = 4;  // levels, in any channel

struct BlockGrid {
  std::uint32_t cols = 0;
  std::uint32_t rows = 0;
  std::vector<std::array<double, 3>> means;   // 8-bit scale
  std::vector<std::array<double, 3>> linear;  // linear light, 0-1
};

struct Third {
  double share = 0;
  double luminance = 0;
  bool operator==(const Third&) const = default;
};

struct Bounds {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Bounds&) const = default;
};

struct ChangeMap {
  double share = 0;
  std::optional<Bounds> bounds;
  double luminance = 0;
  std::array<double, 3> rgb{};
  std::array<Third, 9> thirds{};
  std::optional<std::pair<std::array<double, 3>, std::array<double, 3>>> colours;  // before, after
  double difference = 0;

  std::string summary() const;
};

[[nodiscard]] std::expected<ChangeMap, AnalysisError> compare(std::span<const std::uint8_t> before,
                                              std::span<const std::uint8_t> after);
[[nodiscard]] std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes);
BlockGrid blocks(const RgbImage& image);

}  // namespace tandel_core::regions
