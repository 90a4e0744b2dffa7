// The server's description of one thumbnail: read strictly from its JSON
// value (no unknown member, no unknown word), checked against fixed limits,
// and written back in its one compact form.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json_fwd.hpp"

namespace tandel_protocol::describe {

enum class TimeOfDay { Dawn, Day, GoldenHour, Dusk, Night, Unknown };
enum class Weather { Clear, PartlyCloudy, Overcast, Rain, Snow, Fog, Storm, Unknown };

std::string_view word(TimeOfDay t);
std::string_view word(Weather w);

struct Subject {
  std::string name;
  std::vector<std::string> attributes;
  std::uint32_t count = 0;
  bool operator==(const Subject&) const = default;
};

struct People {
  std::uint32_t count = 0;
  std::vector<std::string> described;
  bool operator==(const People&) const = default;
};

// Why a value cannot be used as a description. Callers only tell usable from
// unusable, so there is no display text.
struct DescribeError {
  enum Kind { Unreadable, Rejected };
  Kind kind = Unreadable;
  std::string_view part;  // the part at fault, for Rejected

  static DescribeError unreadable() { return {Unreadable, {}}; }
  static DescribeError rejected(std::string_view part) { return {Rejected, part}; }
  bool operator==(const DescribeError&) const = default;
};

struct Description {
  std::string caption;
  std::vector<Subject> subjects;
  std::vector<std::string> scene;
  People people;
  std::vector<std::string> activities;
  std::vector<std::string> text;
  std::vector<std::string> style;
  TimeOfDay time_of_day = TimeOfDay::Unknown;
  Weather weather = Weather::Unknown;
  std::vector<std::string> terms;

  // Reads the value, then checks it.
  static std::expected<Description, DescribeError> from_value(tandel_base::json::Value value);
  // The first limit broken, in the fixed order of the checks.
  std::expected<void, DescribeError> check() const;
  // Compact JSON, members in their fixed order.
  void write(std::string& out) const;
  std::string to_json() const;

  bool operator==(const Description&) const = default;
};

// The limits the checks apply.
inline constexpr std::size_t caption_chars = 300;
inline constexpr std::size_t word_chars = 64;
inline constexpr std::size_t text_chars = 120;
inline constexpr std::uint32_t most_count = 10000;
inline constexpr std::size_t most_json_bytes = 12000;

// Unicode's White_Space property.
bool is_white_space(char32_t c);
// Nothing left once white space is taken from both ends.
bool is_blank(std::string_view text);

}  // namespace tandel_protocol::describe
