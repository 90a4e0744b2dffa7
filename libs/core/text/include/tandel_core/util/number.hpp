// Small number helpers shared by the crop and the mask code: a division that
// never gives NaN or infinity from a zero divisor, and a strict decimal reader.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace tandel_core::util {

// n / d, with 0 where the frame or the photo has no extent (never NaN or infinite
// from a zero divisor).
inline double ratio(double n, double d) {
  if (d == 0) return 0;
  const double r = n / d;
  return std::isfinite(r) ? r : 0;
}

// A whole text read as a decimal floating-point number ("4", "+1.5", ".5",
// "1e3", "inf", "nan"); nothing for anything else.
inline std::optional<double> read_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tandel_core::util
