// Number texts and the one float-to-integer conversion of the settings model.
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "tandel_core/number_text.hpp"

namespace tandel_core {

std::string plain_number(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  if (value == 0) return "0";  // also -0
  std::string text = fmt::format("{}", value);
  if (text.find_first_of("eE") == std::string::npos) return text;
  // Fewest fixed decimals that read back exactly.
  for (int decimals = 0; decimals <= 340; ++decimals) {
    text = fmt::format("{:.{}f}", value, decimals);
    if (std::strtod(text.c_str(), nullptr) == value) break;
  }
  return text;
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
