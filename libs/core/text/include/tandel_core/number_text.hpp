// Numbers in texts: the shortest decimal form that reads back as the same
// value, never with an exponent or a trailing ".0".
#pragma once

#include <string>

namespace tandel_core {

// The two kinds of text differ where the shortest form gives no answer, and
// each keeps the forms its readers already know.
enum class NumberStyle {
  // Texts about develop settings: -0 is "0", NaN is "nan"; past the exponent
  // threshold the fewest fixed decimals that read back, so 1e23 gives its
  // exact digits "99999999999999991611392".
  settings,
  // Texts of the image analysis: -0 is "-0", NaN is "NaN"; past the threshold
  // the shortest digits padded with zeros, so 1e23 gives "100000000000000000000000".
  figures,
};

// 1 -> "1", 0.25 -> "0.25", 1e-5 -> "0.00001"; infinities are "inf" / "-inf".
std::string plain_number(double value, NumberStyle style = NumberStyle::settings);

// Half away from zero, then saturated into 64 bits (NaN gives 0).
long long round_saturating(double value);

}  // namespace tandel_core
