// Small text helpers shared by the capture context's reading and wording.
#pragma once

#include <string_view>

namespace tandel_core::capture {

// The text without Unicode white space at either end.
std::string_view trim_space(std::string_view text);

}  // namespace tandel_core::capture
