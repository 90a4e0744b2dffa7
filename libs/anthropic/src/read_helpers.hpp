// Small reading helpers shared by the records of this library.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace anthropic::detail {

// An optional field: null reads as absent.
template <class T>
std::expected<std::optional<T>, tandel_base::json::Error> optional_of(const tandel_base::json::Value& v) {
  if (v.is_null()) return std::optional<T>{};
  auto r = TANDEL_TRY(tandel_base::json::as<T>(v));
  return std::optional<T>(std::move(r));
}

// The "type" text of an object, or empty when it has none.
inline std::string_view type_tag(const tandel_base::json::Value& v) {
  if (!v.is_object()) return {};
  const auto it = v.find("type");
  if (it == v.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

}  // namespace anthropic::detail
