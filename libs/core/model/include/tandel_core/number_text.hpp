// Numbers in texts for the agent: the shortest decimal form that reads back as
// the same value, never with an exponent or a trailing ".0".
#pragma once

#include <string>

namespace tandel_core {

std::string plain_number(double value);

// Half away from zero, then saturated into 64 bits (NaN gives 0).
long long round_saturating(double value);

}  // namespace tandel_core
