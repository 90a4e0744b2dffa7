// The updater's log lines, rotation, launchd's output file and the reports of a run.
#include "parvel_updater/log.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tandel_base/json.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace parvel_updater {
namespace {

using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;
namespace fs = std::filesystem;

// Checks the text of log lines, the rotation and truncation of files, and the reports that a run
// files. Times are passed in as seconds since 1970 instead of being read from the clock, so the
// expected text and sizes are exact. The report tests go from the wording helpers to the whole
// path: run_failed and low_disk get the path of the status file, and the queue in that file's
// folder is read back.
TEST(Log, LineFormat) {
  struct Case {
    std::uint64_t now;
    const char* message;
    const char* line;
  };
  // A newline inside a message becomes " | ", even at the very end, so one call makes one line in
  // the file. A carriage return stays as it is. 1738367999 is the last second of a month, where a
  // slip in the date arithmetic would show.
  const Case cases[] = {
      {0, "start", "1970-01-01T00:00:00Z start\n"},
      {1709164800, "leap", "2024-02-29T00:00:00Z leap\n"},  // the day after 2024-02-28
      {1738367999, "a\nb", "2025-01-31T23:59:59Z a | b\n"},
      {1738367999, "ends\n", "2025-01-31T23:59:59Z ends | \n"},
      {1738367999, "cr\r\nkept", "2025-01-31T23:59:59Z cr\r | kept\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(log::format_line(c.now, c.message), c.line);
}

TEST(Log, RotatesOnlyPastOneMebibyteAndEchoes) {
  TempDir dir;
  const auto path = dir / "updater.log";
  log::Log log{path, true};
  // Exactly rotate_above bytes is still allowed, so the next line is appended and no .old file
  // appears.
  write_file(path, std::string(log::rotate_above, 'x'));
  ::testing::internal::CaptureStdout();
  log.line(0, "kept");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1970-01-01T00:00:00Z kept\n");
  EXPECT_FALSE(fs::exists(dir / "updater.log.old"));
  // 26 is 20 characters of time, a space, "kept" and the newline. The file is now past the limit,
  // which sets up the rotation below.
  EXPECT_EQ(fs::file_size(path), log::rotate_above + 26);

  // An .old file is already there, to show that rotation replaces it. The size is checked before
  // the new line is written, so the big file moves away whole and the fresh one holds just "new".
  write_file(dir / "updater.log.old", "older");
  log::Log quiet{path, false};
  ::testing::internal::CaptureStdout();
  quiet.line(0, "new");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(read_file(path), "1970-01-01T00:00:00Z new\n");
  EXPECT_EQ(fs::file_size(dir / "updater.log.old"), log::rotate_above + 26);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0644));

  // An unwritable log loses the line and nothing else happens.
  log::Log nowhere{dir / "missing/updater.log", false};
  nowhere.line(0, "lost");
}

TEST(Log, TruncateIfLarge) {
  TempDir dir;
  write_file(dir / "at", std::string(100, 'x'));
  write_file(dir / "above", std::string(101, 'x'));
  // The limit itself is allowed: 100 bytes stay, while 101 are emptied to 0 and not cut back to
  // 100. A missing file is neither an error nor created.
  log::truncate_if_large(dir / "at", 100);
  log::truncate_if_large(dir / "above", 100);
  log::truncate_if_large(dir / "missing", 100);
  EXPECT_EQ(fs::file_size(dir / "at"), 100u);
  EXPECT_EQ(fs::file_size(dir / "above"), 0u);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(Reports, LowDiskWording) {
  // Days are whole days rounded down: 172799 s is one second short of two days and still reads "a
  // day".
  EXPECT_EQ(reports::low_disk_duration(86400), "a day");
  EXPECT_EQ(reports::low_disk_duration(172799), "a day");
  EXPECT_EQ(reports::low_disk_duration(172800), "2 days");
  EXPECT_EQ(reports::low_disk_duration(10 * 86400 + 5), "10 days");

  struct Case {
    const char* detail;
    std::optional<std::uint64_t> mb;
  };
  // The number is the run of digits right before the first " MB free", so "x150" gives 150 and the
  // later 9 is ignored. No digits there means no value, and so does a number too big for 64 bits;
  // the largest that fits is still read.
  const Case cases[] = {
      {"not downloaded: 150 MB free beside /w, 230 MB needed", 150},
      {"not downloaded: x150 MB free; 9 MB free", 150},
      {"no number MB free", std::nullopt},
      {"nothing about space", std::nullopt},
      {" MB free at the start", std::nullopt},
      {"99999999999999999999 MB free", std::nullopt},
      {"18446744073709551615 MB free", 18446744073709551615ull},
  };
  for (const auto& c : cases) EXPECT_EQ(reports::free_mb_in(c.detail), c.mb) << c.detail;
}

TEST(Reports, FiledIntoTheQueueBesideTheStatusFile) {
  TempDir dir;
  ASSERT_TRUE(tandel_reports::setting::store(dir.path(), true));
  const std::uint64_t now = 1765000000;
  reports::run_failed(dir / "status.json", "verify", "bad zip", 3, now);
  reports::low_disk(dir / "status.json", "not downloaded: 12 MB free beside /w", 200000, now);
  // A bare file name has no parent folder, so there is no place for a queue and the call files
  // nothing. That is why two entries are expected from three calls.
  reports::run_failed("status.json", "verify", "no folder: nothing filed", 1, now);
  auto entries = tandel_reports::queue::Queue::in_support(dir.path()).entries(now);
  ASSERT_EQ(entries.size(), 2u);
  // Looked up by message so that the order of the queue does not matter. The pointers lead into
  // entries, which must stay alive and unchanged while the map is used.
  std::map<std::string, const tandel_reports::Report*> by_message;
  for (auto& e : entries) by_message[e.report.message] = &e.report;
  const auto* failed = by_message.at("bad zip");
  EXPECT_EQ(failed->kind, "update_failed");
  EXPECT_EQ(failed->source, "updater");
  // A fixed text, so this check has to move along with the version that the updater reports.
  EXPECT_EQ(failed->source_version, "1.11.3");
  EXPECT_EQ(failed->context.at("phase"), "verify");
  EXPECT_EQ(failed->context.at("consecutive"), 3);
  // 200000 s is 2.3 days and reads "2 days". The detail follows the colon unchanged, and free_mb
  // below is the 12 found in it.
  const auto* disk = by_message.at("too little free space to download an update for 2 days: not downloaded: 12 MB free beside /w");
  EXPECT_EQ(disk->context.at("phase"), "low_disk");
  EXPECT_EQ(disk->context.at("free_mb"), 12);
}

}  // namespace
}  // namespace parvel_updater
