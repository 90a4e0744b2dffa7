// Release versions (strict X.Y.Z) and system versions (one to four numbers),
// with their text, JSON and debug forms.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "tandel_base/json_fwd.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_update {

// The text in double quotes with a backslash before quotes and backslashes and
// control characters as escapes, as error texts show refused input.
std::string quoted(std::string_view text);

namespace version {

struct BadVersion {
  std::string text;  // the refused text, unchanged
  std::string message() const;
};

struct Version {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  // Exactly three dot-separated decimal numbers, no leading zeros, no trimming.
  static std::expected<Version, BadVersion> from_str(std::string_view text);
  static std::optional<Version> parse(std::string_view text);
  // For versions others announce: any text from the first "-" or "+" is dropped first.
  static std::optional<Version> parse_lenient(std::string_view text);

  std::string to_string() const;
  std::string debug() const;
  auto operator<=>(const Version&) const = default;
};

// A JSON string that reads as a Version.
std::expected<Version, tandel_base::json::Error> from_json(const tandel_base::json::Value& value);

struct OsVersion {
  std::array<std::uint32_t, 4> parts{};
  std::size_t len = 1;

  // Trimmed, then one to four decimal numbers (leading zeros allowed).
  static std::expected<OsVersion, BadVersion> from_str(std::string_view text);

  std::string to_string() const;
  std::string debug() const;
  // Only the parts count: 14 == 14.0.0.
  bool operator==(const OsVersion& o) const { return parts == o.parts; }
  std::strong_ordering operator<=>(const OsVersion& o) const { return parts <=> o.parts; }
};

}  // namespace version
}  // namespace tandel_update

// "{}" gives the text form, "{:?}" the debug form.
template <>
struct fmt::formatter<tandel_update::version::Version> {
  bool debug = false;
  constexpr auto parse(fmt::format_parse_context& ctx) {
    auto it = ctx.begin();
    if (it != ctx.end() && *it == '?') debug = true, ++it;
    return it;
  }
  auto format(const tandel_update::version::Version& v, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "{}", debug ? v.debug() : v.to_string());
  }
};
template <>
struct fmt::formatter<tandel_update::version::OsVersion> {
  bool debug = false;
  constexpr auto parse(fmt::format_parse_context& ctx) {
    auto it = ctx.begin();
    if (it != ctx.end() && *it == '?') debug = true, ++it;
    return it;
  }
  auto format(const tandel_update::version::OsVersion& v, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "{}", debug ? v.debug() : v.to_string());
  }
};
