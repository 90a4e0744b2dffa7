// Time stamps, RFC 3339 reading and the wording of ages.
#include <gtest/gtest.h>

#include <chrono>

#include "tandel_core/util/time.hpp"
#include "tandel_reports/time.hpp"

namespace {

namespace util = tandel_core::util;

// Checks time stamps against the clock and the wording of ages at the points where it changes. The
// current time is read before and after the stamp is made, so a second ticking over in between
// cannot fail the test. The age test builds its stamps from a fixed instant and needs no clock.
TEST(UtilTime, NowIsUtcToTheSecond) {
  const std::uint64_t before = tandel_reports::time::now();
  const std::string iso = util::now_iso();
  const std::uint64_t after = tandel_reports::time::now();
  ASSERT_EQ(iso.size(), 20u) << iso;
  const auto read = util::parse_rfc3339(iso);
  ASSERT_TRUE(read);
  EXPECT_GE(read->seconds, static_cast<std::int64_t>(before));
  EXPECT_LE(read->seconds, static_cast<std::int64_t>(after));

  const std::string compact = util::now_compact();
  // The 20 characters of the full stamp lose two dashes and two colons, which leaves 16 and puts
  // the T at index 8.
  ASSERT_EQ(compact.size(), 16u) << compact;
  EXPECT_EQ(compact[8], 'T');
  EXPECT_EQ(compact.back(), 'Z');
  EXPECT_EQ(util::compact("2024-03-05T07:08:09Z"), "20240305T070809Z");
}

TEST(UtilTime, AgoAtTheBoundaries) {
  // This instant is 2024-03-05T07:08:09Z.
  const std::int64_t now = 1709622489;
  const auto at = [](std::int64_t s) { return tandel_reports::time::rfc3339(static_cast<std::uint64_t>(s)); };
  struct Case {
    std::int64_t seconds_before;
    std::string_view want;
  };
  // The rows come in pairs on either side of a change: 7199 / 3600 is 1 and 7200 / 3600 is 2,
  // while 86400 switches from hours to days.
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
  // 10:00 at +02:00 is 08:00 UTC, so this is 3599 seconds, one short of the hour.
  EXPECT_EQ(util::ago("2024-03-05T10:00:00+02:00", "2024-03-05T08:59:59Z"), "less than an hour ago");
  // Fractions: 3599.9 s truncates to 3599.
  EXPECT_EQ(util::ago("2024-03-05T08:00:00.1Z", "2024-03-05T09:00:00Z"), "less than an hour ago");
  EXPECT_EQ(util::ago("2024-03-05T08:00:00Z", "2024-03-05T09:00:00.9Z"), "1 hour ago");

  // A date without a time is refused, and one unreadable stamp on either side is enough to give no
  // age.
  EXPECT_EQ(util::ago("2024-03-05", "2024-03-06T00:00:00Z"), std::nullopt);
  EXPECT_EQ(util::ago("2024-03-05T00:00:00Z", "yesterday"), std::nullopt);
  EXPECT_EQ(util::ago("", ""), std::nullopt);
}

}  // namespace
