// Time stamps and ages over the report library's calendar arithmetic.
#include "tandel_core/util/time.hpp"

#include <fmt/format.h>

#include "tandel_reports/time.hpp"

namespace tandel_core::util {

// Produces time stamps, parses them, and words the age between two of them. ago() sends both
// stamps through parse_rfc3339, which removes the zone offset, so stamps from different zones
// compare correctly. A stamp that cannot be parsed travels up as nullopt.
std::string now_iso() { return tandel_reports::time::rfc3339(tandel_reports::time::now()); }

std::string now_compact() { return compact(now_iso()); }

// "2024-05-01T10:20:30Z" becomes "20240501T102030Z".
std::string compact(std::string_view iso) {
  std::string out;
  out.reserve(iso.size());
  for (char c : iso)
    if (c != '-' && c != ':') out += c;
  return out;
}

std::optional<Instant> parse_rfc3339(std::string_view t) {
  std::size_t at = 0;
  // Once cleared it stays cleared. The helpers keep advancing after a failure, so one check after
  // the seconds covers all the fields before it.
  bool ok = true;
  // Exactly `len` ASCII digits.
  const auto digits = [&](std::size_t len) {
    std::int64_t n = 0;
    if (at + len > t.size()) {
      ok = false;
      return n;
    }
    for (std::size_t i = at; i < at + len; ++i) {
      if (t[i] < '0' || t[i] > '9') ok = false;
      n = n * 10 + (t[i] - '0');
    }
    at += len;
    return n;
  };
  const auto expect = [&](std::string_view one_of) {
    if (at >= t.size() || one_of.find(t[at]) == std::string_view::npos) ok = false;
    ++at;
  };

  const std::int64_t year = digits(4);
  expect("-");
  const std::int64_t month = digits(2);
  expect("-");
  const std::int64_t mday = digits(2);
  expect("Tt");
  const std::int64_t hour = digits(2);
  expect(":");
  const std::int64_t minute = digits(2);
  expect(":");
  const std::int64_t second = digits(2);
  if (!ok) return std::nullopt;

  std::uint32_t nanos = 0;
  if (at < t.size() && t[at] == '.') {
    ++at;
    std::size_t count = 0;
    // Digits past the ninth are consumed but dropped. Shorter fractions are padded below: ".5"
    // becomes 500000000.
    for (; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at, ++count)
      if (count < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(t[at] - '0');
    if (count == 0) return std::nullopt;
    for (; count < 9; ++count) nanos *= 10;
  }

  std::int64_t offset = 0;
  if (at < t.size() && (t[at] == 'Z' || t[at] == 'z')) {
    ++at;
  } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
    const bool west = t[at] == '-';
    ++at;
    const std::int64_t oh = digits(2);
    expect(":");
    const std::int64_t om = digits(2);
    if (!ok || oh > 23 || om > 59) return std::nullopt;
    // East is positive and is subtracted at the end, so 12:00+02:00 gives 10:00 UTC.
    offset = (oh * 60 + om) * 60 * (west ? -1 : 1);
  } else {
    return std::nullopt;
  }
  if (at != t.size()) return std::nullopt;

  // A leap second (:60) is allowed and runs into the next minute.
  if (month < 1 || month > 12 || mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  const tandel_reports::time::Civil date{year, static_cast<unsigned>(month), static_cast<unsigned>(mday)};
  const std::int64_t days = tandel_reports::time::days_from_civil(date);
  // A day the month lacks, such as 30 February, does not survive the round trip through the day
  // count.
  if (tandel_reports::time::civil(days) != date) return std::nullopt;
  return Instant{days * 86400 + hour * 3600 + minute * 60 + second - offset, nanos};
}

std::optional<std::string> ago(std::string_view then, std::string_view now) {
  const auto to = parse_rfc3339(now);
  if (!to) return std::nullopt;
  const auto from = parse_rfc3339(then);
  if (!from) return std::nullopt;
  // Whole seconds of the difference, truncated toward zero.
  std::int64_t d = to->seconds - from->seconds;
  const std::int64_t nanos = static_cast<std::int64_t>(to->nanos) - static_cast<std::int64_t>(from->nanos);
  // From 10.9 s to 12.1 s the seconds differ by 2 but only 1.2 s passed, so d becomes 1. The next
  // line mirrors this for negative differences.
  if (d > 0 && nanos < 0) --d;
  if (d < 0 && nanos > 0) ++d;

  // A `then` later than `now` gives a negative d and also ends here.
  if (d < 3600) return std::string("less than an hour ago");
  const bool hours = d < 86400;
  // Division drops the remainder: 7199 seconds are "1 hour ago", 86400 are "1 day ago".
  const std::int64_t n = hours ? d / 3600 : d / 86400;
  return fmt::format("{} {}{} ago", n, hours ? "hour" : "day", n == 1 ? "" : "s");
}

}  // namespace tandel_core::util
