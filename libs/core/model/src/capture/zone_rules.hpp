// A zone's offsets from UTC as the system's compiled zone files give them: the
// listed transitions, then the footer's POSIX TZ rule for every later instant
// (the files list transitions only up to some year, 2037 at most).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_core::capture {

// A POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3". Offsets here are
// seconds east of UTC (the text writes them west-positive).
struct PosixRule {
  struct When {
    char kind = 'M';  // 'J': day 1-365 without 29 Feb; 'D': day 0-365; 'M': month.week.weekday
    int day = 0, week = 0, month = 0;
    std::int32_t time = 7200;  // local seconds after midnight, may pass 24 h or be negative
  };
  std::int32_t std_offset = 0;
  std::optional<std::int32_t> dst_offset;
  When start, end;

  static std::optional<PosixRule> parse(std::string_view text);
  std::int32_t offset_at(std::int64_t utc) const;
  // The first instant after utc at which the offset may change.
  std::optional<std::int64_t> next_change(std::int64_t utc) const;

 private:
  std::int64_t start_of(std::int64_t year) const;
  std::int64_t end_of(std::int64_t year) const;
};

class ZoneRules {
 public:
  // The compiled file of the zone in the system's zone folder ($TZDIR, else
  // /usr/share/zoneinfo); none for an unknown name, a name reaching outside the
  // folder, or a file that does not read as TZif version 2 or later.
  static std::optional<ZoneRules> load(std::string_view name);
  // Reads the bytes of a compiled zone file.
  static std::optional<ZoneRules> parse(std::string_view bytes);
  // The loaded rules of a zone, kept for the life of the process.
  static const ZoneRules* find(std::string_view name);

  std::int32_t offset_at(std::int64_t utc) const;
  const std::optional<PosixRule>& footer() const { return footer_; }
  // The last transition the file lists; none for a file without any.
  std::optional<std::int64_t> last_transition() const {
    return listed_ == 0 ? std::nullopt : std::optional(times_[listed_ - 1]);
  }
  // The earliest UTC instant whose local time is `local` (seconds on the local
  // clock since 1970); none when the local time is skipped.
  std::optional<std::int64_t> earliest(std::int64_t local) const;

 private:
  std::optional<std::int64_t> next_change(std::int64_t utc) const;

  std::vector<std::int64_t> times_;    // the file's, then the footer's up to 2500
  std::vector<std::int32_t> offsets_;  // in force from the transition of the same index
  std::size_t listed_ = 0;             // how many of times_ the file lists
  std::int32_t initial_ = 0;           // before the first transition
  std::optional<PosixRule> footer_;
};

}  // namespace tandel_core::capture
