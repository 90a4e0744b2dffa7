// Civil-date arithmetic in 400-year eras (the well-known days/civil algorithms).
#include "tandel_reports/time.hpp"

#include <fmt/format.h>

namespace tandel_reports::time {

// Counts years from 1 March, which puts the leap day at the end of the year. For day 0: z becomes
// 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives day 1, month 1 and, after the
// January correction, year 1970.
Civil civil(std::int64_t z) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down: z = -1
  // gives era -1 and doe 146096, never a negative day of the era.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<std::uint64_t>(z - era * 146097);
  // Takes the leap days out before dividing by 365. Day 1460 is the leap day closing the fourth
  // year: 1460 - 1 = 1459 gives yoe 3, where a plain division would give 4.
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // From March on, five months in a row have 153 days (31+30+31+30+31), which lets one formula
  // stand in for a table of month lengths.
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return Civil{m <= 2 ? y + 1 : y, m, d};
}

// The inverse of civil(). It does not refuse a day past the month's end but runs on: 2023-02-29
// gives the number of 2023-03-01. Both parsers rely on this, converting back and comparing to find
// dates that do not exist.
std::int64_t days_from_civil(const Civil& date) {
  const std::int64_t y = date.month <= 2 ? date.year - 1 : date.year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<std::uint64_t>(y - era * 400);
  const std::uint64_t mp = date.month > 2 ? date.month - 3 : date.month + 9;
  const std::uint64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::uint64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string rfc3339(std::uint64_t seconds) {
  const Civil d = civil(static_cast<std::int64_t>(seconds / 86400));
  const std::uint64_t rest = seconds % 86400;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", d.year, d.month, d.day, rest / 3600, (rest % 3600) / 60,
                     rest % 60);
}

std::uint64_t unix(std::chrono::system_clock::time_point t) {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  // Before the epoch a partial second still counts as before it.
  if (t.time_since_epoch().count() < 0) return 0;
  return static_cast<std::uint64_t>(s);
}

std::uint64_t now() { return unix(std::chrono::system_clock::now()); }

// Takes only the 20-character form that rfc3339() writes for years up to 9999. The length is
// tested first, because the fixed positions after it must exist.
std::optional<std::uint64_t> parse(std::string_view t) {
  if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z')
    return std::nullopt;
  bool ok = true;
  const auto num = [&](std::size_t at, std::size_t len) {
    std::uint64_t n = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      // A wrong character only clears `ok`; the loop goes on, and the meaningless number is
      // dropped by the `!ok` return before it is used.
      if (t[i] < '0' || t[i] > '9') ok = false;
      n = n * 10 + static_cast<std::uint64_t>(t[i] - '0');
    }
    return n;
  };
  const auto year = num(0, 4), month = num(5, 2), day = num(8, 2);
  const auto hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
  if (!ok) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour >= 24 || minute >= 60 || second >= 60)
    return std::nullopt;
  const Civil date{static_cast<std::int64_t>(year), static_cast<unsigned>(month), static_cast<unsigned>(day)};
  const std::int64_t days = days_from_civil(date);
  if (civil(days) != date || days < 0) return std::nullopt;
  return static_cast<std::uint64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
}

// Wider than parse(): it also takes lowercase letters, fractions, offsets and times before 1970.
// The two lambdas move `at` through the text and clear `ok` on a mismatch; nothing sets `ok` back
// to true.
std::optional<Instant> parse_rfc3339(std::string_view t) {
  std::size_t at = 0;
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
    // Moves on even after a mismatch or past the end; each later read compares `at` with the size
    // first.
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
    // Digits after the ninth are read but dropped without rounding; `count` still rises, so a dot
    // with no digit after it can be told apart and refused.
    for (; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at, ++count)
      if (count < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(t[at] - '0');
    if (count == 0) return std::nullopt;
    // Scales a short fraction up to nanoseconds: ".5" leaves 5 with count 1, and eight more steps
    // make it 500000000.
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
    // East is positive, and the offset is subtracted at the end: 09:08:09+02:00 has offset 7200
    // and becomes 07:08:09 UTC.
    offset = (oh * 60 + om) * 60 * (west ? -1 : 1);
  } else {
    return std::nullopt;
  }
  if (at != t.size()) return std::nullopt;

  // A leap second (:60) is allowed and runs into the next minute.
  if (month < 1 || month > 12 || mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  const Civil date{year, static_cast<unsigned>(month), static_cast<unsigned>(mday)};
  const std::int64_t days = days_from_civil(date);
  if (civil(days) != date) return std::nullopt;
  return Instant{days * 86400 + hour * 3600 + minute * 60 + second - offset, nanos};
}

}  // namespace tandel_reports::time
