// Whether an error text tells of a full disk. Plain text matching, so every
// layer that words or classifies a failure can ask it.
#pragma once

#include <string_view>

namespace tandel_core::failure {

// The text (in any letter case) tells a full disk or an exceeded quota.
bool disk_full_words(std::string_view text);

}  // namespace tandel_core::failure
