// Reading Lightroom's mask keys leniently: a value of the wrong type is the
// same as a missing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_core/params/json_member.hpp"
#include "tandel_base/json.hpp"

namespace tandel_core::masks {

using params::detail::is_false;
using params::detail::is_true;
using params::detail::member;
using params::detail::number_of;
using params::detail::text_of;

// How far apart two coordinates may be and still count as equal.
inline constexpr double TOLERANCE = 1e-9;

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

// A correction's "CorrectionMasks" list, or null when absent or not a list.
inline const tandel_base::json::Value* components_of(const tandel_base::json::Value& correction) {
  const tandel_base::json::Value* masks = member(correction, "CorrectionMasks");
  return masks != nullptr && masks->is_array() ? masks : nullptr;
}

}  // namespace tandel_core::masks
