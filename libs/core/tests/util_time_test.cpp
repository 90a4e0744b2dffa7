// Time stamps, RFC 3339 reading and the wording of ages.
#include <gtest/gtest.h>

#include <chrono>

#include "tandel_core/util/time.hpp"
#include "tandel_reports/time.hpp"

namespace {

namespace util = tandel_core::util;
using util::Instant;

// The clock is read on both sides of `now_iso`, so the check holds even when the second changes in
// between: the stamp must lie between the two readings, ends included. ASSERT guards the sizes and
// the parsed value because the lines after them index or dereference.
TEST(UtilTime, NowIsUtcToTheSecond) {
  const std::uint64_t before = tandel_reports::time::now();
  const std::string iso = util::now_iso();
  const std::uint64_t after = tandel_reports::time::now();
  ASSERT_EQ(iso.size(), 20u) << iso;
  const auto read = util::parse_rfc3339(iso);
  ASSERT_TRUE(read);
  EXPECT_GE(read->seconds, static_cast<std::int64_t>(before));
  EXPECT_LE(read->seconds, static_cast<std::int64_t>(after));

  // Eight date digits, "T", six time digits and "Z" make 16 characters, which puts the "T" at
  // index 8.
  const std::string compact = util::now_compact();
  ASSERT_EQ(compact.size(), 16u) << compact;
  EXPECT_EQ(compact[8], 'T');
  EXPECT_EQ(compact.back(), 'Z');
  EXPECT_EQ(util::compact("2024-03-05T07:08:09Z"), "20240305T070809Z");
}

TEST(UtilTime, ParseRfc3339) {
  struct Case {
    std::string_view text;
    std::optional<Instant> want;
  };
  // An offset is subtracted to reach UTC: 09:08:09+02:00 and 01:38:09-05:30 are both 07:08:09Z.
  // Fraction digits beyond the ninth are dropped, a time before 1970 gives negative seconds, and
  // 23:59:60 counts as the first second of the next day.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", Instant{0, 0}},
      {"2024-03-05T07:08:09Z", Instant{1709622489, 0}},
      {"2024-03-05t07:08:09z", Instant{1709622489, 0}},
      {"2024-03-05T09:08:09+02:00", Instant{1709622489, 0}},
      {"2024-03-05T01:38:09-05:30", Instant{1709622489, 0}},
      {"2024-03-05T07:08:09.5Z", Instant{1709622489, 500'000'000}},
      {"2024-03-05T07:08:09.123456789123Z", Instant{1709622489, 123'456'789}},
      {"1969-12-31T23:59:59Z", Instant{-1, 0}},
      {"2024-02-29T00:00:00Z", Instant{1709164800, 0}},
      {"2016-12-31T23:59:60Z", Instant{1483228800, 0}},  // a leap second
      {"0000-01-01T00:00:00Z", Instant{-62167219200, 0}},
      {"2024-03-05", std::nullopt},  // a date alone
      {"2024-03-05T07:08:09", std::nullopt},  // no offset
      {"2024-03-05T07:08Z", std::nullopt},
      {"2024-03-05 07:08:09Z", std::nullopt},
      {"2024-03-05T07:08:09.Z", std::nullopt},
      {"2024-03-05T07:08:09+0200", std::nullopt},
      {"2024-03-05T07:08:09+24:00", std::nullopt},
      {"2024-03-05T07:08:09Zx", std::nullopt},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2024-13-01T00:00:00Z", std::nullopt},
      {"2024-03-05T24:00:00Z", std::nullopt},
      {"2024-03-05T07:60:00Z", std::nullopt},
      {"+024-03-05T07:08:09Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = util::parse_rfc3339(c.text);
    // Presence is compared first, so a wrongly accepted or refused text fails with its own
    // wording; the values are compared only when both sides have one.
    EXPECT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want) << c.text;
    }
  }
}

TEST(UtilTime, AgoAtTheBoundaries) {
  // 2024-03-05T07:08:09Z, far enough from 1970 that no case below goes under zero in the unsigned
  // cast.
  const std::int64_t now = 1709622489;
  const auto at = [](std::int64_t s) { return tandel_reports::time::rfc3339(static_cast<std::uint64_t>(s)); };
  struct Case {
    std::int64_t seconds_before;
    std::string_view want;
  };
  // Each change of wording is tried on both sides. Units are whole and rounded down: 7199 s is
  // still 1 hour and 7200 s is 2, days take over at 86400 s, and 12 days and 5 s stay 12 days.
  const Case cases[] = {
      {0, "less than an hour ago"},
      {3599, "less than an hour ago"},
      {3600, "1 hour ago"},
      {7199, "1 hour ago"},
      {7200, "2 hours ago"},
      {86399, "23 hours ago"},
      {86400, "1 day ago"},
      {172799, "1 day ago"},
      {172800, "2 days ago"},
      {12 * 86400 + 5, "12 days ago"},
      {-86400, "less than an hour ago"},  // in the future
  };
  for (const auto& c : cases)
    EXPECT_EQ(util::ago(at(now - c.seconds_before), at(now)), c.want) << c.seconds_before;

  // Offsets name the same instant.
  EXPECT_EQ(util::ago("2024-03-05T10:00:00+02:00", "2024-03-05T09:00:00Z"), "1 hour ago");
  // 10:00+02:00 is 08:00:00Z, so only 3599 s have passed, one short of the hour.
  EXPECT_EQ(util::ago("2024-03-05T10:00:00+02:00", "2024-03-05T08:59:59Z"), "less than an hour ago");
  // Fractions: 3599.9 s truncates to 3599.
  EXPECT_EQ(util::ago("2024-03-05T08:00:00.1Z", "2024-03-05T09:00:00Z"), "less than an hour ago");
  // 3600.9 s truncates to 3600, which is a full hour.
  EXPECT_EQ(util::ago("2024-03-05T08:00:00Z", "2024-03-05T09:00:00.9Z"), "1 hour ago");

  // One unreadable side is enough for no answer, whichever side it is.
  EXPECT_EQ(util::ago("2024-03-05", "2024-03-06T00:00:00Z"), std::nullopt);
  EXPECT_EQ(util::ago("2024-03-05T00:00:00Z", "yesterday"), std::nullopt);
  EXPECT_EQ(util::ago("", ""), std::nullopt);
}

}  // namespace
