// 128-bit UUIDs: the random version-4 ones this system makes, and the textual
// forms it reads (hyphenated, simple, braced and "urn:uuid:").
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandel_base {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  static Uuid v4();  // fresh and random
  static std::optional<Uuid> parse(std::string_view text);

  bool is_nil() const;
  std::string to_string() const;  // 36 lowercase hyphenated characters
  std::string simple() const;     // 32 lowercase hex digits

  auto operator<=>(const Uuid&) const = default;
};

}  // namespace tandel_base
