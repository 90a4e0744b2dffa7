// Unix seconds and the one timestamp text of the report library:
// "YYYY-MM-DDTHH:MM:SSZ", UTC, whole seconds.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandel_reports::time {

struct Civil {
  std::int64_t year = 1970;
  unsigned month = 1;  // 1..12
  unsigned day = 1;    // 1..31
  bool operator==(const Civil&) const = default;
};

std::string rfc3339(std::uint64_t seconds);
// Whole seconds since the epoch; 0 before it.
std::uint64_t unix(std::chrono::system_clock::time_point t);
std::uint64_t now();
// The exact inverse of rfc3339 from 1970 to 9999; nothing else is accepted.
std::optional<std::uint64_t> parse(std::string_view text);

// One instant: seconds since the Unix epoch (negative before it) and the
// nanoseconds into that second.
struct Instant {
  std::int64_t seconds = 0;
  std::uint32_t nanos = 0;  // 0 ..= 999'999'999
  auto operator<=>(const Instant&) const = default;
};

// An RFC 3339 date-time with its offset: "2024-03-05T07:08:09Z",
// "2024-03-05T10:08:09.25+02:00" ("T" and "Z" in either case). A date alone, a
// time without offset or a day the month lacks give none.
std::optional<Instant> parse_rfc3339(std::string_view text);

Civil civil(std::int64_t days);
std::int64_t days_from_civil(const Civil& date);

}  // namespace tandel_reports::time
