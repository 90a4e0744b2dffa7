// Typed reading of JSON values, with the error texts of a strict reader.
#include <fmt/format.h>

#include "tandel_base/json.hpp"

namespace tandel_base::json {

// Gives the "found" half of the error texts. Scalars show their value, while arrays and objects
// are named by kind alone, which keeps a message short however large the input is.
std::string describe(const Value& v) {
  using T = Value::value_t;
  switch (v.type()) {
    case T::null: return "unit value";
    case T::boolean: return fmt::format("boolean `{}`", v.get<bool>());
    case T::number_integer: return fmt::format("integer `{}`", v.get<std::int64_t>());
    case T::number_unsigned: return fmt::format("integer `{}`", v.get<std::uint64_t>());
    case T::number_float: {
      std::string text;
      // Using the JSON writer keeps the ".0" of a whole float, so 1.0 reads as floating point
      // `1.0` and cannot be taken for an integer.
      write_float(text, v.get<double>());
      return fmt::format("floating point `{}`", text);
    }
    case T::string: {
      std::string text = "string ";
      // Adds the quotes and escapes itself, so a line break in the found text shows as \n and the
      // message stays on one line.
      write_string(text, v.get_ref<const std::string&>());
      return text;
    }
    case T::array: return "sequence";
    case T::object: return "map";
    default: return "value";
  }
}

// For a value of the wrong JSON type; invalid_value below is for the right type outside the
// accepted range.
Error invalid_type(const Value& found, std::string_view expected) {
  return Error{fmt::format("invalid type: {}, expected {}", describe(found), expected)};
}
Error invalid_value(const Value& found, std::string_view expected) {
  return Error{fmt::format("invalid value: {}, expected {}", describe(found), expected)};
}
Error missing_field(std::string_view name) { return Error{fmt::format("missing field `{}`", name)}; }
Error duplicate_field(std::string_view name) { return Error{fmt::format("duplicate field `{}`", name)}; }

// The wording depends on how many names are allowed: none, one, two joined by "or", or a
// comma-separated list from three upwards.
Error unknown_field(std::string_view name, std::span<const std::string_view> expected) {
  std::string message = fmt::format("unknown field `{}`, ", name);
  if (expected.empty()) {
    message += "there are no fields";
  } else if (expected.size() == 1) {
    message += fmt::format("expected `{}`", expected[0]);
  } else if (expected.size() == 2) {
    message += fmt::format("expected `{}` or `{}`", expected[0], expected[1]);
  } else {
    message += "expected one of ";
    for (std::size_t i = 0; i < expected.size(); ++i)
      message += fmt::format("{}`{}`", i == 0 ? "" : ", ", expected[i]);
  }
  return Error{std::move(message)};
}

template <>
std::expected<std::string, Error> as<std::string>(const Value& v) {
  if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
  return v.get<std::string>();
}

template <>
std::expected<bool, Error> as<bool>(const Value& v) {
  if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
  return v.get<bool>();
}

template <>
std::expected<double, Error> as<double>(const Value& v) {
  // Integers pass as well, since is_number covers them; those beyond 2^53 may be rounded by the
  // conversion to double.
  if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
  return v.get<double>();
}

template <>
std::expected<Value, Error> as<Value>(const Value& v) {
  return v;
}

namespace detail {

// The library stores integers as either signed or unsigned, so both forms must be tried. With max
// 255, a stored 256 gives an invalid value error, while 3.0 is a float and gives an invalid type
// error even though it is whole.
std::expected<std::uint64_t, Error> as_unsigned(const Value& v, std::uint64_t max, std::string_view name) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > max) return std::unexpected(invalid_value(v, name));
    return n;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    // The sign test has to come first: -1 cast to unsigned becomes 2^64 - 1, which would pass when
    // max is the full 64-bit range.
    if (n < 0 || static_cast<std::uint64_t>(n) > max) return std::unexpected(invalid_value(v, name));
    return static_cast<std::uint64_t>(n);
  }
  return std::unexpected(invalid_type(v, name));
}

std::expected<std::int64_t, Error> as_signed(const Value& v, std::int64_t min, std::int64_t max,
                                             std::string_view name) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    // Comparing as unsigned avoids turning a number above the int64_t maximum into a negative one.
    // This needs max to be zero or more. Only max is tested, because an unsigned value cannot fall
    // below a min of zero or less.
    if (n > static_cast<std::uint64_t>(max)) return std::unexpected(invalid_value(v, name));
    return static_cast<std::int64_t>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < min || n > max) return std::unexpected(invalid_value(v, name));
    return n;
  }
  return std::unexpected(invalid_type(v, name));
}

}  // namespace detail

// The type check here is what lets find and only take the object reference directly; get_ref
// throws on a value of another type.
std::expected<Object, Error> Object::of(const Value& v, std::string_view expected) {
  if (!v.is_object()) return std::unexpected(invalid_type(v, expected));
  return Object(v);
}

// A null pointer means the member is absent. A member that is present with the value null gives a
// pointer to that null, so callers can tell the two apart. The pointer leads into the object's own
// storage and must not outlive it.
const Value* Object::find(std::string_view name) const {
  const auto& members = value_->get_ref<const Value::object_t&>();
  auto it = members.find(std::string(name));
  return it == members.end() ? nullptr : &it->second;
}

// Stops at the first member, in the map's own order, whose name is not an exact match for a known
// one. The error lists the known names in the order the caller gave them.
std::expected<void, Error> Object::only(std::initializer_list<std::string_view> known) const {
  for (const auto& [name, _] : value_->get_ref<const Value::object_t&>()) {
    bool found = false;
    for (auto k : known) found = found || k == name;
    if (!found) return std::unexpected(unknown_field(name, std::span(known.begin(), known.size())));
  }
  return {};
}

}  // namespace tandel_base::json
