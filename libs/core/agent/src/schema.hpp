// Reading a record from the model's JSON: an object whose keys are read in
// byte order (the first failing value decides the message, then the first
// missing required field in record order), or an array of the values by
// position. Messages in the JSON reader's usual wording.
#pragma once

#include <expected>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_core::agent::schema {

namespace json = tandel_base::json;
using Error = json::Error;
using Read = std::function<std::expected<void, Error>(const json::Value&)>;

struct Field {
  std::string_view name;
  bool required = false;
  Read read;
};

// `strict`: a key no field names is refused.
std::expected<void, Error> record(const json::Value& value, std::string_view name, std::span<const Field> fields,
                                  bool strict);
inline std::expected<void, Error> record(const json::Value& value, std::string_view name,
                                         std::initializer_list<Field> fields, bool strict = false) {
  return record(value, name, std::span<const Field>(fields.begin(), fields.size()), strict);
}

// What a value is, as error texts write it ("null", "integer `5`", "map" ...).
std::string found(const json::Value& value);
Error invalid_type(const json::Value& value, std::string_view expected);
Error invalid_value(const json::Value& value, std::string_view expected);
// The reader of the lower layers writes null as "unit value"; here it is "null".
Error null_named(Error error);

std::expected<std::string, Error> text(const json::Value& value);
std::expected<double, Error> number(const json::Value& value);
std::expected<bool, Error> boolean(const json::Value& value);

template <class T, class F>
std::expected<std::vector<T>, Error> list(const json::Value& value, F read) {
  if (!value.is_array()) return std::unexpected(invalid_type(value, "a sequence"));
  std::vector<T> out;
  out.reserve(value.size());
  for (const auto& item : value) {
    auto one = read(item);
    if (!one) return std::unexpected(null_named(std::move(one).error()));
    out.push_back(std::move(*one));
  }
  return out;
}

inline std::expected<std::vector<std::string>, Error> texts(const json::Value& value) {
  return list<std::string>(value, text);
}

// Stores what `read` gives into `out`: the usual field reader.
template <class T, class F>
Read into(T& out, F read) {
  return [&out, read](const json::Value& v) -> std::expected<void, Error> {
    auto r = read(v);
    if (!r) return std::unexpected(std::move(r).error());
    out = std::move(*r);
    return {};
  };
}

}  // namespace tandel_core::agent::schema
