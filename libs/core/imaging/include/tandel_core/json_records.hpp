// Reading helpers for the analysis records that the base JSON helpers do not
// cover: records written as arrays, fixed-length arrays and lists of records.
#pragma once

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <expected>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"

namespace tandel_core::json_records {

namespace json = tandel_base::json;

inline json::Error invalid_length(std::size_t length, std::string_view expected) {
  return json::Error{fmt::format("invalid length {}, expected {}", length, expected)};
}

// The elements of a record written as an array of `min` to `max` values.
[[nodiscard]] inline std::expected<std::vector<const json::Value*>, json::Error> elements(const json::Value& value, std::size_t min,
                                                                            std::size_t max,
                                                                            std::string_view expecting) {
  const auto& items = value.get_ref<const json::Value::array_t&>();
  if (items.size() < min) return std::unexpected(invalid_length(items.size(), expecting));
  if (items.size() > max) return std::unexpected(invalid_length(items.size(), "fewer elements in array"));
  std::vector<const json::Value*> out;
  for (const auto& item : items) out.push_back(&item);
  return out;
}

// A required member holding an array of exactly three values.
template <class T>
[[nodiscard]] std::expected<std::array<T, 3>, json::Error> triple(const json::Object& object, std::string_view name) {
  const json::Value* v = object.find(name);
  if (v == nullptr) return std::unexpected(json::missing_field(name));
  if (!v->is_array()) return std::unexpected(json::invalid_type(*v, "an array of length 3"));
  if (v->size() != 3) return std::unexpected(invalid_length(v->size(), "an array of length 3"));
  std::array<T, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    auto item = json::as<T>((*v)[i]);
    if (!item) return std::unexpected(std::move(item).error());
    out[i] = *item;
  }
  return out;
}

// A JSON array of records, each read by `read`.
template <class T, class Read>
[[nodiscard]] std::expected<std::vector<T>, json::Error> list(const json::Value& value, Read read) {
  if (!value.is_array()) return std::unexpected(json::invalid_type(value, "a sequence"));
  std::vector<T> out;
  for (const auto& item : value) {
    auto record = read(item);
    if (!record) return std::unexpected(std::move(record).error());
    out.push_back(std::move(*record));
  }
  return out;
}

}  // namespace tandel_core::json_records
