// Tone curves: the channel a request addresses, checking requested points,
// reading curves from the settings and wording them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/text_error.hpp"
#include "tandel_base/json_fwd.hpp"

namespace tandel_core::curve {

// Why a requested curve is refused.
struct ErrorTag;
using Error = tandel_base::TextError<ErrorTag>;

class Channel {
 public:
  enum Kind : std::uint8_t { Master = 0, Red = 1, Green = 2, Blue = 3 };

  constexpr Channel(Kind kind = Master) : kind_(kind) {}
  constexpr operator Kind() const { return kind_; }

  // Trimmed, lower-cased: "master", "rgb", "luminance", "red", "green", "blue".
  static std::optional<Channel> parse(std::string_view text);

 private:
  Kind kind_;
};

using Point = std::pair<std::int64_t, std::int64_t>;
using Requested = std::pair<double, double>;

inline constexpr std::size_t MAX_POINTS = 16;
inline constexpr std::string_view ROUNDED_NOTE = "curve points were rounded to whole numbers";

struct Validated {
  std::vector<Point> points;
  bool rounded = false;  // some coordinate moved; the caller adds ROUNDED_NOTE
  bool operator==(const Validated&) const = default;
};

// Requested points checked and rounded, or a sentence for the agent.
[[nodiscard]] std::expected<Validated, Error> validate(std::span<const Requested> points);

// A flat settings array x0, y0, x1, y1 ... as points; none when it is not a curve.
std::optional<std::vector<Point>> from_dump(const tandel_base::json::Value& value);

// Points as one flat array of integers.
tandel_base::json::Value to_dump(std::span<const Point> points);

// "(0,0) (128,140) (255,255)"
std::string describe(std::span<const Point> points);

}  // namespace tandel_core::curve
