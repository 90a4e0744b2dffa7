// Small reading helpers shared by the records of this library.
#pragma once

#include <expected>
#include <optional>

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

}  // namespace anthropic::detail
