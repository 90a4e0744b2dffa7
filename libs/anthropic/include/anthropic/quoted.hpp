// The quoted form of outside values lives in the base library, where the core
// libraries use it too.
#pragma once

#include "tandel_base/quoted.hpp"

namespace anthropic {

using tandel_base::quoted_form;

}  // namespace anthropic
