// The value of the first attribute of a name, shared by the profile readers.
#pragma once

#include <string>
#include <string_view>

#include "tandel_core/profiles.hpp"

namespace tandel_core::profiles {

inline const std::string* first_attribute(const Attributes& attrs, std::string_view name) {
  for (const auto& [key, value] : attrs) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace tandel_core::profiles
