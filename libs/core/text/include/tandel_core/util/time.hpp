// Time stamps of the agent side (session log, undo journal, folder and file
// names) and the English wording of how long ago something was. UTC only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_reports/time.hpp"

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

// The RFC 3339 reader is shared with the server client.
using tandel_reports::time::Instant;
using tandel_reports::time::parse_rfc3339;

}  // namespace tandel_core::util
