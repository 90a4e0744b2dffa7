// Level lines: the straight edges found for levelling, the area of the render
// searched, the picture drawn for the model, and the lines' JSON form.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/text_error.hpp"
#include "tandel_base/json_fwd.hpp"
#include "tandel_core/image.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_core::level {

// Why a level line is refused.
struct LineErrorTag;
using LineError = tandel_base::TextError<LineErrorTag>;

enum class Direction { Horizontal, Vertical };

struct Line {
  Direction direction = Direction::Horizontal;
  std::array<double, 2> start{};  // (x, y) as fractions of width and height, at pixel centres
  std::array<double, 2> end{};
  double tilt = 0;      // degrees, positive when turned clockwise on screen
  double length = 0;    // fraction of the width (horizontal) or height (vertical)
  double coverage = 0;  // share of the extent with edge points, 0 … 1
  double rms = 0;       // perpendicular spread of the edge points, pixels
  double contrast = 0;  // mean luminance step across the edge, 0 … 255

  // Compact, keys in the fixed order; a non-finite number is written as null.
  std::string to_json() const;
  // The object form (keys in any order, unknown keys ignored, all eight
  // required) or an array of the eight values in order.
  [[nodiscard]] static std::expected<Line, tandel_base::json::Error> from_json(const tandel_base::json::Value& value);
  bool operator==(const Line&) const = default;
};

std::string lines_to_json(std::span<const Line> lines);
[[nodiscard]] std::expected<std::vector<Line>, tandel_base::json::Error> lines_from_json(const tandel_base::json::Value& value);

// Part of the render to search, as fractions from the top-left corner.
struct Area {
  double left = 0, top = 0, right = 1, bottom = 1;
  // Success, or one sentence saying what is wrong with the first bad value.
  [[nodiscard]] std::expected<void, LineError> validate() const;
};

enum class LineKinds { Horizontal = 0, Vertical = 1, Both = 2 };

using Colour = std::array<std::uint8_t, 3>;

struct NamedColour {
  std::string_view name;
  Colour colour;
};
// Line i of a result is drawn in entry i mod 6.
inline constexpr std::array<NamedColour, 6> palette{{{"red", {255, 48, 48}},
                                                      {"yellow", {255, 220, 0}},
                                                      {"cyan", {0, 225, 255}},
                                                      {"magenta", {255, 60, 255}},
                                                      {"lime", {120, 255, 40}},
                                                      {"orange", {255, 140, 0}}}};

struct Dash {
  double drawn = 0;
  double gap = 0;
};

// The strongest near-horizontal lines (at most three), then the strongest
// near-vertical ones (at most three), within ±20° of level or plumb.
std::vector<Line> find(const RgbImage& image, LineKinds kinds, const Area& area);

// The render (scaled to `max_side` when larger; 0 keeps it) with each line in its
// palette colour beside a dashed white true level or plumb reference.
RgbImage overlay(const RgbImage& image, std::span<const Line> lines, std::uint32_t max_side);

// Paints one anti-aliased segment with round ends; pixel centres at whole
// numbers, `radius` half the stroke's width; clipped to the picture.
void stroke(RgbImage& picture, Colour colour, std::optional<Dash> dash, double x0, double y0, double x1, double y1,
            double radius);

}  // namespace tandel_core::level
