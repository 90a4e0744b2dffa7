// Time stamps and ages over the report library's calendar arithmetic.
#include "tandel_core/util/time.hpp"

#include <fmt/format.h>

#include "tandel_reports/time.hpp"

namespace tandel_core::util {

// Writes the current time as an RFC 3339 stamp or in a compact form without dashes and colons, and
// words the age between two stamps. Ages come from parsed instants, so stamps with different
// offsets compare correctly, and an unreadable stamp gives no age.
std::string now_iso() { return tandel_reports::time::rfc3339(tandel_reports::time::now()); }

std::string now_compact() { return compact(now_iso()); }

std::string compact(std::string_view iso) {
  std::string out;
  out.reserve(iso.size());
  for (char c : iso)
    if (c != '-' && c != ':') out += c;
  return out;
}

std::optional<std::string> ago(std::string_view then, std::string_view now) {
  const auto to = parse_rfc3339(now);
  if (!to) return std::nullopt;
  const auto from = parse_rfc3339(then);
  if (!from) return std::nullopt;
  // Whole seconds of the difference, truncated toward zero.
  std::int64_t d = to->seconds - from->seconds;
  const std::int64_t nanos = static_cast<std::int64_t>(to->nanos) - static_cast<std::int64_t>(from->nanos);
  if (d > 0 && nanos < 0) --d;
  if (d < 0 && nanos > 0) ++d;

  // A negative difference, a time in the future, also ends here, so the divisions below see at
  // least 3600.
  if (d < 3600) return std::string("less than an hour ago");
  const bool hours = d < 86400;
  const std::int64_t n = hours ? d / 3600 : d / 86400;
  return fmt::format("{} {}{} ago", n, hours ? "hour" : "day", n == 1 ? "" : "s");
}

}  // namespace tandel_core::util
