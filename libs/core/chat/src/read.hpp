// Reading the chat record's tagged values: a kind word (or its position), then
// the kind's members by name from an object or by place from an array, with the
// texts a reader of this format has always given.
#pragma once

#include <fmt/format.h>

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"

namespace tandel_core::agent::read {

namespace json = tandel_base::json;
using json::Error;
using json::Value;

enum class Presence : std::uint8_t {
  required,
  optional,   // null or absent is none; in the array form it needs its place unless trailing_optional
  defaulted,  // absent takes its default; may be left off the end of an array
  lenient,    // defaulted, and an unreadable value is none
};

struct Field {
  std::string_view name;
  Presence presence = Presence::required;
};

inline Error invalid_length(std::size_t n, std::string_view expected) {
  return Error{fmt::format("invalid length {}, expected {}", n, expected)};
}

inline std::string in_sequence(std::size_t k) {
  return k == 1 ? std::string("1 element in sequence") : fmt::format("{} elements in sequence", k);
}

inline std::string struct_variant(std::string_view type, std::string_view member, std::size_t k) {
  return fmt::format("struct variant {}::{} with {} element{}", type, member, k, k == 1 ? "" : "s");
}

inline Error unknown_variant(std::string_view word, std::span<const std::string_view> words) {
  std::string list = "one of ";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) list += ", ";
    list += fmt::format("`{}`", words[i]);
  }
  return Error{fmt::format("unknown variant `{}`, expected {}", word, list)};
}

// The kind from its word, or (when `by_position`) from its place in the table.
inline std::expected<std::size_t, Error> kind_index(const Value& v, std::span<const std::string_view> words,
                                                    bool by_position) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    for (std::size_t i = 0; i < words.size(); ++i)
      if (words[i] == s) return i;
    return std::unexpected(unknown_variant(s, words));
  }
  if (by_position && v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (n < words.size()) return static_cast<std::size_t>(n);
    return std::unexpected(json::invalid_value(v, fmt::format("variant index 0 <= i < {}", words.size())));
  }
  return std::unexpected(json::invalid_type(v, "variant identifier"));
}

// The found value as the tagged readers name it at the top: a string bare in quotes.
inline std::string describe_bare(const Value& v) {
  auto d = json::describe(v);
  if (v.is_string() && d.starts_with("string ")) d.erase(0, 7);
  return d;
}

// Where the kind's member values are: by name in an object, by place in an
// array (after the kind word). Absent members are null pointers.
// `type` and `member` name the kind in the wrong-length text, made only when needed.
inline std::expected<std::vector<const Value*>, Error> locate(const Value& v, std::span<const Field> fields,
                                                              std::string_view type, std::string_view member,
                                                              bool trailing_optional) {
  std::vector<const Value*> out(fields.size(), nullptr);
  if (v.is_object()) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      auto it = v.find(fields[i].name);
      if (it != v.end()) out[i] = &*it;
    }
    return out;
  }
  const auto& items = v.get_ref<const Value::array_t&>();
  std::size_t n = items.size() - 1;
  if (n > fields.size()) return std::unexpected(invalid_length(n, in_sequence(fields.size())));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i < n) {
      out[i] = &items[i + 1];
      continue;
    }
    auto p = fields[i].presence;
    bool may_leave = p == Presence::defaulted || p == Presence::lenient ||
                     (trailing_optional && p == Presence::optional);
    if (!may_leave) return std::unexpected(invalid_length(i, struct_variant(type, member, fields.size())));
  }
  return out;
}

// Reads the located members one by one; the first wrong value wins, then the
// first missing required member.
class Members {
 public:
  Members(std::vector<const Value*> values, std::span<const Field> fields)
      : values_(std::move(values)), fields_(fields) {}

  const Value* at(std::size_t i) const { return values_[i]; }

  template <class T, class Read>
  T req(std::size_t i, Read&& read) {
    if (error_) return T{};
    const Value* v = values_[i];
    if (v == nullptr) {
      if (!missing_) missing_ = fields_[i].name;
      return T{};
    }
    auto r = read(*v);
    if (!r) {
      error_ = std::move(r).error();
      return T{};
    }
    return std::move(*r);
  }
  template <class T>
  T req(std::size_t i) {
    return req<T>(i, [](const Value& v) { return json::as<T>(v); });
  }

  // Optional or defaulted-to-none: absent or null is none.
  template <class T, class Read>
  std::optional<T> opt(std::size_t i, Read&& read) {
    if (error_) return std::nullopt;
    const Value* v = values_[i];
    if (v == nullptr || v->is_null()) return std::nullopt;
    auto r = read(*v);
    if (!r) {
      error_ = std::move(r).error();
      return std::nullopt;
    }
    return std::optional<T>(std::move(*r));
  }
  template <class T>
  std::optional<T> opt(std::size_t i) {
    return opt<T>(i, [](const Value& v) { return json::as<T>(v); });
  }

  // Defaulted to false: absent is false, a present value must be a boolean.
  bool flag(std::size_t i) {
    if (error_ || values_[i] == nullptr) return false;
    auto r = json::as<bool>(*values_[i]);
    if (!r) {
      error_ = std::move(r).error();
      return false;
    }
    return *r;
  }

  // Any failure is none.
  template <class T, class Read>
  std::optional<T> lenient(std::size_t i, Read&& read) {
    const Value* v = values_[i];
    if (v == nullptr) return std::nullopt;
    auto r = read(*v);
    if (!r) return std::nullopt;
    return std::optional<T>(std::move(*r));
  }

  std::expected<void, Error> finish() const {
    if (error_) return std::unexpected(*error_);
    if (missing_) return std::unexpected(json::missing_field(*missing_));
    return {};
  }

 private:
  std::vector<const Value*> values_;
  std::span<const Field> fields_;
  std::optional<Error> error_;
  std::optional<std::string_view> missing_;
};

inline std::expected<std::vector<std::string>, Error> strings(const Value& v) {
  if (!v.is_array()) return std::unexpected(json::invalid_type(v, "a sequence"));
  std::vector<std::string> out;
  out.reserve(v.size());
  for (const auto& e : v) {
    auto s = json::as<std::string>(e);
    if (!s) return std::unexpected(std::move(s).error());
    out.push_back(std::move(*s));
  }
  return out;
}

// Writing: `{"kind":"word"` then ",\"name\":value" per member, then "}".
inline void open_kind(std::string& out, std::string_view word) {
  out += "{\"kind\":";
  json::write_string(out, word);
}
inline void key(std::string& out, std::string_view name) {
  out.push_back(',');
  json::write_string(out, name);
  out.push_back(':');
}
inline void put_string(std::string& out, std::string_view name, std::string_view text) {
  key(out, name);
  json::write_string(out, text);
}
inline void put_bool(std::string& out, std::string_view name, bool b) {
  key(out, name);
  out += b ? "true" : "false";
}
template <class N>
void put_number(std::string& out, std::string_view name, N n) {
  key(out, name);
  fmt::format_to(std::back_inserter(out), "{}", n);
}
inline void put_strings(std::string& out, std::string_view name, const std::vector<std::string>& list) {
  key(out, name);
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    json::write_string(out, list[i]);
  }
  out.push_back(']');
}

}  // namespace tandel_core::agent::read

namespace tandel_core::agent::read {
// A JSON array, each element read by `one`; the first failure fails the list.
template <class T, class Read>
std::expected<std::vector<T>, Error> list_of(const Value& v, Read&& one) {
  if (!v.is_array()) return std::unexpected(json::invalid_type(v, "a sequence"));
  std::vector<T> out;
  out.reserve(v.size());
  for (const auto& e : v) {
    auto r = one(e);
    if (!r) return std::unexpected(std::move(r).error());
    out.push_back(std::move(*r));
  }
  return out;
}
}  // namespace tandel_core::agent::read
