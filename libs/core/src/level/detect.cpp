// Luminance, gradients and the Hough search for near-horizontal edges; the
// vertical pass runs the same search on the transposed plane.
#include "detect.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tandel_core::level {
namespace {

// Finds at most three near-horizontal edges in a brightness plane. An RGB image becomes a plane
// through luminance(), and transpose() swaps the axes when vertical edges are wanted. detect()
// then derives gradients and a strength threshold, lets strong edge pixels vote in an
// angle-by-distance table, and picks the table's local maxima. Ctx::candidate turns those peaks
// into scored lines, of which the best distinct ones are returned.
constexpr int angle_count = 161;  // -20° … +20° in quarter degrees
constexpr float sin20 = 0.34202012f;
constexpr std::size_t max_peaks = 400;
constexpr std::size_t max_lines = 3;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

struct Angles {
  std::array<float, angle_count> sin{}, cos{};
  Angles() {
    for (int i = 0; i < angle_count; ++i) {
      // Entry i stands for 0.25 * i - 20 degrees: 0 is -20, 80 is level, 160 is +20. The voting
      // and the candidate step in detect() rely on the same mapping.
      const double t = radians(0.25 * i - 20);
      sin[i] = static_cast<float>(std::sin(t));
      cos[i] = static_cast<float>(std::cos(t));
    }
  }
};

const Angles& angles() {
  static const Angles a;
  return a;
}

// A cell of the vote table: `entry` indexes the angles, `bin` counts whole pixels of distance up
// from rho_min.
struct Peak {
  std::uint32_t votes;
  int entry;
  std::uint32_t bin;
};

}  // namespace

// Expects three packed bytes per pixel, at least 3 * pixel_count() of them. The weights add up to
// 1, so values stay within 0 to 255.
Plane luminance(const RgbImage& image) {
  Plane p{image.width, image.height, std::vector<float>(image.pixel_count())};
  const std::uint8_t* px = image.pixels.data();
  for (std::size_t i = 0; i < p.values.size(); ++i, px += 3)
    p.values[i] = 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
  return p;
}

// Pixel (x, y) moves to (y, x), so positions found on the result have their axes swapped.
Plane transpose(const Plane& plane) {
  Plane t{plane.height, plane.width, std::vector<float>(plane.values.size())};
  for (std::uint32_t y = 0; y < plane.height; ++y)
    for (std::uint32_t x = 0; x < plane.width; ++x) t.values[std::size_t{x} * t.width + y] = plane.at(x, y);
  return t;
}

// Smooths, then takes 3x3 differences. Dividing by 8 makes a ramp of one level per pixel give a
// gradient of 1. The outermost rows and columns stay zero.
Gradients gradients(const Plane& plane) {
  const std::uint32_t w = plane.width, h = plane.height;
  const std::size_t n = plane.values.size();
  Gradients g{{w, h, std::vector<float>(n)}, {w, h, std::vector<float>(n)}, {w, h, std::vector<float>(n)}};
  if (w == 0 || h == 0) return g;
  // [1, 2, 1] / 4 along rows, then along columns; edges repeat the border pixel.
  std::vector<float> rows(n), s(n);
  for (std::uint32_t y = 0; y < h; ++y) {
    const float* in = &plane.values[std::size_t{y} * w];
    float* out = &rows[std::size_t{y} * w];
    for (std::uint32_t x = 0; x < w; ++x) {
      const float l = in[x == 0 ? 0 : x - 1], r = in[x + 1 == w ? x : x + 1];
      out[x] = (l + 2 * in[x] + r) / 4;
    }
  }
  for (std::uint32_t y = 0; y < h; ++y) {
    const float* up = &rows[std::size_t{y == 0 ? 0 : y - 1} * w];
    const float* mid = &rows[std::size_t{y} * w];
    const float* down = &rows[std::size_t{y + 1 == h ? y : y + 1} * w];
    float* out = &s[std::size_t{y} * w];
    for (std::uint32_t x = 0; x < w; ++x) out[x] = (up[x] + 2 * mid[x] + down[x]) / 4;
  }
  for (std::uint32_t y = 1; y + 1 < h; ++y) {
    const float* a = &s[std::size_t{y - 1} * w];
    const float* b = &s[std::size_t{y} * w];
    const float* c = &s[std::size_t{y + 1} * w];
    const std::size_t row = std::size_t{y} * w;
    for (std::uint32_t x = 1; x + 1 < w; ++x) {
      const float gx = ((a[x + 1] + 2 * b[x + 1] + c[x + 1]) - (a[x - 1] + 2 * b[x - 1] + c[x - 1])) / 8;
      const float gy = ((c[x - 1] + 2 * c[x] + c[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1])) / 8;
      g.gx.values[row + x] = gx;
      g.gy.values[row + x] = gy;
      g.magnitude.values[row + x] = std::sqrt(gx * gx + gy * gy);
    }
  }
  return g;
}

// Samples every second pixel both ways; the window must lie inside the plane. The largest of three
// bounds wins: a median of 2 and a 95th percentile of 100 give max(5, 8, 1.5) = 8. The floor of
// 1.5 keeps flat images from voting on noise.
float threshold(const Plane& magnitude, const Window& c) {
  std::vector<float> samples;
  for (std::int64_t y = c.y_from; y < c.y_to; y += 2)
    for (std::int64_t x = c.x_from; x < c.x_to; x += 2)
      samples.push_back(magnitude.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
  if (samples.empty()) return 1.5f;
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  const float median = samples[n / 2];
  const float p95 = samples[std::min(n - 1, 95 * n / 100)];
  return std::max({2.5f * median, 0.08f * p95, 1.5f});
}

std::vector<Raw> detect(const Plane& plane, const Window& window) {
  const std::int64_t w = plane.width, h = plane.height;
  // Two rows of margin, one column: the tracing reads a row either side of an edge.
  Window c{std::max<std::int64_t>(window.x_from, 1), std::min<std::int64_t>(window.x_to, w - 1),
           std::max<std::int64_t>(window.y_from, 2), std::min<std::int64_t>(window.y_to, h - 2)};
  // A window less than 8 pixels wide or high after clamping yields no lines.
  if (c.x_from >= c.x_to || c.x_to - c.x_from < 8 || c.y_from >= c.y_to || c.y_to - c.y_from < 8) return {};

  const Gradients g = gradients(plane);
  const float thr = threshold(g.magnitude, c);

  // A line is y * cos - x * sin = rho. At +20 degrees the x term can pull rho down to about -w *
  // sin20, so bins start there with 2 pixels to spare. For w = 1000 and h = 600, rho_min is about
  // -344 and there are 1291 bins.
  const float rho_min = -2 - static_cast<float>(w) * sin20;
  const auto rho_count = static_cast<std::uint32_t>(std::ceil(2.0f * static_cast<float>(w) * sin20 + h + 6));
  std::vector<std::uint32_t> acc(std::size_t{rho_count} * angle_count, 0);
  const Angles& table = angles();
  constexpr float tan23 = 0.4244748f;
  for (std::int64_t y = c.y_from; y < c.y_to; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * plane.width;
    for (std::int64_t x = c.x_from; x < c.x_to; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      const float m = g.magnitude.values[i];
      if (m < thr) continue;
      const float gx = g.gx.values[i], gy = g.gy.values[i];
      // Accepts edges up to about 23 degrees, beyond the table's 20, because their votes spread
      // inward: 22 degrees centres on entry 168 and still votes for 152 to 160.
      if (std::abs(gx) > std::abs(gy) * tan23) continue;
      // Thins an edge to one pixel per column. When two rows tie, the strict comparison with the
      // row below keeps the lower one.
      if (!(m >= g.magnitude.values[i - plane.width] && m > g.magnitude.values[i + plane.width])) continue;
      // The edge's slope is -gx / gy, whichever side is brighter. gy cannot be zero here: the tilt
      // test would then require gx to be zero too, and the magnitude would have missed the
      // threshold.
      const double a = degrees(std::atan(-static_cast<double>(gx) / gy));
      const auto centre = static_cast<int>(std::round((a + 20) * 4));
      // Sixteen entries are 4 degrees either side, which absorbs the error of a single pixel's
      // direction.
      for (int k = std::max(centre - 16, 0); k <= std::min(centre + 16, angle_count - 1); ++k) {
        const float rho = static_cast<float>(y) * table.cos[k] - static_cast<float>(x) * table.sin[k] - rho_min;
        const auto bin = rho > 0 ? std::min(static_cast<std::uint32_t>(rho), rho_count - 1) : 0u;
        ++acc[std::size_t(k) * rho_count + bin];
      }
    }
  }

  // Local maxima within three entries and three bins; ties go to the earlier cell.
  const double span = static_cast<double>(window.x_to - window.x_from);
  // Uses the window's width before clamping: 1010 pixels ask for 60 votes, 200 pixels for the
  // minimum of 20.
  const auto min_votes = static_cast<std::uint32_t>(std::max(0.06 * span, 20.0));
  std::vector<Peak> peaks;
  for (int k = 0; k < angle_count; ++k) {
    for (std::uint32_t b = 0; b < rho_count; ++b) {
      const std::uint32_t v = acc[std::size_t(k) * rho_count + b];
      if (v < min_votes) continue;
      bool peak = true;
      for (int dk = std::max(k - 3, 0); peak && dk <= std::min(k + 3, angle_count - 1); ++dk) {
        for (std::uint32_t db = b >= 3 ? b - 3 : 0; db <= std::min(b + 3, rho_count - 1); ++db) {
          if (dk == k && db == b) continue;
          const std::uint32_t o = acc[std::size_t(dk) * rho_count + db];
          if (o > v || (o == v && (dk < k || (dk == k && db < b)))) {
            peak = false;
            break;
          }
        }
      }
      if (peak) peaks.push_back({v, k, b});
    }
  }
  // Stable sorting keeps equal peaks in table order, so the cut at max_peaks is repeatable.
  std::stable_sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.votes > b.votes; });
  if (peaks.size() > max_peaks) peaks.resize(max_peaks);

  const Ctx ctx{plane, g, c.x_from, c.x_to, c.y_from, c.y_to, span, thr};
  std::vector<Raw> raws;
  // Votes ignore the gradient's sign, so each peak is tried with both polarities. The added 0.5
  // aims at the middle of the bin; entry 100 turns back into 5 degrees.
  for (const Peak& p : peaks)
    for (int polarity : {1, -1})
      if (auto r = ctx.candidate(p.bin + rho_min + 0.5, 0.25 * p.entry - 20, polarity)) raws.push_back(*r);

  std::stable_sort(raws.begin(), raws.end(), [](const Raw& a, const Raw& b) { return a.score > b.score; });
  std::vector<Raw> accepted;
  if (raws.empty()) return accepted;
  const double best = raws.front().score;
  for (const Raw& r : raws) {
    // Scores descend, so the first one below 15 % of the best ends the search.
    if (r.score < 0.15 * best) break;
    // Lines are the same edge when their angles differ by at most 0.5 degrees and their heights by
    // at most 8 pixels. Heights are compared mid-overlap, or at the middle of the new line if the
    // two do not overlap.
    const bool duplicate = std::any_of(accepted.begin(), accepted.end(), [&](const Raw& a) {
      if (std::abs(degrees(std::atan(r.slope)) - degrees(std::atan(a.slope))) > 0.5) return false;
      const double lo = std::max(r.first, a.first), hi = std::min(r.last, a.last);
      const double x = lo <= hi ? (lo + hi) / 2 : (r.first + r.last) / 2;
      return std::abs((r.intercept + r.slope * x) - (a.intercept + a.slope * x)) <= 8;
    });
    if (duplicate) continue;
    accepted.push_back(r);
    if (accepted.size() == max_lines) break;
  }
  return accepted;
}

}  // namespace tandel_core::level
