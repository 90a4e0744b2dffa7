// Small text helpers shared across the core.
#pragma once

#include <string_view>

namespace tandel_core::util {

// Unicode's White_Space property.
bool is_white_space(char32_t c);
// The text without white space (in that sense) at either end.
std::string_view trim(std::string_view text);

}  // namespace tandel_core::util
