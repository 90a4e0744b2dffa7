// Level line records: area check, JSON form, and the overlay picture.
#include "tandel_core/level/line.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tandel_core/json_records.hpp"
#include "tandel_core/resample.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_core::level {

namespace json = tandel_base::json;
using analysis_text::plain;

// ---- Area -------------------------------------------------------------------

std::expected<void, LineError> Area::validate() const {
  // The sides are checked in this order, and the first bad one is the one reported.
  for (const auto& [name, value] : {std::pair{"left", left}, std::pair{"top", top}, std::pair{"right", right},
                                    std::pair{"bottom", bottom}}) {
    // Must come before the range test: NaN compares false with everything and would pass it.
    if (!std::isfinite(value)) return std::unexpected(fmt::format("{} is not a number", name));
    if (value < 0 || value > 1)
      return std::unexpected(fmt::format("{} must be between 0 and 1, not {}", name, plain(value)));
  }
  constexpr double min_size = 0.05;
  // With a tolerance: 0.15 - 0.1 is 0.04999999999999999 in doubles.
  constexpr double tolerance = 1e-9;
  // A right edge left of the left one gives a negative difference, so swapped sides are refused
  // here as well.
  if (right - left < min_size - tolerance)
    return std::unexpected(fmt::format("right must be at least {} more than left (left {}, right {})", plain(min_size),
                                       plain(left), plain(right)));
  if (bottom - top < min_size - tolerance)
    return std::unexpected(fmt::format("bottom must be at least {} more than top (top {}, bottom {})", plain(min_size),
                                       plain(top), plain(bottom)));
  return {};
}

// ---- JSON -------------------------------------------------------------------

namespace {

// The order is shared: line_of takes its values by these positions, and the array form of a line
// has no names to go by. A new field must go into the same place in all of them.
constexpr std::array<std::string_view, 8> field_names{"direction", "start", "end",      "tilt",
                                                      "length",    "coverage", "rms", "contrast"};

// Accepts the name or its index, 0 for horizontal and 1 for vertical. Other integers get the range
// error, and values that are neither string nor integer get the type error.
std::expected<Direction, json::Error> direction_of(const json::Value& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "horizontal") return Direction::Horizontal;
    if (s == "vertical") return Direction::Vertical;
    return std::unexpected(json::Error{fmt::format("unknown variant `{}`, expected `horizontal` or `vertical`", s)});
  }
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= 1)
      return v.get<std::uint64_t>() == 0 ? Direction::Horizontal : Direction::Vertical;
    return std::unexpected(json::invalid_value(v, "variant index 0 <= i < 2"));
  }
  return std::unexpected(json::invalid_type(v, "variant identifier"));
}

// A number; null reads as NaN, since the writer writes a non-finite value as null.
std::expected<double, json::Error> number_of(const json::Value& v) {
  if (v.is_null()) return std::nan("");
  return json::as<double>(v);
}

std::expected<std::array<double, 2>, json::Error> point_of(const json::Value& v) {
  if (!v.is_array()) return std::unexpected(json::invalid_type(v, "a tuple of size 2"));
  if (v.size() != 2) return std::unexpected(json_records::invalid_length(v.size(), "a tuple of size 2"));
  return std::array<double, 2>{TANDEL_TRY(number_of(v[0])), TANDEL_TRY(number_of(v[1]))};
}

// Expects the values in the order of field_names and dereferences them unchecked, so the caller
// must have filled all eight pointers.
std::expected<Line, json::Error> line_of(std::array<const json::Value*, 8> f) {
  Line l;
  l.direction = TANDEL_TRY(direction_of(*f[0]));
  l.start = TANDEL_TRY(point_of(*f[1]));
  l.end = TANDEL_TRY(point_of(*f[2]));
  l.tilt = TANDEL_TRY(number_of(*f[3]));
  l.length = TANDEL_TRY(number_of(*f[4]));
  l.coverage = TANDEL_TRY(number_of(*f[5]));
  l.rms = TANDEL_TRY(number_of(*f[6]));
  l.contrast = TANDEL_TRY(number_of(*f[7]));
  return l;
}

}  // namespace

// Writes the names from_json looks up, in the order of field_names, with the two points as arrays
// of two numbers.
std::string Line::to_json() const {
  std::string out;
  json::Writer w(out);
  w.begin_object().member("direction", direction == Direction::Horizontal ? "horizontal" : "vertical");
  w.key("start").begin_array().float_number(start[0]).float_number(start[1]).end_array();
  w.key("end").begin_array().float_number(end[0]).float_number(end[1]).end_array();
  w.member("tilt", tilt).member("length", length).member("coverage", coverage).member("rms", rms);
  w.member("contrast", contrast).end_object();
  return out;
}

// Reads either an array, matched by position, or an object, matched by name. Both end in line_of,
// so the values are checked the same way.
std::expected<Line, json::Error> Line::from_json(const json::Value& value) {
  std::array<const json::Value*, 8> fields{};
  if (value.is_array()) {
    auto items = TANDEL_TRY(json_records::elements(value, 8, 8, "struct Line with 8 elements"));
    std::copy(items.begin(), items.end(), fields.begin());
    return line_of(fields);
  }
  auto object = TANDEL_TRY(json::Object::of(value, "struct Line"));
  for (std::size_t i = 0; i < field_names.size(); ++i) {
    // The lookup follows field_names, so with several fields absent the first in that order is
    // named. This test is also what keeps null pointers out of line_of.
    fields[i] = object.find(field_names[i]);
    if (fields[i] == nullptr) return std::unexpected(json::missing_field(field_names[i]));
  }
  return line_of(fields);
}

std::string lines_to_json(std::span<const Line> lines) {
  std::string out = "[";
  // The comma goes before each item but the first, so an empty list becomes [].
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "," : "") + lines[i].to_json();
  return out + "]";
}

std::expected<std::vector<Line>, json::Error> lines_from_json(const json::Value& value) {
  return json_records::list<Line>(value, &Line::from_json);
}

// ---- Drawing ----------------------------------------------------------------

void stroke(RgbImage& picture, Colour colour, std::optional<Dash> dash, double x0, double y0, double x1, double y1,
            double radius) {
  if (picture.width == 0 || picture.height == 0) return;
  // One NaN or infinity would spread through the box and reach the casts to integers, where it is
  // undefined.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(radius))
    return;
  // Coverage falls to 0 at radius + 0.5, so one more pixel takes in everything that can be
  // painted.
  const double reach = radius + 1;
  // Box in doubles first, so far-off coordinates cannot overflow the casts.
  const double bx0 = std::max(std::floor(std::min(x0, x1) - reach), 0.0);
  const double bx1 = std::min(std::ceil(std::max(x0, x1) + reach), picture.width - 1.0);
  const double by0 = std::max(std::floor(std::min(y0, y1) - reach), 0.0);
  const double by1 = std::min(std::ceil(std::max(y0, y1) + reach), picture.height - 1.0);
  // The stroke lies wholly outside the picture. Returning here also keeps a negative upper bound
  // away from the unsigned casts below.
  if (bx0 > bx1 || by0 > by1) return;
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  const double len = std::sqrt(len2);
  const double period = dash ? dash->drawn + dash->gap : 0;
  for (auto py = static_cast<std::uint32_t>(by0); py <= static_cast<std::uint32_t>(by1); ++py) {
    for (auto px = static_cast<std::uint32_t>(bx0); px <= static_cast<std::uint32_t>(bx1); ++px) {
      // Position of the pixel's nearest point along the line, 0 at the start and 1 at the end. A
      // line of no length would divide by zero, so it takes 0 and becomes a dot.
      double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
      // Points beyond the ends are measured from the end itself, which gives the stroke round
      // caps.
      t = std::clamp(t, 0.0, 1.0);
      // Distance along the line, wrapped to one dash and gap. With 22 drawn and 12 empty, 30 falls
      // in a gap, while 40 wraps to 6 and is drawn.
      if (dash && period > 0 && std::fmod(t * len, period) >= dash->drawn) continue;
      const double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
      // Softens the edge over one pixel: for a radius of 2, a distance of 1.5 gives 1, 2.0 gives
      // 0.5 and 2.5 gives 0.
      const double coverage = std::clamp(radius + 0.5 - std::sqrt(qx * qx + qy * qy), 0.0, 1.0);
      if (coverage == 0) continue;
      std::uint8_t* p = picture.at(px, py);
      for (int c = 0; c < 3; ++c) {
        // Mixes the colour with what is there already, so later strokes lie over earlier ones: 255
        // at coverage 0.5 over 101 gives 178.
        const double v = std::round(coverage * colour[c] + (1 - coverage) * p[c]);
        p[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
}

RgbImage overlay(const RgbImage& image, std::span<const Line> lines, std::uint32_t max_side) {
  RgbImage out;
  const std::uint32_t longer = std::max(image.width, image.height);
  // A max_side of 0 means no limit, and a picture already small enough is never enlarged.
  if (max_side != 0 && longer > max_side) {
    const double scale = static_cast<double>(max_side) / longer;
    const auto side = [&](std::uint32_t n) {
      // Keeps a very thin picture alive: 4000x1 with a max_side of 1000 becomes 1000x1, where
      // rounding alone would give 0.
      return static_cast<std::uint32_t>(std::max(std::round(n * scale), 1.0));
    };
    out = resample::resize(image, side(image.width), side(image.height), resample::Filter::Triangle);
  } else {
    out = image;
  }
  const double w = out.width, h = out.height;
  // Stroke widths grow with the picture, so they look alike at any size: 2048 pixels give 2. Below
  // 256 pixels the factor stays at 0.25, so the lines do not fade away.
  const double s = std::max(std::max(w, h) / 1024, 0.25);
  constexpr Colour near_black{16, 16, 16};
  constexpr Colour white{255, 255, 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    // Undoes the half pixel that find added, since stroke puts pixel centres at whole numbers:
    // 0.5005 of 1000 becomes 500.
    const double x0 = l.start[0] * w - 0.5, y0 = l.start[1] * h - 0.5;
    const double x1 = l.end[0] * w - 0.5, y1 = l.end[1] * h - 0.5;
    // The dark stroke is wider and goes first, so it shows as a rim 1.1 * s wide around the
    // coloured one. Colours repeat once the palette is used up.
    stroke(out, near_black, std::nullopt, x0, y0, x1, y1, 4.6 * s);
    stroke(out, palette[i % palette.size()].colour, std::nullopt, x0, y0, x1, y1, 3.5 * s);
  }
  const Dash dash{22 * s, 12 * s};
  // A second pass, so that the dashed guides lie above every coloured line and not just their own.
  for (const Line& l : lines) {
    const double x0 = l.start[0] * w - 0.5, y0 = l.start[1] * h - 0.5;
    const double x1 = l.end[0] * w - 0.5, y1 = l.end[1] * h - 0.5;
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (l.direction == Direction::Horizontal) {
      // The guide is exactly level and passes through the middle of the line: ends at 100 and 120
      // put it at 110, and the gap at each end shows the tilt. The other branch does the same with
      // x for an upright guide.
      ay = by = (y0 + y1) / 2;
    } else {
      ax = bx = (x0 + x1) / 2;
    }
    stroke(out, near_black, dash, ax, ay, bx, by, 2.3 * s);
    stroke(out, white, dash, ax, ay, bx, by, 1.4 * s);
  }
  return out;
}

}  // namespace tandel_core::level
