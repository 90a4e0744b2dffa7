// Reading the system's compiled zone files (TZif, RFC 8536) ourselves: the
// date library stops at a file's last listed transition and so keeps one offset
// for ever after 2037; the footer rule gives every later year its clocks.
#include "zone_rules.hpp"

#include "arith.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace tandel_core::capture {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last. For
  // 1970-01-01 this gives year 1969, era 4, day 306 of the year and 719468 days in total, so the
  // result is 0.
  y -= m <= 2;
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reverses days_from_civil as far as the year, with the same years that begin in March.
std::int64_t year_of_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // The corrections take out the leap days gathered so far, so that dividing by 365 gives a year
  // from 0 to 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  // Months count from March as 0, so 10 and 11 are January and February of the next calendar year.
  return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

bool leap_year(std::int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int month_length(std::int64_t y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap_year(y) ? 29 : days[m - 1];
}

// Days since 1970 of the day a rule names in a year.
std::int64_t rule_day(const PosixRule::When& w, std::int64_t year) {
  const std::int64_t jan1 = days_from_civil(year, 1, 1);
  // The J form counts from 1 and leaves out 29 February, so day 60 is 1 March in every year and
  // shifts by one in a leap year. The D form below counts from 0 and includes that day.
  if (w.kind == 'J') return jan1 + w.day - 1 + (leap_year(year) && w.day >= 60 ? 1 : 0);
  if (w.kind == 'D') return jan1 + w.day;
  const std::int64_t first = days_from_civil(year, w.month, 1);
  const int weekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  // Goes to the first such weekday, then on by weeks. In a month starting on a Friday, the first
  // Sunday is the 3rd and week 5 gives the 31st; if the month has only 30 days, the loop steps
  // back to the 24th. Week 5 thus means the last one.
  std::int64_t day = first + (w.day - weekday + 7) % 7 + 7 * (w.week - 1);
  while (day >= first + month_length(year, w.month)) day -= 7;
  return day;
}

// A small reader over the TZ text.
struct Cursor {
  std::string_view s;
  std::size_t at = 0;
  bool done() const { return at >= s.size(); }
  // Returns a zero character at the end, so eat can compare without its own bounds check.
  char peek() const { return done() ? '\0' : s[at]; }
  bool eat(char c) {
    if (peek() != c) return false;
    ++at;
    return true;
  }
  // Reads at most four digits, which keeps the value small, and fails on no digit or a value over
  // max. The position is not restored on failure; callers give up on the whole text.
  std::optional<int> number(int max) {
    const std::size_t from = at;
    long v = 0;
    while (!done() && s[at] >= '0' && s[at] <= '9' && at - from < 4) v = v * 10 + (s[at++] - '0');
    if (at == from || v > max) return std::nullopt;
    return static_cast<int>(v);
  }
  bool name() {
    // Names in angle brackets may hold digits and signs, as in "<-03>"; bare names are letters
    // only. Both need at least three characters.
    if (eat('<')) {
      const std::size_t close = s.find('>', at);
      if (close == std::string_view::npos || close - at < 3) return false;
      at = close + 1;
      return true;
    }
    const std::size_t from = at;
    while (!done() && ((s[at] >= 'A' && s[at] <= 'Z') || (s[at] >= 'a' && s[at] <= 'z'))) ++at;
    return at - from >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds, the sign as written.
  std::optional<std::int32_t> hms(int max_hours) {
    const bool negative = eat('-');
    if (!negative) eat('+');
    auto h = number(max_hours);
    if (!h) return std::nullopt;
    std::int32_t v = *h * 3600;
    if (eat(':')) {
      auto m = number(59);
      if (!m) return std::nullopt;
      v += *m * 60;
      if (eat(':')) {
        auto sec = number(59);
        if (!sec) return std::nullopt;
        v += *sec;
      }
    }
    // The sign covers the whole value: "-3:30" is -12600, not -3 hours plus 30 minutes.
    return negative ? -v : v;
  }
  std::optional<PosixRule::When> when() {
    PosixRule::When w;
    if (eat('J')) {
      auto d = number(365);
      if (!d || *d < 1) return std::nullopt;
      w.kind = 'J';
      w.day = *d;
    } else if (eat('M')) {
      auto m = number(12);
      if (!m || *m < 1 || !eat('.')) return std::nullopt;
      auto wk = number(5);
      if (!wk || *wk < 1 || !eat('.')) return std::nullopt;
      auto d = number(6);
      if (!d) return std::nullopt;
      w.kind = 'M';
      w.month = *m;
      w.week = *wk;
      w.day = *d;
    } else {
      auto d = number(365);
      if (!d) return std::nullopt;
      w.kind = 'D';
      w.day = *d;
    }
    if (eat('/')) {
      // A change time may be negative or run past its day, up to 167 hours.
      auto t = hms(167);
      if (!t) return std::nullopt;
      w.time = *t;
    }
    return w;
  }
};

}  // namespace

// Reads the whole text or nothing. "CET-1CEST,M3.5.0,M10.5.0/3" gives a standard offset of 3600, a
// summer offset of 7200, and changes on the last Sundays of March and October.
std::optional<PosixRule> PosixRule::parse(std::string_view text) {
  Cursor c{text};
  PosixRule r;
  if (!c.name()) return std::nullopt;
  auto std_off = c.hms(24);
  if (!std_off) return std::nullopt;
  // TZ text counts offsets west of Greenwich as positive, the opposite of the offsets kept here.
  r.std_offset = -*std_off;
  // Without a second name dst_offset stays empty, which offset_at and next_change take as a zone
  // with no changes.
  if (c.done()) return r;
  if (!c.name()) return std::nullopt;
  // Summer time is one hour ahead of standard time unless the text gives its own offset.
  r.dst_offset = r.std_offset + 3600;
  if (!c.done() && c.peek() != ',') {
    auto dst_off = c.hms(24);
    if (!dst_off) return std::nullopt;
    r.dst_offset = -*dst_off;
  }
  if (c.eat(',')) {
    auto start = c.when();
    if (!start || !c.eat(',')) return std::nullopt;
    auto end = c.when();
    if (!end) return std::nullopt;
    r.start = *start;
    r.end = *end;
  } else {
    // POSIX's default rule when the text names none.
    r.start = When{'M', 0, 2, 3, 7200};
    r.end = When{'M', 0, 1, 11, 7200};
  }
  if (!c.done()) return std::nullopt;
  return r;
}

// Clocks go forward while standard time is kept, and back while summer time is.
std::int64_t PosixRule::start_of(std::int64_t year) const {
  return rule_day(start, year) * 86400 + start.time - std_offset;
}
std::int64_t PosixRule::end_of(std::int64_t year) const {
  // Reads dst_offset unchecked, so callers must first make sure it is set, as offset_at and
  // next_change do.
  return rule_day(end, year) * 86400 + end.time - *dst_offset;
}

std::int32_t PosixRule::offset_at(std::int64_t utc) const {
  if (!dst_offset) return std_offset;
  const std::int64_t year = year_of_days(floor_div(utc, 86400));
  // Begins a year early because a January instant can lie in a southern summer that started the
  // previous October.
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    const std::int64_t s = start_of(y);
    const std::int64_t e = end_of(y);
    // Southern summers run from one year's start to the next year's end.
    const std::int64_t until = s < e ? e : end_of(y + 1);
    if (s <= utc && utc < until) return *dst_offset;
  }
  return std_offset;
}

std::optional<std::int64_t> PosixRule::next_change(std::int64_t utc) const {
  if (!dst_offset) return std::nullopt;
  const std::int64_t year = year_of_days(floor_div(utc, 86400));
  std::optional<std::int64_t> next;
  // Start and end come in either order depending on the hemisphere, so the smallest instant
  // strictly after utc is picked from all the years tried.
  for (std::int64_t y = year - 1; y <= year + 2; ++y)
    for (std::int64_t t : {start_of(y), end_of(y)})
      if (t > utc && (!next || t < *next)) next = t;
  return next;
}

namespace {

std::uint32_t be32(std::string_view b, std::size_t at) {
  // Without the casts to unsigned char, bytes from 0x80 up could be sign-extended and spoil the
  // higher bits. Callers check the bounds first.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
std::int64_t be64(std::string_view b, std::size_t at) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(be32(b, at)) << 32 | be32(b, at + 4));
}

// A zone name as the database writes them: letters, digits and "_+-" in parts
// joined by "/", never "." or "..", so the path stays inside the zone folder.
bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/') return false;
  std::size_t part = 0;
  for (char ch : name) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '+' || ch == '-';
    if (ch == '/') {
      // Two slashes in a row would leave an empty part.
      if (part == 0) return false;
      part = 0;
    } else if (ok) {
      ++part;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<ZoneRules> ZoneRules::parse(std::string_view b) {
  struct Counts {
    std::uint64_t isut, isstd, leap, time, type, chars;
  };
  auto counts = [&](std::size_t at) -> std::optional<Counts> {
    if (b.size() < at + 44 || b.substr(at, 4) != "TZif") return std::nullopt;
    return Counts{be32(b, at + 20), be32(b, at + 24), be32(b, at + 28),
                  be32(b, at + 32), be32(b, at + 36), be32(b, at + 40)};
  };
  auto v1 = counts(0);
  // Only version 2 and later files carry the second block with 64-bit times, which is the one
  // used.
  if (!v1 || b[4] < '2') return std::nullopt;
  // Length of the first block, which is skipped: 4 bytes of time and 1 of type index for each
  // transition, 6 for each type. The counts are 64-bit, so sums of 32-bit values from the file
  // cannot wrap before the size check.
  const std::uint64_t skip = 44 + v1->time * 5 + v1->type * 6 + v1->chars + v1->leap * 8 + v1->isstd + v1->isut;
  if (skip > b.size()) return std::nullopt;
  const std::size_t head = static_cast<std::size_t>(skip);
  auto v2 = counts(head);
  // At least one type is needed for the initial offset, and a one-byte index cannot reach more
  // than 256.
  if (!v2 || v2->type == 0 || v2->type > 256) return std::nullopt;
  const std::uint64_t size = v2->time * 9 + v2->type * 6 + v2->chars + v2->leap * 12 + v2->isstd + v2->isut;
  if (head + 44 + size > b.size()) return std::nullopt;
  std::size_t at = head + 44;
  ZoneRules z;
  std::vector<std::int32_t> types;
  // The types follow the 8-byte times and the 1-byte type indexes.
  const std::size_t types_at = at + static_cast<std::size_t>(v2->time) * 9;
  for (std::size_t i = 0; i < v2->type; ++i) {
    const auto off = static_cast<std::int32_t>(be32(b, types_at + 6 * i));
    if (off < -25 * 3600 || off > 26 * 3600) return std::nullopt;
    types.push_back(off);
  }
  for (std::size_t i = 0; i < v2->time; ++i) {
    const std::int64_t t = be64(b, at + 8 * i);
    const auto type = static_cast<unsigned char>(b[at + 8 * v2->time + i]);
    // Times must rise strictly, since offset_at and next_change search them by halving.
    if (type >= types.size() || (!z.times_.empty() && t <= z.times_.back())) return std::nullopt;
    z.times_.push_back(t);
    z.offsets_.push_back(types[type]);
  }
  z.initial_ = types[0];
  z.listed_ = z.times_.size();
  at = static_cast<std::size_t>(head + 44 + size);
  // The footer: "\n" TZ-string "\n".
  if (at < b.size() && b[at] == '\n') {
    const std::size_t close = b.find('\n', at + 1);
    // An empty or unreadable footer leaves footer_ unset and does not reject the file; the last
    // listed offset then holds from there on.
    if (close != std::string_view::npos && close > at + 1) z.footer_ = PosixRule::parse(b.substr(at + 1, close - at - 1));
  }
  // The footer's transitions written out up to 2500, so an instant of those
  // years costs a search like a listed one; later ones ask the rule itself.
  if (z.footer_ && z.footer_->dst_offset) {
    constexpr std::int64_t until = 16725225600;  // 2500-01-01
    std::int64_t t = z.times_.empty() ? 0 : z.times_.back();
    std::int32_t last = z.times_.empty() ? z.initial_ : z.offsets_.back();
    // next_change returns an instant strictly after t, so the loop moves on each time and ends at
    // the limit.
    while (auto next = z.footer_->next_change(t)) {
      if (*next >= until) break;
      t = *next;
      const std::int32_t off = z.footer_->offset_at(t);
      // A change that leaves the offset as it was is not stored, though t has already moved past
      // it.
      if (off == last) continue;
      z.times_.push_back(t);
      z.offsets_.push_back(off);
      last = off;
    }
  }
  return z;
}

std::optional<ZoneRules> ZoneRules::load(std::string_view name) {
  // The name becomes part of a path, so it is checked before any file is opened.
  if (!plain_name(name)) return std::nullopt;
  const char* dir = std::getenv("TZDIR");
  const std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") + "/" +
                           std::string(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return parse(bytes.str());
}

const ZoneRules* ZoneRules::find(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const ZoneRules>, std::less<>> loaded;
  // The lock is held through the file read too, so two threads asking for the same new zone load
  // it once.
  const std::lock_guard lock(mutex);
  if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
  auto rules = load(name);
  if (!rules) return nullptr;  // unknown names are not kept: callers may pass anything
  // Entries are not removed or replaced, so the returned pointer stays good after the lock is
  // released and callers may keep it.
  return loaded.emplace(std::string(name), std::make_unique<const ZoneRules>(std::move(*rules))).first->second.get();
}

std::int32_t ZoneRules::offset_at(std::int64_t utc) const {
  // From the last stored transition on, the footer rule answers if there is one; otherwise the
  // last offset holds.
  if (times_.empty() || utc >= times_.back()) {
    if (footer_) return footer_->offset_at(utc);
    return times_.empty() ? initial_ : offsets_.back();
  }
  // Finds the first transition after utc; the one before it is in force. With times 100 and 200,
  // an instant of exactly 100 already has the first transition's offset.
  const auto it = std::upper_bound(times_.begin(), times_.end(), utc);
  if (it == times_.begin()) return initial_;
  return offsets_[static_cast<std::size_t>(it - times_.begin()) - 1];
}

std::optional<std::int64_t> ZoneRules::next_change(std::int64_t utc) const {
  // Strictly later than utc, so a caller can pass the result back in to walk forward.
  if (!times_.empty() && utc < times_.back()) return *std::upper_bound(times_.begin(), times_.end(), utc);
  if (footer_) return footer_->next_change(utc);
  return std::nullopt;
}

// Takes local time as seconds counted as if it were UTC, and returns nothing for a time the clocks
// skipped; Zone::instant then tries an hour later.
std::optional<std::int64_t> ZoneRules::earliest(std::int64_t local) const {
  // Every offset in force within two days of the local time, then the instants
  // they would give that really carry that offset.
  constexpr std::int64_t window = 2 * 86400;
  std::int32_t candidates[16];
  std::size_t n = 0;
  std::int64_t t = local - window;
  candidates[n++] = offset_at(t);
  while (n < std::size(candidates)) {
    auto next = next_change(t);
    if (!next || *next > local + window) break;
    t = *next;
    candidates[n++] = offset_at(t);
  }
  std::optional<std::int64_t> best;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t utc = local - candidates[i];
    // When clocks go back from +2 h to +1 h at 01:00 UTC, local 02:30 fits both 00:30 and 01:30
    // UTC, and the earlier wins. In a skipped hour no candidate gets its own offset back, so best
    // stays empty.
    if (offset_at(utc) == candidates[i] && (!best || utc < *best)) best = utc;
  }
  return best;
}

}  // namespace tandel_core::capture
