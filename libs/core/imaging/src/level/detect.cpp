// Luminance, gradients and the Hough search for near-horizontal edges; the
// vertical pass runs the same search on the transposed plane.
#include "detect.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "angles.hpp"

namespace tandel_core::level {
namespace {

// Entry k stands for 0.25 * k - 20 degrees, so 0° is entry 80; 40 degrees in quarter steps plus
// both ends make 161. The conversions in detect repeat this formula and must change with it.
constexpr int angle_count = 161;  // -20° … +20° in quarter degrees
// The largest sine in the table, used to bound how far rho can reach on either side.
constexpr float sin20 = 0.34202012f;
constexpr std::size_t max_peaks = 400;
constexpr std::size_t max_lines = 3;

struct Angles {
  std::array<float, angle_count> sin{}, cos{};
  Angles() {
    for (int i = 0; i < angle_count; ++i) {
      const double t = radians(0.25 * i - 20);
      sin[i] = static_cast<float>(std::sin(t));
      cos[i] = static_cast<float>(std::cos(t));
    }
  }
};

// The table is filled on the first call and shared by later ones; the language makes that first
// initialisation thread-safe.
const Angles& angles() {
  static const Angles a;
  return a;
}

struct Peak {
  std::uint32_t votes;
  int entry;
  std::uint32_t bin;
};

}  // namespace

// The weights add up to 1, so the result stays on the 0 to 255 scale of the bytes, and the fixed
// 1.5 in threshold is on that scale too.
Plane luminance(const RgbImage& image) {
  Plane p{image.width, image.height, std::vector<float>(image.pixel_count())};
  const std::uint8_t* px = image.pixels.data();
  for (std::size_t i = 0; i < p.values.size(); ++i, px += 3)
    p.values[i] = 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
  return p;
}

// Smooths and differentiates in one sweep, with the gradient one row behind the smoothing. Only
// six rows of scratch are held, whatever the height.
void gradients(const PlaneView& plane, Gradients& out) {
  const std::uint32_t w = plane.width, h = plane.height;
  const std::size_t n = std::size_t{w} * h;
  out.gx.width = out.gy.width = w;
  out.gx.height = out.gy.height = h;
  out.gx.values.assign(n, 0);
  out.gy.values.assign(n, 0);
  if (w == 0 || h == 0) return;
  // [1, 2, 1] / 4 along rows, then along columns; edges repeat the border pixel.
  // Rows go through two rings of three: row-smoothed rows R and smoothed rows S.
  std::vector<float> ring(std::size_t{w} * 6);
  const auto r_row = [&](std::uint32_t y) { return &ring[std::size_t{y % 3} * w]; };
  const auto s_row = [&](std::uint32_t y) { return &ring[std::size_t{3 + y % 3} * w]; };
  const auto smooth_row = [&](std::uint32_t y) {
    float* out_row = r_row(y);
    for (std::uint32_t x = 0; x < w; ++x) {
      const float l = plane.at(x == 0 ? 0 : x - 1, y), c = plane.at(x, y), r = plane.at(x + 1 == w ? x : x + 1, y);
      out_row[x] = (l + 2 * c + r) / 4;
    }
  };
  smooth_row(0);
  for (std::uint32_t y = 0; y < h; ++y) {
    // Row y + 1 is prepared just before it is needed. It overwrites row y - 2 in the ring, which
    // the column smoothing no longer reads.
    if (y + 1 < h) smooth_row(y + 1);
    const float* up = r_row(y == 0 ? 0 : y - 1);
    const float* mid = r_row(y);
    const float* down = r_row(y + 1 == h ? y : y + 1);
    float* s = s_row(y);
    for (std::uint32_t x = 0; x < w; ++x) s[x] = (up[x] + 2 * mid[x] + down[x]) / 4;
    // The first two passes only fill the ring. The last pass, y = h - 1, writes row h - 2, so the
    // outermost rows keep their zeros.
    if (y < 2) continue;
    // Gradients of row y - 1 from smoothed rows y - 2, y - 1 and y.
    const std::uint32_t gy_row = y - 1;
    const float* a = s_row(y - 2);
    const float* b = s_row(y - 1);
    const float* c = s;
    const std::size_t row = std::size_t{gy_row} * w;
    for (std::uint32_t x = 1; x + 1 < w; ++x) {
      // Sobel weights divided by 8, so the result is the change per pixel: a ramp rising by 1 a
      // column gives (4 * 2) / 8 = 1.
      out.gx.values[row + x] = ((a[x + 1] + 2 * b[x + 1] + c[x + 1]) - (a[x - 1] + 2 * b[x - 1] + c[x - 1])) / 8;
      out.gy.values[row + x] = ((c[x - 1] + 2 * c[x] + c[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1])) / 8;
    }
  }
}

Gradients gradients(const Plane& plane) {
  Gradients g;
  gradients(PlaneView::of(plane), g);
  return g;
}

// Adapts to the picture by looking at every second pixel of every second row in the window. The
// samples buffer is reordered and only serves as scratch space.
float threshold(const Gradients& g, const Window& c, std::vector<float>& samples) {
  samples.clear();
  samples.reserve(static_cast<std::size_t>(std::max<std::int64_t>(c.y_to - c.y_from, 0) / 2 + 1) *
                  static_cast<std::size_t>(std::max<std::int64_t>(c.x_to - c.x_from, 0) / 2 + 1));
  for (std::int64_t y = c.y_from; y < c.y_to; y += 2)
    for (std::int64_t x = c.x_from; x < c.x_to; x += 2)
      samples.push_back(g.magnitude(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
  if (samples.empty()) return 1.5f;
  // Only two order statistics are needed: select them rather than sort.
  const std::size_t n = samples.size();
  const std::size_t mid = n / 2, high = std::min(n - 1, 95 * n / 100);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid), samples.end());
  const float median = samples[mid];
  // The first selection left nothing smaller than the median after mid, so the 95th percentile can
  // be sought in that upper part alone. With n = 200, mid is 100 and high is 190.
  std::nth_element(samples.begin() + static_cast<std::ptrdiff_t>(mid), samples.begin() + static_cast<std::ptrdiff_t>(high),
                   samples.end());
  const float p95 = samples[high];
  // The median term rises with overall texture and the p95 term with strong edges; 1.5 is the
  // floor for flat pictures. A median of 0.4 and p95 of 30 give max(1.0, 2.4, 1.5) = 2.4.
  return std::max({2.5f * median, 0.08f * p95, 1.5f});
}

float threshold(const Gradients& g, const Window& c) {
  std::vector<float> samples;
  return threshold(g, c, samples);
}

std::vector<Raw> detect(const Plane& plane, const Window& window) {
  Workspace work;
  return detect(PlaneView::of(plane), window, work);
}

// Edge pixels vote for lines, peaks in the votes become candidates, Ctx traces each one, and the
// best distinct lines are returned. The buffers in work are overwritten, so nothing from an
// earlier call survives.
std::vector<Raw> detect(const PlaneView& plane, const Window& window, Workspace& work) {
  const std::int64_t w = plane.width, h = plane.height;
  // Two rows of margin, one column: the tracing reads a row either side of an edge.
  Window c{std::max<std::int64_t>(window.x_from, 1), std::min<std::int64_t>(window.x_to, w - 1),
           std::max<std::int64_t>(window.y_from, 2), std::min<std::int64_t>(window.y_to, h - 2)};
  // Also catches planes so small that the clipping above turned the window inside out.
  if (c.x_from >= c.x_to || c.x_to - c.x_from < 8 || c.y_from >= c.y_to || c.y_to - c.y_from < 8) return {};

  gradients(plane, work.gradients);
  const Gradients& g = work.gradients;
  const float thr = threshold(g, c, work.samples);

  // Lowest possible rho = y cos - x sin, less 2 for margin, so that bins start near 0. A width of
  // 1000 gives about -344.
  const float rho_min = -2 - static_cast<float>(w) * sin20;
  // One bin per pixel of rho, from the steepest negative line to the steepest positive one: 1000 x
  // 600 gives ceil(684.04 + 606) = 1291.
  const auto rho_count = static_cast<std::uint32_t>(std::ceil(2.0f * static_cast<float>(w) * sin20 + h + 6));
  std::vector<std::uint32_t>& acc = work.votes;
  acc.assign(std::size_t{rho_count} * angle_count, 0);
  const Angles& table = angles();
  constexpr float tan23 = 0.4244748f;
  for (std::int64_t y = c.y_from; y < c.y_to; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * plane.width;
    for (std::int64_t x = c.x_from; x < c.x_to; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      const float m = g.magnitude(i);
      if (m < thr) continue;
      const float gx = g.gx.values[i], gy = g.gy.values[i];
      // Keeps edges within about 23° of horizontal, a little wider than the search so that noisy
      // ones near 20° still vote. It also removes gy = 0, which the division below could not take.
      if (std::abs(gx) > std::abs(gy) * tan23) continue;
      // Thins an edge to one pixel per column. With two equal rows the lower one wins, as the test
      // is >= upwards and > downwards.
      if (!(m >= g.magnitude(i - plane.width) && m > g.magnitude(i + plane.width))) continue;
      // The edge runs at right angles to the gradient, so its slope is -gx / gy. For gx = -1 and
      // gy = 10 that is 5.71°, centre is 103, and the votes go to entries 87 to 119, or 4° either
      // side.
      const double a = degrees(std::atan(-static_cast<double>(gx) / gy));
      const auto centre = static_cast<int>(std::round((a + 20) * 4));
      for (int k = std::max(centre - 16, 0); k <= std::min(centre + 16, angle_count - 1); ++k) {
        const float rho = static_cast<float>(y) * table.cos[k] - static_cast<float>(x) * table.sin[k] - rho_min;
        const auto bin = rho > 0 ? std::min(static_cast<std::uint32_t>(rho), rho_count - 1) : 0u;
        ++acc[std::size_t(k) * rho_count + bin];
      }
    }
  }

  // Local maxima within three entries and three bins; ties go to the earlier cell.
  const double span = static_cast<double>(window.x_to - window.x_from);
  // A line needs votes worth 6% of the unclipped window width, 60 for 1000 pixels, and never fewer
  // than 20.
  const auto min_votes = static_cast<std::uint32_t>(std::max(0.06 * span, 20.0));
  std::vector<Peak> peaks;
  for (int k = 0; k < angle_count; ++k) {
    for (std::uint32_t b = 0; b < rho_count; ++b) {
      const std::uint32_t v = acc[std::size_t(k) * rho_count + b];
      if (v < min_votes) continue;
      bool peak = true;
      for (int dk = std::max(k - 3, 0); peak && dk <= std::min(k + 3, angle_count - 1); ++dk) {
        // b is unsigned, so b - 3 would wrap to a huge value near the first bin without this test.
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
  // A stable sort keeps equal votes in angle and bin order, so the result is repeatable when the
  // cap below cuts the list.
  std::stable_sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.votes > b.votes; });
  if (peaks.size() > max_peaks) peaks.resize(max_peaks);

  const Ctx ctx{plane, g, c.x_from, c.x_to, c.y_from, c.y_to, span, thr};
  std::vector<Raw> raws;
  // Votes do not tell dark-to-light from light-to-dark, since the slope is the same for both, so
  // each peak is traced once per polarity. The 0.5 takes the middle of the bin.
  for (const Peak& p : peaks)
    for (int polarity : {1, -1})
      if (auto r = ctx.candidate(p.bin + rho_min + 0.5, 0.25 * p.entry - 20, polarity)) raws.push_back(*r);

  std::stable_sort(raws.begin(), raws.end(), [](const Raw& a, const Raw& b) { return a.score > b.score; });
  std::vector<Raw> accepted;
  if (raws.empty()) return accepted;
  const double best = raws.front().score;
  for (const Raw& r : raws) {
    // Scores are in falling order, so everything after the first weak one is weak too.
    if (r.score < 0.15 * best) break;
    // Two lines count as one when they differ by at most 0.5° and lie within 8 pixels at a common
    // x. That x is the middle of their overlap, such as 300 for 100 to 500, or the middle of the
    // new line when they do not overlap.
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
