// Small text helpers shared across the core.
#pragma once

#include <string>
#include <string_view>

namespace tandel_core::util {

// Unicode's White_Space property.
bool is_white_space(char32_t c);
// The text without white space (in that sense) at either end, or at its start.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
// The first `max` characters (code points) of a text, and whether any were cut off.
struct Cut {
  std::string text;
  bool cut = false;
};
Cut first_chars(std::string_view text, std::size_t max);
// Equal but for the case of ASCII letters.
bool ascii_iequals(std::string_view a, std::string_view b);
// Unicode's full lower-case mapping (no locale); invalid UTF-8 becomes U+FFFD.
std::string to_lower(std::string_view text);

}  // namespace tandel_core::util
