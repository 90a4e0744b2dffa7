// Crop proposals drawn on renders, the current crop outlined on the full
// render, and Lightroom's own re-crops measured and worded.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tandel_core/jpeg.hpp"
#include "crop/numbers.hpp"
#include "tandel_core/crop.hpp"

namespace tandel_core::crop {
namespace {

// Draws a proposed crop and the outline of a crop onto JPEG renders, and measures and words what a
// change of crop removed. The drawing entry points decode the bytes, paint into the pixels in
// place and encode the result. When both drawings are wanted the proposal comes first, because it
// darkens everything outside its frame and would dim an outline already there. A re-crop is
// measured by mapping the new frame's corners onto the render of the old one; the sentences are
// then built from those shares.
constexpr int QUALITY = 88;
constexpr std::array<std::uint8_t, 3> BORDER{255, 212, 0};
constexpr std::array<std::uint8_t, 3> OUTLINE{0, 220, 255};

// Tables for the two tints, so that drawing needs one lookup per colour channel instead of
// arithmetic. Dark keeps 35 % of a value (255 becomes 89) and light goes halfway to white (100
// becomes 177).
struct Luts {
  std::array<std::uint8_t, 256> dark{};
  std::array<std::uint8_t, 256> light{};
  Luts() {
    for (int c = 0; c < 256; ++c) {
      dark[c] = static_cast<std::uint8_t>(std::clamp(c * 0.35, 0.0, 255.0));
      light[c] = static_cast<std::uint8_t>((c + 255) / 2);
    }
  }
};

// The tables are built on the first call and shared by all later ones; the language makes that
// initialisation safe across threads.
const Luts& luts() {
  static const Luts l;
  return l;
}

void paint(std::uint8_t* p, const std::array<std::uint8_t, 3>& colour) {
  p[0] = colour[0];
  p[1] = colour[1];
  p[2] = colour[2];
}

// A pixel index range [begin, end) covering [lo, hi] on an axis of `size`
// pixels; empty for non-finite bounds.
std::pair<std::uint32_t, std::uint32_t> span_of(double lo, double hi, std::uint32_t size) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return {0, 0};
  // Clamping comes before the casts, because converting a negative or too large double to an
  // unsigned integer is undefined. With lo -3.2, hi 10.4 and size 100 the range is [0, 12).
  const double b = std::clamp(std::floor(lo), 0.0, static_cast<double>(size));
  const double e = std::clamp(std::ceil(hi) + 1, 0.0, static_cast<double>(size));
  return {static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(e)};
}

// Paints each pixel whose centre lies closer than half a line width to one of the four edges.
// Distance is taken to the segment with its ends, so neighbouring edges join in rounded corners
// without a gap.
void draw_outline(RgbImage& image, const std::array<Point, 4>& corners) {
  const double w = image.width, h = image.height;
  // The line is 1/300 of the longer side, at least 2.5 pixels: 5 wide on a 1500 pixel render, and
  // 2.5 on renders of 750 or less.
  const double half = std::max(std::max(w, h) / 300, 2.5) / 2;
  for (std::size_t i = 0; i < 4; ++i) {
    const Point a{corners[i].x * w, corners[i].y * h};
    const Point b{corners[(i + 1) % 4].x * w, corners[(i + 1) % 4].y * h};
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Only the edge's bounding box, widened by half a line, is scanned; corners off the image are
    // cut to its bounds here.
    const auto [x0, x1] = span_of(std::min(a.x, b.x) - half, std::max(a.x, b.x) + half, image.width);
    const auto [y0, y1] = span_of(std::min(a.y, b.y) - half, std::max(a.y, b.y) + half, image.height);
    for (std::uint32_t y = y0; y < y1; ++y) {
      const double py = y + 0.5;
      for (std::uint32_t x = x0; x < x1; ++x) {
        const double px = x + 0.5;
        // t is the place of the nearest point along the edge, from 0 at a to 1 at b. An edge
        // without length uses a itself, which avoids dividing by zero.
        const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
        if (ex * ex + ey * ey < half * half) paint(image.at(x, y), OUTLINE);
      }
    }
  }
}

}  // namespace

std::expected<RgbImage, Error> decode(std::span<const std::uint8_t> bytes) {
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode the render: " + image.error().text());
  return std::move(*image);
}

std::expected<std::vector<std::uint8_t>, Error> encode(const RgbImage& image) {
  auto bytes = jpeg::encode(image, QUALITY);
  if (!bytes) return std::unexpected("cannot encode the overlay: " + bytes.error().text());
  return std::move(*bytes);
}

void draw_proposal(RgbImage& image, const CropRect& p) {
  // The loop below writes three bytes for each pixel, so a shorter buffer is left untouched.
  if (image.pixels.size() < image.pixel_count() * 3) return;
  const double W = image.width, H = image.height;
  const double cx = (p.left + p.right) / 2 * W, cy = (p.top + p.bottom) / 2 * H;
  const double hw = (p.right - p.left) / 2 * W, hh = (p.bottom - p.top) / 2 * H;
  const double theta = p.angle * DEG_TO_RAD;
  const double c = std::cos(theta), s = std::sin(theta);
  // A render 1600 pixels long gets a border of 4 pixels. The thirds are tested to both sides of
  // their line, so half that value gives them the same width.
  const double line = std::max(std::max(W, H) / 400, 2.0);
  const double thin = std::max(line / 2, 1.0);
  // hw is half the frame's width, so a third of it lies one sixth of the full width from the
  // centre: with hw 300 the lines fall at -100 and 100, between edges at -300 and 300.
  const double third_w = hw / 3, third_h = hh / 3;
  const Luts& l = luts();
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const double dy = y + 0.5 - cy;
    std::uint8_t* row = image.at(0, y);
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const double dx = x + 0.5 - cx;
      // Turns the offset from the centre back by the crop angle, so that the tilted frame can be
      // tested as an upright box with half sides hw and hh.
      const double u = dx * c + dy * s, v = dy * c - dx * s;
      std::uint8_t* px = row + static_cast<std::size_t>(x) * 3;
      const double au = std::abs(u), av = std::abs(v);
      if (au > hw || av > hh) {
        px[0] = l.dark[px[0]];
        px[1] = l.dark[px[1]];
        px[2] = l.dark[px[2]];
        continue;
      }
      // Measured inwards from the edge, so the border covers the outermost pixels of the kept area
      // and none of the part cut away.
      const bool border = hh - av < line || hw - au < line;
      if (border) {
        paint(px, BORDER);
        continue;
      }
      const bool thirds = std::abs(u + third_w) < thin || std::abs(v + third_h) < thin ||
                          std::abs(u - third_w) < thin || std::abs(v - third_h) < thin;
      if (thirds) {
        px[0] = l.light[px[0]];
        px[1] = l.light[px[1]];
        px[2] = l.light[px[2]];
      }
    }
  }
}

std::expected<std::vector<std::uint8_t>, Error> overlay(std::span<const std::uint8_t> jpeg,
                                                              const CropRect& proposal) {
  auto image = decode(jpeg);
  if (!image) return std::unexpected(std::move(image).error());
  draw_proposal(*image, proposal);
  return encode(*image);
}

std::expected<std::vector<std::uint8_t>, Error> outline(std::span<const std::uint8_t> jpeg,
                                                              const std::array<Point, 4>& corners,
                                                              const std::optional<CropRect>& proposal) {
  auto image = decode(jpeg);
  if (!image) return std::unexpected(std::move(image).error());
  if (proposal) draw_proposal(*image, *proposal);
  draw_outline(*image, corners);
  return encode(*image);
}

// ---- Re-crops ----------------------------------------------------------------

Reframe reframe(const CropRect& before, const CropRect& after, const Geometry& geometry) {
  Geometry gb = geometry, ga = geometry;
  gb.crop = before;
  ga.crop = after;
  // Reversed infinities, so that the first corner sets all four bounds.
  double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
  // All four corners are needed: when the two crops differ in angle, the extremes on the old
  // render can come from any of them.
  for (const Point corner : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}) {
    const Point p = gb.sensor_to_render(ga.render_to_sensor(corner));
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
  }
  Reframe r;
  // Each share is the strip between the old edge and the new frame's bounding box: a max_x of 0.9
  // gives 0.1 on the right. A side that moved outwards clamps to 0 and shows only in beyond.
  r.left = std::clamp(min_x, 0.0, 1.0);
  r.top = std::clamp(min_y, 0.0, 1.0);
  r.right = std::clamp(1 - max_x, 0.0, 1.0);
  r.bottom = std::clamp(1 - max_y, 0.0, 1.0);
  // The margin of 0.002 keeps rounding in the stored crop values from counting as growth.
  r.beyond = max_x > 1.002 || max_y > 1.002 || min_x < -0.002 || min_y < -0.002;
  r.before = cropped_size(before, geometry);
  r.after = cropped_size(after, geometry);
  const Frame fb = frame_of(before, geometry), fa = frame_of(after, geometry);
  // A ratio of areas in sensor pixels, not clamped, so it passes 1 when the new frame is larger
  // than the old.
  r.kept = ratio(fa.a * fa.b, fb.a * fb.b);
  return r;
}

namespace {
// One threshold serves both methods below, so sides() says "nothing" exactly when lost() is false.
constexpr double LOST = 0.005;
}

bool Reframe::lost() const { return left >= LOST || top >= LOST || right >= LOST || bottom >= LOST; }

std::string Reframe::sides() const {
  struct Side {
    double share;
    const char* dimension;
    const char* where;
  };
  const std::array<Side, 4> all{{
      {left, "width", "on the left"},
      {top, "height", "at the top"},
      {right, "width", "on the right"},
      {bottom, "height", "at the bottom"},
  }};
  std::vector<std::string> parts;
  for (const auto& s : all)
    if (s.share >= LOST) parts.push_back(fmt::format("{:.0f} % of the {} {}", s.share * 100, s.dimension, s.where));
  if (parts.empty()) return "nothing";
  if (parts.size() == 1) return parts.front();
  std::string head;
  // Joins all parts but the last with commas; three parts read "A, B and C".
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) head += ", ";
    head += parts[i];
  }
  return head + " and " + parts.back();
}

std::string Reframe::by_lightroom(const Reframe& r, std::string_view reason) {
  return fmt::format(
      "Lightroom cropped the photo by itself ({}): the frame went from {}x{} to {}x{} px, keeping {:.0f} % of the "
      "area it had; it cut away {}. The crop tool's reset brings back the whole image, and a crop in full-image "
      "fractions can choose another frame",
      reason, r.before.width, r.before.height, r.after.width, r.after.height, r.kept * 100, r.sides());
}

}  // namespace tandel_core::crop
