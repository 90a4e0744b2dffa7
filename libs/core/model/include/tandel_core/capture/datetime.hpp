// A calendar date and time of day without a zone, to the nanosecond: the form
// of camera clocks, UTC instants and local times of the capture context.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tandel_core::capture {

// A calendar date (proleptic Gregorian).
struct Date {
  std::int32_t year = 1970;
  std::uint32_t month = 1;  // 1 … 12
  std::uint32_t day = 1;    // 1 … 31
  auto operator<=>(const Date&) const = default;
};

class DateTime {
 public:
  // Years outside this range cannot be represented; arithmetic that would leave
  // it gives nothing.
  static constexpr std::int32_t min_year = -32767;
  static constexpr std::int32_t max_year = 32767;

  DateTime() = default;

  // None for an impossible date or time (31 April, 24:00, a leap second) or a
  // year out of range.
  static std::optional<DateTime> of(std::int32_t year, std::uint32_t month, std::uint32_t day,
                                    std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                    std::uint32_t nanos = 0);
  // From whole seconds since 1970-01-01 00:00:00 on the same clock.
  static std::optional<DateTime> from_seconds(std::int64_t seconds, std::uint32_t nanos = 0);

  std::int64_t seconds() const { return seconds_; }
  std::uint32_t nanos() const { return nanos_; }

  Date date() const;
  std::uint32_t hour() const;
  std::uint32_t minute() const;
  std::uint32_t second() const;

  // The same clock moved by whole seconds; none when it leaves the year range.
  std::optional<DateTime> plus_seconds(std::int64_t seconds) const;

  // "5 Jun 2024, 14:05"
  std::string day_and_time() const;
  // "14:05"
  std::string time_of_day() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t seconds_ = 0;
  std::uint32_t nanos_ = 0;
};

}  // namespace tandel_core::capture
