// Reading Lightroom's mask keys leniently: a value of the wrong type is the
// same as a missing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"

namespace tandel_core::masks {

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

// An integer (signed or unsigned) equal to n; 1.0 is not the integer 1.
inline bool is_integer(const tandel_base::json::Value* v, long long n) {
  if (v == nullptr) return false;
  if (v->is_number_unsigned()) return n >= 0 && v->get<unsigned long long>() == static_cast<unsigned long long>(n);
  if (v->is_number_integer()) return v->get<long long>() == n;
  return false;
}

inline bool text_equals(const tandel_base::json::Value* v, std::string_view text) {
  const std::string* t = text_of(v);
  return t != nullptr && *t == text;
}

// The object elements of "MaskGroupBasedCorrections", in order.
inline std::vector<const tandel_base::json::Value*> corrections(const tandel_base::json::Value& settings) {
  std::vector<const tandel_base::json::Value*> out;
  const tandel_base::json::Value* array = member(settings, "MaskGroupBasedCorrections");
  if (array == nullptr || !array->is_array()) return out;
  for (const auto& c : *array)
    if (c.is_object()) out.push_back(&c);
  return out;
}

}  // namespace tandel_core::masks
