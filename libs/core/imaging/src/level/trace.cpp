// Tracing a Hough candidate along its edge with sub-pixel rows, cutting the
// points into runs, and fitting: quadratic for following a slightly curved
// edge, total least squares for the straight line reported.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "angles.hpp"
#include "detect.hpp"

namespace tandel_core::level {
namespace {

// Turns a line candidate, given as rho, angle and polarity, into a measured straight edge with
// quality figures. candidate collects at most one edge point per column near the line, splits the
// points into runs and passes the longest acceptable run to refine. refine alternates between
// fitting a model and collecting again around it, then applies the final checks and fits the
// straight line it reports. Points stay in ascending x throughout; the gap test in runs and the
// front-to-back lengths depend on that order.
double rms_about(const std::vector<Point>& points, std::size_t start, std::size_t end, auto&& curve) {
  double sum = 0;
  for (std::size_t i = start; i < end; ++i) {
    const double d = points[i].y - curve(points[i].x);
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(end - start));
}

}  // namespace

// Returns intercept and slope of the principal axis through the centroid, so perpendicular rather
// than vertical distances are minimised. For (0,0) and (10,1), sxx is 50, sxy 5 and syy 0.5; half
// of atan2(10, 49.5) is about 0.0997, whose tangent is 0.1.
std::optional<std::pair<double, double>> fit(const std::vector<Point>& points) {
  if (points.size() < 2) return std::nullopt;
  double mx = 0, my = 0;
  for (const Point& p : points) {
    mx += p.x;
    my += p.y;
  }
  mx /= static_cast<double>(points.size());
  my /= static_cast<double>(points.size());
  double sxx = 0, sxy = 0, syy = 0;
  for (const Point& p : points) {
    sxx += (p.x - mx) * (p.x - mx);
    sxy += (p.x - mx) * (p.y - my);
    syy += (p.y - my) * (p.y - my);
  }
  const double angle = std::atan2(2 * sxy, sxx - syy) / 2;
  // The negated comparison refuses NaN as well as lines at 45 degrees or steeper.
  if (!(std::abs(angle) < radians(45))) return std::nullopt;
  const double slope = std::tan(angle);
  return std::pair{my - mx * slope, slope};
}

// Least squares for y = a + b*u + c*u*u, solved by Cramer's rule. u is x shifted and scaled into
// -1 to 1, which keeps the power sums at most n and the determinant comparable between short and
// long edges.
std::optional<Model> Model::quadratic(const std::vector<Point>& points) {
  if (points.empty()) return std::nullopt;
  const double n = static_cast<double>(points.size());
  double centre = 0;
  for (const Point& p : points) centre += p.x;
  centre /= n;
  double far = 0;
  for (const Point& p : points) far = std::max(far, std::abs(p.x - centre));
  const double scale = std::max(far, 1.0);
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, sy = 0, suy = 0, su2y = 0;
  for (const Point& p : points) {
    const double u = (p.x - centre) / scale, u2 = u * u;
    s1 += u;
    s2 += u2;
    s3 += u2 * u;
    s4 += u2 * u2;
    sy += p.y;
    suy += u * p.y;
    su2y += u2 * p.y;
  }
  // | n  s1 s2 | |a|   | sy   |
  // | s1 s2 s3 | |b| = | suy  |
  // | s2 s3 s4 | |c|   | su2y |
  const auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  const double det = det3(n, s1, s2, s1, s2, s3, s2, s3, s4);
  // Fewer than three distinct x values leave the system singular. The limit grows with n cubed
  // because the determinant does. For x = 0, 10, 20, u is -1, 0, 1 and det is 4, far above 2.7e-8.
  if (!(std::abs(det) >= 1e-9 * n * n * n)) return std::nullopt;
  Model m;
  m.centre = centre;
  m.scale = scale;
  m.a = det3(sy, s1, s2, suy, s2, s3, su2y, s3, s4) / det;
  m.b = det3(n, sy, s2, s1, suy, s3, s2, su2y, s4) / det;
  m.c = det3(n, s1, sy, s1, s2, suy, s2, s3, su2y) / det;
  return m;
}

// Takes the strongest gradient across the model's local direction in each column, then refines its
// row. Polarity flips the gradient's sign, so a step of the opposite direction scores negative.
std::vector<Point> Ctx::collect(const Model& m, int polarity, double band) const {
  std::vector<Point> out;
  const std::uint32_t w = plane.width;
  const auto normal = [&](std::size_t i, float c, float s) {
    return static_cast<float>(polarity) * (gradients.gy.values[i] * c - gradients.gx.values[i] * s);
  };
  for (std::int64_t x = x_from; x < x_to; ++x) {
    const double u = (static_cast<double>(x) - m.centre) / m.scale;
    const double predicted = m.a + m.b * u + m.c * u * u;
    if (!std::isfinite(predicted)) continue;
    // b and c are per unit of u, so dividing by the scale gives the slope per pixel.
    const double phi = std::atan((m.b + 2 * m.c * u) / m.scale);
    const auto c = static_cast<float>(std::cos(phi)), s = static_cast<float>(std::sin(phi));
    // Widened to whole rows: a prediction of 100.4 with band 2 searches rows 98 to 103. The exact
    // band is tested again on the sub-pixel row at the end.
    const double lo = std::max(std::floor(predicted - band), static_cast<double>(y_from));
    const double hi = std::min(std::ceil(predicted + band), static_cast<double>(y_to - 1));
    if (lo > hi) continue;
    const auto column = static_cast<std::size_t>(x);
    std::int64_t best_row = static_cast<std::int64_t>(lo);
    float best = normal(static_cast<std::size_t>(best_row) * w + column, c, s);
    for (auto r = best_row + 1; r <= static_cast<std::int64_t>(hi); ++r) {
      const float n = normal(static_cast<std::size_t>(r) * w + column, c, s);
      if (n > best) {
        best = n;
        best_row = r;
      }
    }
    if (best < threshold) continue;
    const std::size_t i = static_cast<std::size_t>(best_row) * w + column;
    const float along = gradients.gx.values[i] * c + gradients.gy.values[i] * s;
    // The factor is the tangent of 15 degrees: a gradient leaning further than that from the
    // normal belongs to a differently oriented edge.
    if (std::abs(along) > best * 0.2679492f) continue;
    // Reads the rows above and below even at the ends of the window, so y_from must be at least 1
    // and y_to at most the height minus 1. A stronger neighbour means the peak lies outside the
    // window.
    const float p = normal(i - w, c, s), q = normal(i + w, c, s);
    if (p > best || q > best) continue;
    // Vertex of the parabola through three rows. With p = 4, best = 10, q = 8, d is -8 and the
    // offset 0.25, towards the stronger neighbour q.
    const float d = p - 2 * best + q;
    const double offset = d < 0 ? std::clamp(static_cast<double>(p - q) * 0.5 / d, -0.5, 0.5) : 0.0;
    const double y = static_cast<double>(best_row) + offset;
    if (std::abs(y - predicted) <= band) out.push_back({static_cast<double>(x), y});
  }
  return out;
}

// Yields half-open index ranges into points. The loop goes one step past the last point so that
// the final run is closed too.
std::vector<Run> Ctx::runs(const std::vector<Point>& points) const {
  const double gap = std::max(0.006 * span, 4.0);
  const double min_length = std::max(0.02 * span, 12.0);
  std::vector<Run> out;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= points.size(); ++i) {
    if (i < points.size() && points[i].x - points[i - 1].x <= gap) continue;
    if (i > start) {
      const std::size_t count = i - start;
      const double length = points[i - 1].x - points[start].x + 1;
      // At least half the columns covered must have a point: a length of 20 needs 10.
      bool keep = length >= min_length && static_cast<double>(count) >= 0.5 * length;
      if (keep) {
        const std::vector<Point> run(points.begin() + static_cast<std::ptrdiff_t>(start),
                                     points.begin() + static_cast<std::ptrdiff_t>(i));
        if (count > 9) {
          const auto q = Model::quadratic(run);
          keep = q && rms_about(run, 0, count, [&](double x) { return q->at(x); }) <= 0.7;
        } else if (count >= 2) {
          const auto f = fit(run);
          keep = f && rms_about(run, 0, count, [&](double x) { return f->first + f->second * x; }) <= 0.7;
        } else {
          keep = false;
        }
      }
      if (keep) out.push_back({start, i, length});
    }
    start = i;
  }
  return out;
}

std::optional<Model> Ctx::model(const std::vector<Point>& points) const {
  // Curvature is poorly determined by few points or a short stretch, so those get a straight line.
  // Testing the size first also keeps front and back off an empty vector.
  if (points.size() >= 20 && points.back().x - points.front().x >= 0.6 * span) return Model::quadratic(points);
  const auto f = fit(points);
  if (!f) return std::nullopt;
  return Model::straight(f->first, f->second);
}

std::optional<Raw> Ctx::candidate(double rho, double theta_deg, int polarity) const {
  const double theta = radians(theta_deg);
  const Model line = Model::straight(rho / std::cos(theta), std::tan(theta));
  const std::vector<Point> points = collect(line, polarity, 3);
  const std::vector<Run> found = runs(points);
  const double min_length = std::max(0.08 * span, 16.0);
  const Run* chosen = nullptr;
  // Of equally long runs the later one wins.
  for (const Run& r : found)
    if (r.length >= min_length && (chosen == nullptr || r.length >= chosen->length)) chosen = &r;
  if (chosen == nullptr) return std::nullopt;
  return refine(std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(chosen->start),
                                   points.begin() + static_cast<std::ptrdiff_t>(chosen->end)),
                polarity);
}

std::optional<Raw> Ctx::refine(std::vector<Point> points, int polarity) const {
  auto m = model(points);
  if (!m) return std::nullopt;
  for (int pass = 0; pass < 3; ++pass) {
    const std::vector<Point> collected = collect(*m, polarity, 2);
    std::vector<Point> kept;
    for (const Run& r : runs(collected)) {
      double mean = 0;
      for (std::size_t i = r.start; i < r.end; ++i) mean += collected[i].y - m->at(collected[i].x);
      mean /= static_cast<double>(r.end - r.start);
      // Drops runs lying consistently to one side of the model, such as pieces of a parallel edge,
      // which would pull the next fit over.
      if (std::abs(mean) <= 0.6) kept.insert(kept.end(), collected.begin() + static_cast<std::ptrdiff_t>(r.start),
                                             collected.begin() + static_cast<std::ptrdiff_t>(r.end));
    }
    points = std::move(kept);
    m = model(points);
    if (!m) return std::nullopt;
  }
  std::erase_if(points, [&](const Point& p) { return std::abs(p.y - m->at(p.x)) > 1.5; });
  const auto n = static_cast<double>(points.size());
  if (points.empty() || n < std::max(0.15 * span, 12.0)) return std::nullopt;

  const double dx = points.back().x - points.front().x;
  // Bow of the curve from its chord, c*du*du/4 with du the width in u. With dx 800, scale 400 and
  // c 2 it is 2, within the limit of 2.8.
  if (std::abs(m->c) * (dx / m->scale) * (dx / m->scale) / 4 > std::max(0.0035 * dx, 2.0)) return std::nullopt;
  const double rms_curve = rms_about(points, 0, points.size(), [&](double x) { return m->at(x); });
  if (rms_curve > 0.8) return std::nullopt;

  const auto f = fit(points);
  if (!f) return std::nullopt;
  const auto [intercept, slope] = *f;
  if (std::abs(degrees(std::atan(slope))) > 20) return std::nullopt;
  const double cos_a = std::cos(std::atan(slope));
  double sum = 0;
  for (const Point& p : points) {
    const double d = cos_a * (p.y - intercept - slope * p.x);
    sum += d * d;
  }
  const double rms = std::sqrt(sum / n);

  const auto last_row = static_cast<std::int64_t>(plane.height) - 1;
  double contrast = 0;
  for (const Point& p : points) {
    const auto ry = static_cast<std::int64_t>(std::round(p.y));
    const auto x = static_cast<std::uint32_t>(p.x);
    const auto below = static_cast<std::uint32_t>(std::clamp<std::int64_t>(ry + 3, 0, last_row));
    const auto above = static_cast<std::uint32_t>(std::clamp<std::int64_t>(ry - 3, 0, last_row));
    contrast += polarity * (static_cast<double>(plane.at(x, below)) - plane.at(x, above));
  }
  contrast /= n;
  if (contrast < 3) return std::nullopt;

  // The score divides by the scatter about the curve, not the straight line, so a gentle bow costs
  // little; 0.25 keeps a perfect fit finite.
  return Raw{intercept, slope, points.front().x, points.back().x, points.size(), rms, contrast,
             n * contrast / (rms_curve + 0.25)};
}

}  // namespace tandel_core::level
