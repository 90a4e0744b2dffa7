// Dates and times of the capture context, on whole seconds since 1970 plus a
// nanosecond fraction, so every year of the range is reachable.
#include "tandel_core/capture/datetime.hpp"

#include <array>
#include <limits>

#include <fmt/format.h>

#include "arith.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_core::capture {
namespace {

std::int64_t days_from_civil(std::int64_t y, std::uint32_t m, std::uint32_t d) {
  return tandel_reports::time::days_from_civil({y, m, d});
}

// The year is narrowed to 32 bits, which fits because DateTime holds only seconds inside its year
// range.
Date civil_from_days(std::int64_t days) {
  const auto c = tandel_reports::time::civil(days);
  return {static_cast<std::int32_t>(c.year), c.month, c.day};
}

bool leap(std::int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// The month must be 1 to 12, as it indexes the table; DateTime::of tests it earlier in the same
// condition.
std::uint32_t days_in_month(std::int64_t y, std::uint32_t m) {
  static constexpr std::array<std::uint32_t, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

const std::int64_t min_seconds = days_from_civil(DateTime::min_year, 1, 1) * 86400;
// Both bounds are inclusive: 86399 more seconds reach 23:59:59 of the last day.
const std::int64_t max_seconds = days_from_civil(DateTime::max_year, 12, 31) * 86400 + 86399;

}  // namespace

std::optional<DateTime> DateTime::of(std::int32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                                     std::uint32_t minute, std::uint32_t second, std::uint32_t nanos) {
  if (year < min_year || year > max_year || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month) || hour > 23 || minute > 59 || second > 59 || nanos > 999'999'999)
    return std::nullopt;
  return from_seconds(days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second, nanos);
}

// DateTime::of and plus_seconds both end here, so this check keeps their results inside the year
// range.
std::optional<DateTime> DateTime::from_seconds(std::int64_t seconds, std::uint32_t nanos) {
  if (seconds < min_seconds || seconds > max_seconds || nanos > 999'999'999) return std::nullopt;
  DateTime t;
  t.seconds_ = seconds;
  t.nanos_ = nanos;
  return t;
}

// Rounding down matters before 1970: second -1 belongs to day -1, 31 December 1969, where plain
// division would give day 0.
Date DateTime::date() const { return civil_from_days(floor_div(seconds_, 86400)); }
// Taking off the whole days leaves 0 to 86399, also before 1970: -1 becomes 86399, which is hour
// 23.
std::uint32_t DateTime::hour() const { return static_cast<std::uint32_t>((seconds_ - floor_div(seconds_, 86400) * 86400) / 3600); }
std::uint32_t DateTime::minute() const {
  return static_cast<std::uint32_t>((seconds_ - floor_div(seconds_, 86400) * 86400) % 3600 / 60);
}
std::uint32_t DateTime::second() const {
  return static_cast<std::uint32_t>((seconds_ - floor_div(seconds_, 86400) * 86400) % 60);
}

std::optional<DateTime> DateTime::plus_seconds(std::int64_t seconds) const {
  std::int64_t sum = 0;
  // Catches a sum beyond 64 bits, which would be undefined behaviour, before from_seconds can test
  // the range. The fraction passes through unchanged.
  if (__builtin_add_overflow(seconds_, seconds, &sum)) return std::nullopt;
  return from_seconds(sum, nanos_);
}

std::string DateTime::day_and_time() const {
  static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const Date d = date();
  // The minus is written apart because the width would count it: -44 gives "-0044", not "-044".
  const std::string year = d.year < 0 ? fmt::format("-{:04}", -d.year) : fmt::format("{:04}", d.year);
  return fmt::format("{} {} {}, {}", d.day, months[d.month - 1], year, time_of_day());
}

// Seconds are cut off, not rounded: 09:07:59 shows as "09:07".
std::string DateTime::time_of_day() const { return fmt::format("{:02}:{:02}", hour(), minute()); }

}  // namespace tandel_core::capture
