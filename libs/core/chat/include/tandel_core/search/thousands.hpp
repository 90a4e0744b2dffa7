// Counts in photo-search texts: "1,234,567".
#pragma once

#include <cstdint>
#include <string>

namespace tandel_core::search {

// Decimal digits with "," between groups of three from the right.
std::string thousands(std::uint64_t n);

}  // namespace tandel_core::search
