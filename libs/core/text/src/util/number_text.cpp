// Number texts and the one float-to-integer conversion of the settings model.
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "tandel_core/number_text.hpp"

namespace tandel_core {

namespace {

// Fewest fixed decimals that read back exactly.
std::string fewest_decimals(double value) {
  std::string text;
  for (int decimals = 0; decimals <= 340; ++decimals) {
    text = fmt::format("{:.{}f}", value, decimals);
    if (std::strtod(text.c_str(), nullptr) == value) break;
  }
  return text;
}

// The shortest digits of "d.ddde±x", written out with zeros around them.
std::string padded_digits(const std::string& sci, std::size_t e) {
  std::string mantissa = sci.substr(0, e);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  std::string out;
  if (mantissa[0] == '-') {
    out = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
  } else if (point >= static_cast<int>(digits.size())) {
    out.append(digits).append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point)).append(".").append(digits, static_cast<std::size_t>(point));
  }
  return out;
}

}  // namespace

std::string plain_number(double value, NumberStyle style) {
  const bool figures = style == NumberStyle::figures;
  if (std::isnan(value)) return figures ? "NaN" : fmt::format("{}", value);
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return figures && std::signbit(value) ? "-0" : "0";
  // fmt's "{}" gives the shortest round-trip digits, with an exponent for very
  // large or small values.
  std::string text = fmt::format("{}", value);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  return figures ? padded_digits(text, e) : fewest_decimals(value);
}

long long round_saturating(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::round(value);
  // 2^63 is exactly representable; anything at or above it saturates.
  if (r >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

}  // namespace tandel_core
