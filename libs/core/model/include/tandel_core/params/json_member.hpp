// Reading settings leniently: a value of the wrong type, or a settings object
// that is not an object at all, reads the same as a missing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/json.hpp"

namespace tandel_core::params::detail {

// The member's value, or null when absent or when `object` is not an object.
inline const tandel_base::json::Value* member(const tandel_base::json::Value& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

inline const std::string* text_of(const tandel_base::json::Value* v) {
  return v != nullptr && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

inline std::optional<double> number_of(const tandel_base::json::Value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

inline bool is_true(const tandel_base::json::Value* v) { return v != nullptr && v->is_boolean() && v->get<bool>(); }
inline bool is_false(const tandel_base::json::Value* v) { return v != nullptr && v->is_boolean() && !v->get<bool>(); }

}  // namespace tandel_core::params::detail
