// Turning a crop request into Lightroom's five crop values, with the test that
// the turned frame stays on the photo, and shrinking a request until it does.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "crop/numbers.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/number_text.hpp"

namespace tandel_core::crop {
namespace {

// Turns a request in fractions of the shown render into a crop in fractions of the sensor frame.
// The request is first checked alone, then combined with the current crop's angle and position,
// and its four corners are tested in sensor pixels. Shrinking repeats that whole placement on
// smaller copies with the same centre and angle. It recognises an overrun by comparing the error
// text with PAST_THE_EDGE, so that text must stay reserved for the corner test.
constexpr double MIN_SIDE = 0.05;
constexpr double MAX_ANGLE = 45;

CropRect scaled(const CropRect& r, double s) {
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const double hw = (r.right - r.left) / 2 * s, hh = (r.bottom - r.top) / 2 * s;
  return {cx - hw, cy - hh, cx + hw, cy + hh, r.angle};
}

}  // namespace

std::expected<void, Error> validate(const CropRect& r) {
  const std::array<std::pair<const char*, double>, 4> sides{{
      {"left", r.left},
      {"top", r.top},
      {"right", r.right},
      {"bottom", r.bottom},
  }};
  // Must come before the range test: NaN is neither below 0 nor above 1 and would pass it.
  for (const auto& [name, v] : sides)
    if (!std::isfinite(v)) return std::unexpected(std::string("left, top, right, bottom and angle must be numbers"));
  if (!std::isfinite(r.angle)) return std::unexpected(std::string("left, top, right, bottom and angle must be numbers"));
  for (const auto& [name, v] : sides)
    if (v < 0 || v > 1)
      return std::unexpected(fmt::format("{} = {} is outside 0 to 1 (fractions of the image)", name, plain_number(v)));
  // With a tolerance, so that a side of exactly 0.05 at any offset passes
  // (0.15 - 0.1 is 0.04999999999999999 in doubles).
  if (r.right - r.left < MIN_SIDE - 1e-9 || r.bottom - r.top < MIN_SIDE - 1e-9)
    return std::unexpected(fmt::format(
        "left must be less than right and top less than bottom, and each side at least {} of the image",
        plain_number(MIN_SIDE)));
  if (std::abs(r.angle) > MAX_ANGLE)
    return std::unexpected(fmt::format("angle = {} is outside -{} to {} degrees", plain_number(r.angle),
                                       plain_number(MAX_ANGLE), plain_number(MAX_ANGLE)));
  return {};
}

std::expected<PlacedCrop, Error> place(const CropRect& r, const Geometry& g) {
  if (auto ok = validate(r); !ok) return std::unexpected(std::move(ok).error());
  // The render already shows the current crop upright, so the request's angle adds to that crop's
  // own: 30 and 20 degrees give 50 and are refused.
  const double phi = g.crop.angle + r.angle;
  if (!(std::abs(phi) <= MAX_ANGLE + 1e-9))
    return std::unexpected(fmt::format("the angle would become {:.1f}° in Lightroom, outside -{} to {}", phi,
                                       plain_number(MAX_ANGLE), plain_number(MAX_ANGLE)));
  const Frame f = frame_of(g.crop, g);
  // The request's centre in sensor pixels.
  const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const Point p = f.sensor_pixels(to_frame(centre, g.orientation));
  const auto [shown_w, shown_h] = g.shown_size();
  const double w = (r.right - r.left) * shown_w;
  const double h = (r.bottom - r.top) * shown_h;
  const bool turned = (g.orientation & 1) != 0;
  // After a quarter turn the shown height runs along the frame's own width, so the sides swap back
  // before the corners are built.
  const double ws = turned ? h : w, hs = turned ? w : h;
  const double c = std::cos(phi * DEG_TO_RAD), s = std::sin(phi * DEG_TO_RAD);
  // Half of each side is turned by phi and taken from the centre; at 0 degrees this is simply p.x
  // - ws / 2 and p.y - hs / 2.
  const Point tl{p.x - ws / 2 * c + hs / 2 * s, p.y - ws / 2 * s - hs / 2 * c};
  const std::array<Point, 4> corners{{
      tl,
      {tl.x + ws * c, tl.y + ws * s},
      {tl.x - hs * s, tl.y + hs * c},
      {tl.x + ws * c - hs * s, tl.y + ws * s + hs * c},
  }};
  // Half a pixel of slack absorbs rounding. The negated test also refuses a NaN corner, which a
  // plain "outside" test would let through.
  for (const auto& k : corners)
    if (!(k.x >= -0.5 && k.x <= f.sw + 0.5 && k.y >= -0.5 && k.y <= f.sh + 0.5))
      return std::unexpected(std::string(PAST_THE_EDGE));
  const Point& br = corners[3];
  // The clamp takes back that slack: a corner at -0.3 pixels is stored as 0.
  auto fraction = [](double v, double size) { return round_to(std::clamp(ratio(v, size), 0.0, 1.0), 6); };
  PlacedCrop out;
  // Two opposite corners and the angle are enough, since frame_of recovers both sides of the frame
  // from them.
  out.crop = {fraction(tl.x, f.sw), fraction(tl.y, f.sh), fraction(br.x, f.sw), fraction(br.y, f.sh),
              round_to(phi, 2)};
  out.size = {pixels(w), pixels(h)};
  return out;
}

std::expected<FittedCrop, Error> place_within(const CropRect& request, const Geometry& g) {
  auto first = place(request, g);
  if (first) return FittedCrop{*first, request, 1.0};
  // Shrinking can only cure an overrun; a malformed request or too large an angle is reported as
  // it is.
  if (first.error() != PAST_THE_EDGE) return std::unexpected(std::move(first).error());
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    if (place(scaled(request, mid), g)) lo = mid;
    else hi = mid;
  }
  // Rounded down, so the factor cannot pass the one that was found to fit: 0.87659 becomes 0.8765.
  // The request is then placed again, so that the returned crop belongs to the rounded factor.
  const double s = std::floor(lo * 1e4) / 1e4;
  if (s < 0.05) return std::unexpected(std::string(PAST_THE_EDGE));
  const CropRect shrunk = scaled(request, s);
  auto placed = place(shrunk, g);
  if (!placed) return std::unexpected(std::move(placed).error());
  return FittedCrop{*placed, shrunk, s};
}

}  // namespace tandel_core::crop
