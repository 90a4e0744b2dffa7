// The JSON core: a strict reader, exact equality, a compact writer and the
// typed-reading helpers every record of the system is read with.
//
// Values are nlohmann::json: objects keep their members in ascending byte order
// of the keys; numbers stay what the text wrote: a whole number >= 0 is unsigned,
// a negative whole number is signed, anything with a fraction or exponent (or too
// large for 64 bits) is floating point. The reader refuses what a careful peer
// never sends: a member given twice, invalid UTF-8, nesting past 128 levels,
// anything after the one value. Error texts follow the usual wording
// ("missing field `ok`", "invalid type: string \"x\", expected u32") and parse
// errors carry a line and column.
//
// Include <nlohmann/json_fwd.hpp> (or tandel_base/json_fwd.hpp) in headers that
// only pass values around; this header is for the files that read or write them.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "tandel_base/json_fwd.hpp"

namespace tandel_base::json {

// A member given more than once: the JSON pointer of its object ("" for the
// top level, "/items/3" inside) and the member's name.
struct Repeat {
  std::string pointer;
  std::string key;
  bool operator==(const Repeat&) const = default;
};

struct ParseOptions {
  std::size_t max_depth = 128;
  // When true a repeated member replaces the earlier one instead of failing the read.
  bool allow_duplicates = false;
  // When set, a repeated member keeps its last value and is listed here in the
  // order met, so a reader can refuse repeats of the members it knows and
  // accept the others.
  std::vector<Repeat>* repeats = nullptr;
};

// Exactly one JSON value, optionally surrounded by white space.
std::expected<Value, Error> parse(std::string_view text, const ParseOptions& options = {});

// Exact equality: integers equal by value whatever their signedness, floats
// equal floats, and 1 is never equal to 1.0.
bool equal(const Value& a, const Value& b);

// ---- Writing -------------------------------------------------------------

// Compact JSON: no blanks, object members in byte order, non-ASCII written as
// is, invalid UTF-8 replaced by U+FFFD, non-finite floats written as null.
std::string dump(const Value& value);
void dump_to(std::string& out, const Value& value);
void write_string(std::string& out, std::string_view text);
void write_float(std::string& out, double value);

// The indented form of files people may read: two spaces a level, one member
// or element per line, ": " after keys, "[]" and "{}" for empty containers,
// no final newline. Members in the value's own order (byte order for Value,
// insertion order for ordered_json).
std::string pretty(const Value& value);
void pretty_to(std::string& out, const Value& value, std::size_t indent = 0);
std::string pretty(const nlohmann::ordered_json& value);
void pretty_to(std::string& out, const nlohmann::ordered_json& value, std::size_t indent = 0);

// A streaming writer for typed records, whose member order the caller picks.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  Writer& begin_object();
  Writer& end_object();
  Writer& begin_array();
  Writer& end_array();
  Writer& key(std::string_view name);
  Writer& string(std::string_view text);
  Writer& unsigned_number(std::uint64_t n);
  Writer& signed_number(std::int64_t n);
  Writer& float_number(double x);
  Writer& boolean(bool b);
  Writer& null();
  Writer& value(const Value& v);

  // key + value, with the value's kind chosen by its C++ type.
  template <class T>
  Writer& member(std::string_view name, const T& v) {
    key(name);
    return put(v);
  }
  Writer& put(std::string_view s) { return string(s); }
  Writer& put(const std::string& s) { return string(s); }
  Writer& put(const char* s) { return string(s); }
  Writer& put(bool b) { return boolean(b); }
  Writer& put(double x) { return float_number(x); }
  Writer& put(const Value& v) { return value(v); }
  template <class T>
    requires std::is_integral_v<T>
  Writer& put(T n) {
    if constexpr (std::is_signed_v<T>) return signed_number(n);
    else return unsigned_number(n);
  }

 private:
  void separate();
  std::string& out_;
  std::vector<bool> first_;  // one flag per open container: nothing written in it yet
  bool after_key_ = false;
};

// ---- Typed reading -------------------------------------------------------

// What a value is, in the wording of error texts: "unit value", "boolean `true`",
// "integer `5`", "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe(const Value& value);

Error invalid_type(const Value& found, std::string_view expected);
Error invalid_value(const Value& found, std::string_view expected);
Error missing_field(std::string_view name);
Error duplicate_field(std::string_view name);
Error unknown_field(std::string_view name, std::span<const std::string_view> expected);

// Reading one value as a C++ type: std::string ("a string"), bool ("a boolean"),
// the fixed-width integers ("u8" ... "u64", "i8" ... "i64"; a float is an invalid
// type, an integer outside the range an invalid value), double ("f64", any
// number) and Value (anything).
template <class T>
std::expected<T, Error> as(const Value& value);

template <>
std::expected<std::string, Error> as<std::string>(const Value& value);
template <>
std::expected<bool, Error> as<bool>(const Value& value);
template <>
std::expected<double, Error> as<double>(const Value& value);
template <>
std::expected<Value, Error> as<Value>(const Value& value);

namespace detail {
std::expected<std::uint64_t, Error> as_unsigned(const Value& value, std::uint64_t max, std::string_view name);
std::expected<std::int64_t, Error> as_signed(const Value& value, std::int64_t min, std::int64_t max,
                                             std::string_view name);
template <class T>
constexpr std::string_view int_name() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return s ? "i8" : "u8";
    case 2: return s ? "i16" : "u16";
    case 4: return s ? "i32" : "u32";
    default: return s ? "i64" : "u64";
  }
}
}  // namespace detail

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::expected<T, Error> as_integer(const Value& value) {
  if constexpr (std::is_signed_v<T>) {
    auto r = detail::as_signed(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                               detail::int_name<T>());
    if (!r) return std::unexpected(std::move(r).error());
    return static_cast<T>(*r);
  } else {
    auto r = detail::as_unsigned(value, std::numeric_limits<T>::max(), detail::int_name<T>());
    if (!r) return std::unexpected(std::move(r).error());
    return static_cast<T>(*r);
  }
}

template <class T>
std::expected<T, Error> as(const Value& value) {
  static_assert(std::is_integral_v<T>, "no JSON reading for this type");
  return as_integer<T>(value);
}

// One JSON object read as a record:
//
//   auto obj = TANDEL_TRY(Object::of(value, "struct Report"));
//   TANDEL_TRY_VOID(obj.only({"id", "kind"}));   // refuse unknown members
//   auto kind = TANDEL_TRY(obj.required<std::string>("kind"));
class Object {
 public:
  static std::expected<Object, Error> of(const Value& value, std::string_view expected);

  const Value* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

  template <class T>
  std::expected<T, Error> required(std::string_view name) const {
    const Value* v = find(name);
    if (v == nullptr) return std::unexpected(missing_field(name));
    return as<T>(*v);
  }

  // Missing or null gives nothing.
  template <class T>
  std::expected<std::optional<T>, Error> optional(std::string_view name) const {
    const Value* v = find(name);
    if (v == nullptr || v->is_null()) return std::optional<T>{};
    auto r = as<T>(*v);
    if (!r) return std::unexpected(std::move(r).error());
    return std::optional<T>(std::move(*r));
  }

  // Fails with "unknown field" for the first member (in byte order) not named.
  std::expected<void, Error> only(std::initializer_list<std::string_view> known) const;

  const Value& value() const { return *value_; }

 private:
  explicit Object(const Value& v) : value_(&v) {}
  const Value* value_;
};

}  // namespace tandel_base::json
