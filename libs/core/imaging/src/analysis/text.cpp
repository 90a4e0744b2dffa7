// Number forms shared by the analysis texts.
#include "tandel_core/analysis/text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "tandel_base/utf8.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::analysis_text {

std::string plain(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  if (x == 0) return std::signbit(x) ? "-0" : "0";
  // fmt's "{}" gives the shortest round-trip digits, with an exponent for very
  // large or small values, which is written out here.
  const std::string sci = fmt::format("{}", x);
  const auto e = sci.find('e');
  if (e == std::string::npos) return sci;
  std::string mantissa = sci.substr(0, e);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  std::string sign;
  if (mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // digits = d0 d1 d2 ..., value = d0.d1d2... x 10^exponent
  const int point = exponent + 1;  // digits before the decimal point
  std::string out = sign;
  if (point <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
  } else if (point >= static_cast<int>(digits.size())) {
    out.append(digits).append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point)).append(".").append(digits, static_cast<std::size_t>(point));
  }
  return out;
}

std::string signed_plain(double x) {
  if (!(x >= 0)) return plain(x);
  std::string out = "+";
  out += plain(x == 0 ? 0.0 : x);  // a negative zero is zero: "+0"
  return out;
}

std::string fixed(double x, int decimals) {
  std::string out = fmt::format("{:.{}f}", x, decimals);
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string whole(double x) {
  const double r = std::round(x);
  return fmt::format("{:.0f}", r == 0 ? 0.0 : r);
}

// Invalid sequences come back as U+FFFD, as the labels and names these feed are shown.
std::string trim(std::string_view text) { return tandel_base::utf8::sanitize(util::trim(text)); }

std::string first_chars(std::string_view text, std::size_t count) {
  return util::first_chars(tandel_base::utf8::sanitize(text), count).text;
}

}  // namespace tandel_core::analysis_text
