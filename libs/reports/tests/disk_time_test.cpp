/*
 * Checks the disk queries and the time conversions. Helpers that work on plain values get literal
 * input and must give exact answers, while calls that ask the running system use a temporary
 * folder and expect only what holds on any machine. The time tests run each conversion against its
 * inverse and also compare with known values, since two functions with matching errors would still
 * agree with each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tandel_reports/disk.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace disk = tandel_reports::disk;
namespace rtime = tandel_reports::time;

TEST(Disk, FreeBytesSaturates) {
  EXPECT_EQ(disk::imp::free_of({4096, 10, "/"}), 40960u);
  // Multiplying these two numbers would wrap around in 64 bits; the result must stop at the
  // largest value instead.
  EXPECT_EQ(disk::imp::free_of({4096, UINT64_MAX / 2, "/"}), UINT64_MAX);
  tandel_testing::TempDir tmp;
  auto free = disk::free_bytes(tmp.path());
  ASSERT_TRUE(free);
  EXPECT_GT(*free, 0u);
  EXPECT_FALSE(disk::free_bytes(tmp / "missing"));
  // The explicit length 3 keeps the zero byte inside the string, which would otherwise end after
  // "a". Such a path must be refused as invalid input.
  EXPECT_EQ(disk::free_bytes(std::string("a\0b", 3)).error().kind, tandel_base::IoKind::invalid_input);
}

TEST(Disk, MountPointFromTheMountTable) {
  // The third field is the device number and the fifth the mount point, where a space is written
  // as \040. The last line has too few fields and must not disturb the search.
  const std::string info =
      "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
      "30 22 0:26 / /mnt/My\\040Backup rw - tmpfs tmpfs rw\n"
      "31 30 0:27 / /mnt/My\\040Backup/inner rw - tmpfs tmpfs rw\n"
      "short line\n";
  EXPECT_EQ(disk::imp::mount_point_in(info, "254:0", "/home/x"), "/");
  EXPECT_EQ(disk::imp::mount_point_in(info, "0:26", "/mnt/My Backup/photos"), "/mnt/My Backup");
  // The mount point of 0:26 is also a prefix of this path, so the device number has to pick the
  // inner one.
  EXPECT_EQ(disk::imp::mount_point_in(info, "0:27", "/mnt/My Backup/inner/a"), "/mnt/My Backup/inner");
  // "/" is a prefix of "/x", but no line has device 9:9, so the answer is none rather than the
  // root.
  EXPECT_EQ(disk::imp::mount_point_in(info, "9:9", "/x"), std::nullopt);
}

TEST(Disk, NameFallsBackToTheMountPoint) {
  EXPECT_EQ(disk::imp::name_from_mount_point("/Volumes/Backup"), "Backup");
  // A slash at the end must not produce an empty name.
  EXPECT_EQ(disk::imp::name_from_mount_point("/mnt/x/"), "x");
  EXPECT_EQ(disk::imp::name_from_mount_point("/"), std::nullopt);
  // The root volume (the one holding the system) has no name of its own here.
  tandel_testing::TempDir tmp;
  (void)disk::volume_name(tmp.path());  // never fails; any answer is a trimmed name
  EXPECT_FALSE(disk::volume_name(tmp / "missing"));
}

TEST(Disk, LabelFromByLabelFolder) {
  tandel_testing::TempDir tmp;
  std::filesystem::create_directory(tmp / "by-label");
  tandel_testing::write_file(tmp / "sdz1", "");
  // Stands in for a by-label folder: the link's name is the label with its space written as \x20,
  // and its target is an ordinary file, so no real device is needed.
  std::filesystem::create_symlink(tmp / "sdz1", tmp / "by-label" / "Photo\\x20Disk");
  EXPECT_EQ(disk::imp::label_of(tmp / "by-label", tmp / "sdz1"), "Photo Disk");
  EXPECT_EQ(disk::imp::label_of(tmp / "by-label", tmp / "other"), std::nullopt);
}

TEST(Time, TextRoundTrips) {
  EXPECT_EQ(rtime::rfc3339(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(rtime::parse("1970-01-01T00:00:00Z"), 0u);
  // Edge cases: the leap day of a century year divisible by 400, the last second of a leap year,
  // the last four-digit year, and 2^31 seconds, the first value too large for a signed 32-bit
  // count.
  for (std::string_view t : {"2000-02-29T00:00:00Z", "2024-12-31T23:59:59Z", "9999-12-31T23:59:59Z",
                             "2038-01-19T03:14:08Z"}) {
    auto s = rtime::parse(t);
    ASSERT_TRUE(s) << t;
    EXPECT_EQ(rtime::rfc3339(*s), t);
  }
  EXPECT_EQ(rtime::parse("2001-09-09T01:46:40Z"), 1000000000u);
}

// Several of these are good RFC 3339 texts that parse_rfc3339() accepts, such as the fraction, the
// "+00:00" offset and the lowercase letters; parse() must still refuse them.
TEST(Time, ParseRefusesEveryOtherForm) {
  for (std::string_view t : {"1969-12-31T23:59:59Z", "2023-02-29T00:00:00Z", "2024-04-31T00:00:00Z",
                             "2024-01-01T24:00:00Z", "2024-01-01T00:60:00Z", "2024-01-01T00:00:60Z",
                             "2024-13-01T00:00:00Z", "2024-00-01T00:00:00Z", "2024-01-00T00:00:00Z",
                             "2024-01-01T00:00:00.5Z", "2024-01-01 00:00:00Z", "2024-01-01T00:00:00+00:00",
                             "2024-01-01t00:00:00Z", "2024-01-01T00:00:00z", "2024-01-01T00:00:0xZ",
                             " 2024-01-01T00:00:00Z", "+024-01-01T00:00:00Z", ""})
    EXPECT_EQ(rtime::parse(t), std::nullopt) << t;
}

TEST(Time, CivilConversionsAreExact) {
  // -719468 is 0000-03-01, the start of an era, 11016 is 2000-02-29 and 2932896 is 9999-12-31; the
  // two largest magnitudes test eras far away on both sides.
  for (std::int64_t d : {-719468LL, -1LL, 0LL, 1LL, 11016LL, 2932896LL, -100000000LL, 100000000LL})
    EXPECT_EQ(rtime::days_from_civil(rtime::civil(d)), d);
  EXPECT_EQ(rtime::civil(-1), (rtime::Civil{1969, 12, 31}));
  EXPECT_EQ(rtime::civil(-719468), (rtime::Civil{0, 3, 1}));
  EXPECT_EQ(rtime::unix(std::chrono::system_clock::time_point(std::chrono::seconds(-5))), 0u);
  EXPECT_EQ(rtime::unix(std::chrono::system_clock::time_point(std::chrono::milliseconds(1999))), 1u);
}

TEST(Time, ParseRfc3339) {
  struct Case {
    std::string_view text;
    std::optional<rtime::Instant> want;
  };
  // The rows with 1709622489 write one instant in different ways, so a wrong offset sign shows up
  // at once: 01:38:09 at -05:30 is 07:08:09 UTC. The leap second gives the same number as
  // 2017-01-01T00:00:00Z.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", rtime::Instant{0, 0}},
      {"2024-03-05T07:08:09Z", rtime::Instant{1709622489, 0}},
      {"2024-03-05t07:08:09z", rtime::Instant{1709622489, 0}},
      {"2024-03-05T09:08:09+02:00", rtime::Instant{1709622489, 0}},
      {"2024-03-05T01:38:09-05:30", rtime::Instant{1709622489, 0}},
      {"2024-03-05T07:08:09.5Z", rtime::Instant{1709622489, 500'000'000}},
      {"2024-03-05T07:08:09.123456789123Z", rtime::Instant{1709622489, 123'456'789}},
      {"1969-12-31T23:59:59Z", rtime::Instant{-1, 0}},
      {"2024-02-29T00:00:00Z", rtime::Instant{1709164800, 0}},
      {"2016-12-31T23:59:60Z", rtime::Instant{1483228800, 0}},  // a leap second
      {"0000-01-01T00:00:00Z", rtime::Instant{-62167219200, 0}},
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
    const auto got = rtime::parse_rfc3339(c.text);
    EXPECT_EQ(got.has_value(), c.want.has_value()) << c.text;
    // Both must hold a value before they are dereferenced; a mismatch was already recorded by the
    // line above.
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want) << c.text;
    }
  }
}
