// Develop values worded as Lightroom's panels show them. Apart from edit.hpp
// so the wording needs no JSON.
#pragma once

#include <string>

#include "tandel_core/params.hpp"
#include "tandel_core/ranges.hpp"

namespace tandel_core::edit {

// A develop value as Lightroom's panels show it.
std::string format_value(const params::ParamSpec& param_spec, params::FileKind kind, double value);

}  // namespace tandel_core::edit
