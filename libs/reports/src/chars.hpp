// Character classes and trimming shared by the scrubber, the queues and the
// message folding.
#pragma once

#include <string>
#include <string_view>

namespace tandel_reports::detail {

// Alphabetic or numeric in Unicode.
bool is_alnum(char32_t c);

// Without Unicode white space at both ends.
std::string trim(std::string_view text);

}  // namespace tandel_reports::detail
