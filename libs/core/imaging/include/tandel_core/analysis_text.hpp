// Number forms of the analysis texts: the shortest decimal that reads back as
// the same double (never with an exponent), fixed decimals (ties to even, as
// standard fixed formatting of the exact value does) and whole numbers with
// halves away from zero.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tandel_core/number_text.hpp"

namespace tandel_core::analysis_text {

// 1 -> "1", 0.25 -> "0.25", 1e-5 -> "0.00001"; NaN -> "NaN", infinities "inf" / "-inf".
inline std::string plain(double x) { return plain_number(x, NumberStyle::figures); }
// plain() with a sign always in front: "+0", "+2.5", "-1".
std::string signed_plain(double x);
// Exactly `decimals` decimals; a negative zero result is shown without its sign.
std::string fixed(double x, int decimals);
// Rounded half away from zero, "-0" never shown.
std::string whole(double x);

// White space (Unicode's White_Space) trimmed from both ends.
std::string trim(std::string_view text);
// The first `count` characters (code points) of the text.
std::string first_chars(std::string_view text, std::size_t count);

}  // namespace tandel_core::analysis_text
