// Time stamps of the agent side (session log, undo journal, folder and file
// names) and the English wording of how long ago something was. UTC only.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandel_core::util {

// The current UTC time to the second: "2024-03-05T07:08:09Z".
std::string now_iso();
// `now_iso` without "-" and ":": "20240305T070809Z", for folder and file names.
std::string now_compact();
// Any text with every "-" and ":" dropped.
std::string compact(std::string_view iso);

// "less than an hour ago", "1 hour ago", "12 days ago": how long before `now`
// the time `then` was; none when either is not an RFC 3339 date-time.
std::optional<std::string> ago(std::string_view then, std::string_view now);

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

}  // namespace tandel_core::util
