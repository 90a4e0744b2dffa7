// Looking one key up in a settings object that may not be an object at all.
#pragma once

#include <string_view>

#include "tandel_base/json.hpp"

namespace tandel_core::params::detail {

// The member's value, or null when absent or when `object` is not an object.
inline const tandel_base::json::Value* member(const tandel_base::json::Value& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace tandel_core::params::detail
