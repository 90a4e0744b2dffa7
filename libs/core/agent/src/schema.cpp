// The record reader of the model's inputs.
#include "schema.hpp"

#include <fmt/format.h>

namespace tandel_core::agent::schema {

// Walks a JSON value against a table of fields and hands each matching member to that field's
// reader, which deals with the result itself, so success returns nothing. The scalar readers and
// the record walk word a type mismatch through the same builder, and the first failure ends the
// walk. Fields read before a failure may already have been stored, so a caller should drop its
// target when an error comes back.
std::string found(const json::Value& value) { return value.is_null() ? std::string("null") : json::describe(value); }

Error invalid_type(const json::Value& value, std::string_view expected) {
  return Error{fmt::format("invalid type: {}, expected {}", found(value), expected)};
}

Error invalid_value(const json::Value& value, std::string_view expected) {
  return Error{fmt::format("invalid value: {}, expected {}", found(value), expected)};
}

// Swaps the prefix alone: "invalid type: unit value, expected f64" becomes "invalid type: null,
// expected f64". A message that starts otherwise passes through unchanged.
Error null_named(Error error) {
  constexpr std::string_view unit = "invalid type: unit value, ";
  if (error.message.starts_with(unit)) error.message = "invalid type: null, " + error.message.substr(unit.size());
  return error;
}

std::expected<std::string, Error> text(const json::Value& value) {
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  return value.get<std::string>();
}

std::expected<double, Error> number(const json::Value& value) {
  if (!value.is_number()) return std::unexpected(invalid_type(value, "f64"));
  return value.get<double>();
}

std::expected<bool, Error> boolean(const json::Value& value) {
  if (!value.is_boolean()) return std::unexpected(invalid_type(value, "a boolean"));
  return value.get<bool>();
}

std::expected<void, Error> record(const json::Value& value, std::string_view name, std::span<const Field> fields,
                                  bool strict) {
  if (value.is_object()) {
    // Holds one flag per field position, set once the reader has succeeded. A key holding null
    // therefore counts as present if its reader accepts null.
    std::vector<bool> seen(fields.size(), false);
    // nlohmann keeps object members in byte order of their keys.
    for (const auto& [key, member] : value.items()) {
      std::size_t i = 0;
      while (i < fields.size() && fields[i].name != key) ++i;
      if (i == fields.size()) {
        if (!strict) continue;
        std::vector<std::string_view> known;
        for (const auto& f : fields) known.push_back(f.name);
        return std::unexpected(json::unknown_field(key, known));
      }
      auto r = fields[i].read(member);
      if (!r) return std::unexpected(null_named(std::move(r).error()));
      seen[i] = true;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].required && !seen[i]) return std::unexpected(json::missing_field(fields[i].name));
    return {};
  }
  if (value.is_array()) {
    const std::size_t n = value.size();
    // With three fields, four values are refused here, while two values go on and fail below only
    // if the third field is required.
    if (n > fields.size())
      return std::unexpected(Error{fmt::format("invalid length {}, expected fewer elements in array", n)});
    // Positions past the end of the array do not call their reader, so an optional field there
    // leaves its target as the caller set it.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i < n) {
        auto r = fields[i].read(value[i]);
        if (!r) return std::unexpected(null_named(std::move(r).error()));
      } else if (fields[i].required) {
        return std::unexpected(Error{fmt::format("invalid length {}, expected struct {} with {} element{}", n, name,
                                                 fields.size(), fields.size() == 1 ? "" : "s")});
      }
    }
    return {};
  }
  return std::unexpected(invalid_type(value, fmt::format("struct {}", name)));
}

}  // namespace tandel_core::agent::schema
