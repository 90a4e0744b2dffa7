// Number forms shared by the analysis texts.
#include "tandel_core/analysis_text.hpp"

#include <fmt/format.h>

#include <cmath>

#include "tandel_base/utf8.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::analysis_text {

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
