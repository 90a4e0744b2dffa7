// The aspect and frame words of a crop request, names of ratios, and fitting a
// request to an aspect.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/quoted.hpp"
#include "crop/numbers.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::crop {
namespace {

// Reads the words for an aspect or a frame, and names or applies a width-to-height ratio. Both
// parsers compare trimmed, lower-case text, and empty text selects a default instead of failing.
// The ratio table serves only the labels, so a request may use a ratio that is not listed. Fitting
// works in shown pixels, because equal fractions of a render are not equal lengths unless it is
// square.
struct NamedRatio {
  unsigned w;
  unsigned h;
  double r;
};

constexpr std::array<NamedRatio, 14> NAMED{{
    {1, 1, 1.0},
    {3, 2, 3.0 / 2},
    {2, 3, 2.0 / 3},
    {4, 3, 4.0 / 3},
    {3, 4, 3.0 / 4},
    {5, 4, 5.0 / 4},
    {4, 5, 4.0 / 5},
    {7, 5, 7.0 / 5},
    {5, 7, 5.0 / 7},
    {16, 9, 16.0 / 9},
    {9, 16, 9.0 / 16},
    {2, 1, 2.0},
    {1, 2, 0.5},
    {65, 24, 2.7083333333333335},
}};

std::string lowered(std::string_view text) { return util::to_lower(util::trim(text)); }

}  // namespace

std::expected<Aspect, Error> Aspect::parse(std::string_view text) {
  const std::string t = lowered(text);
  if (t.empty() || t == "any" || t == "free" || t == "none") return Aspect{Free};
  if (t == "original" || t == "as shot" || t == "as-shot") return Aspect{Original};
  std::vector<std::string_view> parts;
  std::string_view rest = t;
  // Cuts at every separator, so "4:5", "4x5" and "4/5" all give two parts, while "4:5:6" gives
  // three and ends in the error below.
  for (;;) {
    const auto at = rest.find_first_of(":x/");
    parts.push_back(util::trim(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  if (parts.size() == 2) {
    const auto w = read_number(parts[0]);
    const auto h = read_number(parts[1]);
    // Both numbers must be above zero before they are divided. The bound is exclusive either way:
    // 19:1 passes and 20:1 is refused.
    if (w && h && std::isfinite(*w) && std::isfinite(*h) && *w > 0 && *h > 0 && *w / *h < 20 && *h / *w < 20)
      return Aspect{Ratio, *w, *h};
  }
  return std::unexpected(
      fmt::format("aspect {} is not \"free\", \"original\" or a ratio like \"4:5\"", tandel_base::quoted_form(text)));
}

std::expected<Relative, Error> Relative::parse(std::string_view text) {
  const std::string t = lowered(text);
  if (t.empty() || t == "render") return Relative{Render};
  if (t == "full" || t == "full image" || t == "full frame") return Relative{Full};
  return std::unexpected(fmt::format("frame {} is not \"render\" or \"full\"", tandel_base::quoted_form(t)));
}

std::string aspect_label(std::uint32_t width, std::uint32_t height) {
  // A side of 0 counts as 1, which keeps both divisions below defined.
  const double x = static_cast<double>(std::max(width, 1u)) / std::max(height, 1u);
  // The tolerance is relative: 1500x1007 is 1.4896, within 1 % of 1.5, and reads 3:2.
  for (const auto& n : NAMED)
    if (std::abs(x / n.r - 1) < 0.01) return fmt::format("{}:{}", n.w, n.h);
  if (x >= 1) return fmt::format("{:.2f}:1", x);
  return fmt::format("1:{:.2f}", 1 / x);
}

CropRect fit_aspect(const CropRect& request, const Aspect& aspect, const Geometry& geometry) {
  if (aspect.kind == Aspect::Free) return request;
  // The geometry's width and height are already as shown (frame_of swaps them back for a quarter
  // turn), so their ratio compares directly with the shown size.
  const double r = aspect.kind == Aspect::Ratio ? ratio(aspect.w, aspect.h)
                                                : ratio(geometry.width, geometry.height);
  const auto [dw, dh] = geometry.shown_size();
  double w = (request.right - request.left) * dw;
  double h = (request.bottom - request.top) * dh;
  // A frame or request without extent has no aspect to fit.
  if (!(r > 0) || !(dw > 0) || !(dh > 0) || !(w > 0) || !(h > 0)) return request;
  // Only one side is shortened, so the result never leaves the request: 3000x2000 fitted to 1:1
  // becomes 2000x2000 about the same centre.
  if (w / h > r) w = h * r;
  else h = w / r;
  const double cx = (request.left + request.right) / 2;
  const double cy = (request.top + request.bottom) / 2;
  CropRect out = request;
  out.left = cx - w / dw / 2;
  out.right = cx + w / dw / 2;
  out.top = cy - h / dh / 2;
  out.bottom = cy + h / dh / 2;
  return out;
}

}  // namespace tandel_core::crop
