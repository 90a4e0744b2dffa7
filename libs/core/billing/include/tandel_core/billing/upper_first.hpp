// Billing words written into answers to the model start a sentence: their
// first character in upper case.
#pragma once

#include <string>
#include <string_view>

namespace tandel_core::billing {

// The first character's full upper-case mapping (which may be longer, "ß" →
// "SS"), the rest unchanged; empty and text that is not UTF-8 stay as they are.
std::string upper_first(std::string_view text);

}  // namespace tandel_core::billing
