// Tone-curve checks and their settings form.
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/curve.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/params.hpp"

namespace tandel_core::curve {

// Turns requested or stored curve data into integer points and back. validate checks count, number
// and range, rounds, and only then checks the order of the points. from_dump and to_dump convert
// between point pairs and the flat x, y, x, y array held in the settings; from_dump accepts an
// even-length array of numbers without applying the range or order rules of validate. Channel
// names pass through params::normalize first, so case and extra blanks do not matter, and three of
// them select the master curve.
std::optional<Channel> Channel::parse(std::string_view text) {
  const std::string name = params::normalize(text);
  if (name == "master" || name == "rgb" || name == "luminance") return Channel(Master);
  if (name == "red") return Channel(Red);
  if (name == "green") return Channel(Green);
  if (name == "blue") return Channel(Blue);
  return std::nullopt;
}

std::expected<Validated, Error> validate(std::span<const Requested> points) {
  if (points.size() < 2) return std::unexpected("a curve needs at least 2 points (the linear curve is (0,0) (255,255))");
  if (points.size() > MAX_POINTS)
    return std::unexpected(fmt::format("a curve can have at most {} points; got {}", MAX_POINTS, points.size()));
  Validated out;
  for (const auto& [x, y] : points) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::unexpected("curve points must be numbers");
    if (x < 0 || x > 255 || y < 0 || y > 255)
      return std::unexpected(fmt::format("point ({}, {}) is outside 0–255; both coordinates must be in 0–255",
                                         plain_number(x), plain_number(y)));
    // The range check above comes first, so the rounded values stay within 0–255 and the casts
    // below cannot overflow.
    const double rx = std::round(x);
    const double ry = std::round(y);
    if (std::abs(rx - x) > 1e-9 || std::abs(ry - y) > 1e-9) out.rounded = true;
    out.points.emplace_back(static_cast<std::int64_t>(rx), static_cast<std::int64_t>(ry));
  }
  // Order is checked on the rounded points, since distinct requests can meet on one x: 10.2 and
  // 10.4 both become 10, and the second is refused.
  for (std::size_t i = 1; i < out.points.size(); ++i) {
    const auto& a = out.points[i - 1];
    const auto& b = out.points[i];
    if (b.first <= a.first)
      return std::unexpected(fmt::format("x must strictly increase from point to point; ({}, {}) is followed by ({}, {})",
                                         a.first, a.second, b.first, b.second));
  }
  return out;
}

std::optional<std::vector<Point>> from_dump(const tandel_base::json::Value& value) {
  // An odd count would leave an x without its y. An empty array passes and gives an empty list,
  // not nullopt.
  if (!value.is_array() || value.size() % 2 != 0) return std::nullopt;
  std::vector<std::int64_t> flat;
  flat.reserve(value.size());
  for (const auto& element : value) {
    if (element.is_number_unsigned()) {
      const auto n = element.get<std::uint64_t>();
      // Values above INT64_MAX are clamped, because a plain cast would turn them negative.
      flat.push_back(n > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(n));
    } else if (element.is_number_integer()) {
      flat.push_back(element.get<std::int64_t>());
    } else if (element.is_number_float()) {
      flat.push_back(round_saturating(element.get<double>()));
    } else {
      return std::nullopt;
    }
  }
  std::vector<Point> points;
  points.reserve(flat.size() / 2);
  for (std::size_t i = 0; i < flat.size(); i += 2) points.emplace_back(flat[i], flat[i + 1]);
  return points;
}

tandel_base::json::Value to_dump(std::span<const Point> points) {
  auto out = tandel_base::json::Value::array();
  for (const auto& [x, y] : points) {
    out.push_back(x);
    out.push_back(y);
  }
  return out;
}

std::string describe(std::span<const Point> points) {
  std::string out;
  for (const auto& [x, y] : points) {
    if (!out.empty()) out += ' ';
    out += fmt::format("({},{})", x, y);
  }
  return out;
}

}  // namespace tandel_core::curve
