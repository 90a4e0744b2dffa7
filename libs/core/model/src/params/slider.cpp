// The slider check every requested value passes before anything is sent.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tandel_core/util/round.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/slider.hpp"

namespace tandel_core::slider {
namespace {
constexpr double TOLERANCE = 1e-9;
}

edit::Problem Slider::problem(std::string message) const { return edit::Problem{name, std::move(message)}; }

std::expected<Checked, edit::Problem> Slider::check(double value) const { return check_with(value, nullptr); }

std::expected<Checked, edit::Problem> Slider::check_with(double x, const Rule& rule) const {
  if (!std::isfinite(x)) return std::unexpected(problem("the value must be a number"));
  // A value so large that scaling overflows keeps its own value (it is whole at that size).
  const double v = util::round_to(x, decimals, util::Overflow::keep_value);
  if (rule) {
    if (auto refusal = rule(x, v)) return std::unexpected(problem(std::move(*refusal)));
  }
  if (v < min - TOLERANCE || v > max + TOLERANCE)
    return std::unexpected(problem(fmt::format("{} is outside the allowed range {}", plain_number(x), range)));
  Checked out{v, std::nullopt};
  if (std::abs(v - x) > TOLERANCE)
    out.note = fmt::format("{} {} was rounded to {}", name, plain_number(x), format ? format(v) : plain_number(v));
  return out;
}

std::optional<edit::Problem> Seen::first(std::string_view name) {
  if (std::find(names.begin(), names.end(), name) != names.end())
    return edit::Problem{std::string(name), "given more than once in this batch"};
  names.emplace_back(name);
  return std::nullopt;
}

}  // namespace tandel_core::slider
