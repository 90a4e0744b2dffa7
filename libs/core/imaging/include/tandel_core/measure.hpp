// Spot readings: the colour of small square patches of an sRGB render, read
// the way a photographer reads it with Lightroom's eyedropper, with a close-up
// picture of each patch; and which develop settings move the picture's frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/image.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_core::measure {

namespace json = tandel_base::json;

inline constexpr std::size_t max_spots = 6;

struct Spot {
  std::string label;
  double x = 0;
  double y = 0;
  double size = 0;  // fraction of the long edge; 0 means the default 0.01

  std::string to_json() const;
  // An object {label, x, y, size?} or an array [label, x, y, size?].
  [[nodiscard]] static std::expected<Spot, json::Error> from_json(const json::Value& value);
};

// A JSON array of spots.
[[nodiscard]] std::expected<std::vector<Spot>, json::Error> spots_from_json(const json::Value& value);

enum class ReadingFlag { Uneven, Clipped, BeyondSrgb };

struct Reading {
  std::string label;
  double x = 0;
  double y = 0;
  std::uint32_t patch = 0;
  std::array<double, 3> lab{};
  std::array<std::uint8_t, 3> srgb{};
  std::array<double, 3> lightroom{};
  double spread = 0;
  double clipped = 0;
  double gamut_edge = 0;

  std::string describe() const;
  // The one-line form for the chat's step line ("short" itself is a C++ keyword).
  std::string short_text() const;
  std::vector<std::string> warnings() const;
  std::vector<ReadingFlag> flags() const;
  std::array<long long, 3> whole_lab() const;

  std::string to_json() const;
  [[nodiscard]] static std::expected<Reading, json::Error> from_json(const json::Value& value);
  bool operator==(const Reading&) const = default;
};

struct Measured {
  Reading reading;
  std::vector<std::uint8_t> jpeg;  // the 160 x 160 close-up
};

struct Patch {
  std::uint32_t side = 0;
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  bool operator==(const Patch&) const = default;
};

struct Figures {
  std::array<double, 3> lab{};
  std::array<std::uint8_t, 3> srgb{};
  std::array<double, 3> lightroom{};
};

[[nodiscard]] std::expected<void, AnalysisError> validate(std::span<const Spot> spots);
[[nodiscard]] std::expected<std::vector<Measured>, AnalysisError> measure(const RgbImage& image, std::span<const Spot> spots);
[[nodiscard]] std::expected<Reading, AnalysisError> read(const RgbImage& image, const Spot& spot);
[[nodiscard]] std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> jpeg);
Patch patch(std::uint32_t width, std::uint32_t height, const Spot& spot);
// `index` is the spot's 0-based number (for the name of an unlabelled spot).
Reading reading(const RgbImage& image, const Spot& spot, std::size_t index);
[[nodiscard]] std::expected<std::vector<std::uint8_t>, AnalysisError> closeup(const RgbImage& image, const Patch& patch);
// Lab, 8-bit sRGB and Lightroom's percentages of a mean linear-light sRGB colour.
Figures figures(const std::array<double, 3>& linear);

bool moves_the_frame(std::string_view key);
// The entries of a develop-settings object whose keys move the frame.
json::Value framing(const json::Value& settings);

}  // namespace tandel_core::measure
