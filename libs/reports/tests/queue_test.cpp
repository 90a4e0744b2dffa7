/*
 * Tests the on-disk report queue: cleaning and validating a report, merging repeats, the daily and
 * total limits, clean-up of damaged files, and use by two processes at once. Most tests add
 * reports through the queue and then compare the folder's files, day.json and the pending list.
 * The current time is passed into add and pending, so ages and day changes are exact and do not
 * depend on the real clock. Some tests write files directly to create states that add would refuse
 * or merge. Messages are compared after folding numbers and quoted parts, so texts meant to stay
 * distinct differ in letters.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace queue = tandel_reports::queue;
namespace time_ = tandel_reports::time;
using queue::AddOutcome;
using queue::Queue;
using tandel_base::IoKind;
using tandel_base::Uuid;
using tandel_reports::Report;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

namespace {

// The fixed "now" of these tests. Ages and days are offsets from it in seconds.
const std::uint64_t noon = *time_::parse("2024-05-01T12:00:00Z");

// A report the queue accepts as it is, with a fresh id on every call. Two samples of one kind and
// message therefore merge by content, not by id. The count keeps its default of 1, which the merge
// sums rely on.
Report sample(std::string kind = "write_failed", std::string message = "could not save", std::uint64_t at = noon) {
  Report r;
  r.id = Uuid::v4();
  r.source = "window";
  r.source_version = "1.11.3";
  r.kind = std::move(kind);
  r.message = std::move(message);
  r.occurred_at = time_::rfc3339(at);
  r.os = "macOS 14.5";
  r.arch = "x86_64";
  r.env = "prod";
  return r;
}

// The error-code overload makes a missing folder give an empty list instead of an exception.
// Temporary files and .lock drop out by their extension, and day.json by name. The result is
// sorted, as binary_search on it requires.
std::vector<std::string> report_files(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json" && e.path().filename() != "day.json") out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// A report's file is named after its id; pending discards a file whose name and id disagree.
std::string file_of(const Report& r) { return r.id.to_string() + ".json"; }

}  // namespace

TEST(ReportQueue, AddCleansAndWritesOneFileAndTheDay) {
  TempDir tmp;
  const Queue q = Queue::in_support(tmp.path());
  Report r = sample("write_failed", "could not save /home/ann/Pictures/a.jpg for ann@example.com");
  r.context.emplace("token", "secret");             // not an allowed key
  r.context.emplace("size", 1.5);                   // a float
  r.context.emplace("errno", 28);
  r.context.emplace("phase", std::string(300, 'p'));
  // The stored value loses the slash, the control character and then the trailing space.
  r.os = "Mac OS/X 14.5 \x01";
  r.arch = "X86-64";
  // Zero occurrences makes no sense for a stored report, so it must be raised to 1.
  r.count = 0;
  const Report original = r;
  ASSERT_EQ(q.add(r, "/home/ann", noon), AddOutcome::Written);

  ASSERT_EQ(report_files(q.folder()), std::vector<std::string>{file_of(original)});
  const std::string text = read_file(q.folder() / file_of(original));
  ASSERT_TRUE(text.ends_with("}\n"));
  auto stored = Report::from_json(text);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->message, "could not save ~/Pictures/a.jpg for <email>");
  EXPECT_EQ(stored->os, "Mac OSX 14.5");
  EXPECT_EQ(stored->arch, "x8664");
  EXPECT_EQ(stored->count, 1u);
  // errno and phase are left; token went for its key and size for its float value.
  ASSERT_EQ(stored->context.size(), 2u);
  EXPECT_EQ(stored->context.at("errno"), 28);
  // The cut counts characters: 300 become 200.
  EXPECT_EQ(tandel_base::utf8::length(stored->context.at("phase").get<std::string>()), 200u);
  EXPECT_EQ(read_file(q.folder() / "day.json"), R"({"day":"2024-05-01","new":1,"dropped":0})");
}

TEST(ReportQueue, RefusesWhatTheServerWouldNotTake) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  struct Case {
    std::function<void(Report&)> change;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {[](Report& r) { r.kind = "disk_full"; }, "a report's kind is not of the server's shape"},
      {[](Report& r) { r.source_version = "1.11"; }, "a report's source_version is not of the server's shape"},
      {[](Report& r) { r.source_version = "1.11.3.4"; }, "a report's source_version is not of the server's shape"},
      {[](Report& r) { r.source = "plugin"; }, "a report's source is not of the server's shape"},
      {[](Report& r) { r.env = "test"; }, "a report's env is not of the server's shape"},
      {[](Report& r) { r.source_version = "1.11.3-beta.2"; }, ""},
      {[](Report& r) { r.source_version = "1.11.3+build"; }, ""},
  };
  for (const auto& c : cases) {
    // The subtraction gives the case's index. The two accepted messages, m5 and m6, still fold
    // alike to m#, so the two files expected at the end show that source_version also keeps
    // reports apart.
    Report r = sample("turn_failed", "m" + std::to_string(&c - cases));
    c.change(r);
    const auto added = q.add(r, std::nullopt, noon);
    if (c.error.empty()) {
      EXPECT_TRUE(added) << r.source_version;
    } else {
      ASSERT_FALSE(added) << c.error;
      EXPECT_EQ(added.error().kind, IoKind::invalid_input);
      EXPECT_EQ(added.error().text, c.error);
    }
  }
  EXPECT_EQ(report_files(q.folder()).size(), 2u);
}

TEST(ReportQueue, SameDayRepeatsMergeAndANewUtcDayStartsAFile) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  const Report first = sample("turn_failed", "failed after 3 tries");
  ASSERT_EQ(q.add(first, std::nullopt, noon), AddOutcome::Written);
  // Both messages fold to "failed after # tries", so the later one joins the first although their
  // numbers and ids differ.
  Report again = sample("turn_failed", "failed after 12 tries", noon + 3600);
  again.count = 4;
  ASSERT_EQ(q.add(again, std::nullopt, noon + 3600), AddOutcome::Merged);
  auto pending = q.pending(noon + 3600);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, first.id);
  // The counts are summed: 1 from the first report and 4 from the repeat.
  EXPECT_EQ(pending[0].count, 5u);
  EXPECT_EQ(pending[0].message, "failed after 3 tries");  // the stored report stays

  // One second into the next UTC day, about twelve hours after the first report. The same fault
  // must start a new file, and the day's counters begin again.
  const std::uint64_t tomorrow = *time_::parse("2024-05-02T00:00:01Z");
  ASSERT_EQ(q.add(sample("turn_failed", "failed after 3 tries", tomorrow), std::nullopt, tomorrow),
            AddOutcome::Written);
  EXPECT_EQ(q.pending(tomorrow).size(), 2u);
  EXPECT_EQ(read_file(q.folder() / "day.json"), R"({"day":"2024-05-02","new":1,"dropped":0})");
}

TEST(ReportQueue, KeysFoldMessagesAndTakeThePanicLocation) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  // The message is the same in every report, so only kind and location can keep them apart.
  const auto with_location = [](std::string kind, std::string location) {
    Report r = sample(std::move(kind), "could not open 'a.txt'");
    r.context.emplace("location", std::move(location));
    return r;
  };
  EXPECT_EQ(q.add(with_location("panic", "a.cpp:1"), std::nullopt, noon), AddOutcome::Written);
  EXPECT_EQ(q.add(with_location("panic", "a.cpp:2"), std::nullopt, noon), AddOutcome::Written);
  EXPECT_EQ(q.add(with_location("panic", "a.cpp:2"), std::nullopt, noon), AddOutcome::Merged);
  // For kinds other than panic the location is ignored: a new kind starts a file, but a different
  // location then merges into it.
  EXPECT_EQ(q.add(with_location("plugin_error", "a.cpp:1"), std::nullopt, noon), AddOutcome::Written);
  EXPECT_EQ(q.add(with_location("plugin_error", "b.cpp:9"), std::nullopt, noon), AddOutcome::Merged);

  // 'b.txt' folds to the same empty quotes as 'a.txt'. The stored count is 2 by now, and 2 + 9999
  // = 10001 is held at the cap of 10000.
  Report big = sample("plugin_error", "could not open 'b.txt'");
  big.count = 9999;
  EXPECT_EQ(q.add(big, std::nullopt, noon), AddOutcome::Merged);
  for (const auto& r : q.pending(noon))
    if (r.kind == "plugin_error") {
      EXPECT_EQ(r.count, 10000u);
    }
}

TEST(ReportQueue, TheTwentyFirstNewReportOfADayIsDropped) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  // Letters a to t give twenty distinct messages; numbers would all fold to # and merge into a
  // single file.
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(q.add(sample("turn_failed", "fault " + std::string(1, char('a' + i))), std::nullopt, noon),
              AddOutcome::Written);
  // A new report over the limit writes no file and raises only the dropped counter.
  EXPECT_EQ(q.add(sample("turn_failed", "one too many"), std::nullopt, noon), AddOutcome::Dropped);
  EXPECT_EQ(read_file(q.folder() / "day.json"), R"({"day":"2024-05-01","new":20,"dropped":1})");
  EXPECT_EQ(report_files(q.folder()).size(), 20u);
  // A repeat of a stored fault still merges after the limit is reached, since only new files use
  // up the allowance.
  EXPECT_EQ(q.add(sample("turn_failed", "fault a"), std::nullopt, noon), AddOutcome::Merged);
  // A damaged day file counts as a fresh day.
  write_file(q.folder() / "day.json", "{\"day\":\"2024-05-01\"}");
  EXPECT_EQ(q.add(sample("turn_failed", "after damage"), std::nullopt, noon), AddOutcome::Written);
}

TEST(ReportQueue, BoundsEvictTheOldest) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  // Files written straight into the folder, as an earlier run may have left them.
  std::vector<Report> stored;
  // queue::write is given a plain path below, so the folder has to exist before the first file is
  // written.
  fs::create_directories(q.folder());
  for (int i = 0; i < 50; ++i) {
    // Times rise by one second per file, which makes stored[0] the oldest. Through add these would
    // not stay fifty files, as f0 to f49 all fold to f#.
    Report r = sample("turn_failed", "f" + std::to_string(i), noon - 1000 + static_cast<std::uint64_t>(i));
    ASSERT_TRUE(queue::write(q.folder() / file_of(r), r));
    stored.push_back(r);
  }
  // The 51st file. Exactly one has to go, so stored[0] disappears and stored[1] stays. With no
  // day.json yet, the fifty files do not count towards the daily limit.
  ASSERT_EQ(q.add(sample("turn_failed", "newest"), std::nullopt, noon), AddOutcome::Written);
  const auto files = report_files(q.folder());
  EXPECT_EQ(files.size(), 50u);
  EXPECT_FALSE(std::binary_search(files.begin(), files.end(), file_of(stored[0])));
  EXPECT_TRUE(std::binary_search(files.begin(), files.end(), file_of(stored[1])));

  // Bytes: backtraces near their 8 KiB cut fill 256 KiB after about 30 files.
  TempDir big;
  const Queue b(big / "reports");
  std::uint64_t total = 0;
  for (int i = 0; i < 35; ++i) {
    // Two days, as only 20 new files a day are taken.
    const std::uint64_t now = noon + 86400 * static_cast<std::uint64_t>(i / 18) + static_cast<std::uint64_t>(i);
    // The letter keeps messages of one day apart after folding. It repeats only from i = 26, and
    // pa0 and pa1 fall on different days, so each add writes a new file.
    Report r = sample("panic", "p" + std::string(1, char('a' + i % 26)) + std::to_string(i / 26), now);
    r.context.emplace("backtrace", std::string(9000, 'x'));
    ASSERT_EQ(b.add(r, std::nullopt, now), AddOutcome::Written);
  }
  for (const auto& f : report_files(b.folder())) total += fs::file_size(b.folder() / f);
  EXPECT_LE(total, queue::max_bytes);
  // The lower bound shows that eviction stops as soon as the total fits: each file is under 9000
  // bytes, so removing one too many would fall below it.
  EXPECT_GT(total, queue::max_bytes - 9000);
}

TEST(ReportQueue, DamagedStaleAndLeftoverFilesAreCleanedUp) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  fs::create_directories(q.folder());
  // Writes the report as it stands, skipping add's cleaning and checks, so that unacceptable files
  // can be placed in the folder.
  const auto put = [&](const Report& r, const std::string& name) { write_file(q.folder() / name, r.to_json() + "\n"); };
  const Report good = sample();
  put(good, file_of(good));
  put(sample(), Uuid::v4().to_string() + ".json");  // id differs from the name
  // 604800 seconds are seven days. One second more is expired, while exactly seven days is still
  // kept.
  const Report expired = sample("turn_failed", "old", noon - 604801);
  put(expired, file_of(expired));
  const Report week = sample("turn_failed", "just a week", noon - 604800);
  put(week, file_of(week));
  // add would have removed the float; found in a stored file, it makes the whole file
  // unacceptable.
  Report floaty = sample();
  floaty.context.emplace("size", 2.5);
  put(floaty, file_of(floaty));
  // Named like a report, so its unreadable content gets it deleted. notes.json has no id for a
  // name and is left alone.
  const std::string bad_json = Uuid::v4().to_string() + ".json";
  write_file(q.folder() / bad_json, "{not json");
  write_file(q.folder() / "notes.json", "{}");  // a foreign file stays

  const std::string old_tmp = ".1a2b.json.77.1.0.tmp", young_tmp = ".1a2b.json.77.1.1.tmp";
  write_file(q.folder() / old_tmp, "x");
  write_file(q.folder() / young_tmp, "x");
  // The files were written just now by the real clock, so their modification times are moved next
  // to the fixed noon that pending compares with.
  const auto set_mtime = [&](const std::string& name, std::uint64_t at) {
    const timespec times[2] = {{static_cast<time_t>(at), 0}, {static_cast<time_t>(at), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (q.folder() / name).c_str(), times, 0), 0);
  };
  // Leftover temporaries go once they are older than ten minutes: 601 seconds is over, and exactly
  // 600 is not.
  set_mtime(old_tmp, noon - 601);
  set_mtime(young_tmp, noon - 600);

  // Listing is also the clean-up, so the folder is examined only after this call.
  const auto pending = q.pending(noon);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, week.id);  // oldest first
  EXPECT_EQ(pending[1].id, good.id);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(q.folder())) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // The .lock file is there because pending takes the folder's lock; it is not removed afterwards.
  std::vector<std::string> want{young_tmp, ".lock", file_of(good), file_of(week), "notes.json"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
}

// The listing is read relative to the open folder: a report larger than one
// read comes back whole, and a FIFO or a folder under a report's name is
// passed over without blocking the pass.
TEST(ReportQueue, LargeReportsWholeAndOddEntriesPassedOver) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  fs::create_directories(q.folder());
  Report big = sample("panic", "a panic with a long trace");
  std::string wide;
  // 200 characters is the most a context value keeps, but in four-byte characters that is 800
  // bytes, which makes the file as large as the limits allow.
  for (int i = 0; i < 200; ++i) wide += "\U0001F4F7";  // four bytes each
  for (const auto key : queue::allowed_keys)
    if (key != "backtrace") big.context.emplace(std::string(key), wide);
  big.context.emplace("backtrace", std::string(queue::backtrace_bytes, 'b'));
  // Confirms that the report needs no cleaning, so it can be written directly and must come back
  // unchanged.
  ASSERT_EQ(queue::sendable(big), std::nullopt);
  ASSERT_TRUE(queue::write(q.folder() / file_of(big), big));
  ASSERT_GT(fs::file_size(q.folder() / file_of(big)), 16384u * 1.1);

  // Opening a FIFO for reading normally blocks until a writer appears, and here none ever does, so
  // a plain open would hang the test.
  ASSERT_EQ(::mkfifo((q.folder() / (Uuid::v4().to_string() + ".json")).c_str(), 0600), 0);
  fs::create_directories(q.folder() / (Uuid::v4().to_string() + ".json"));

  const auto pending = q.pending(noon);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].to_json(), big.to_json());
  const Uuid ids[] = {big.id};
  q.remove(ids);
  EXPECT_TRUE(q.pending(noon).empty());
}

TEST(ReportQueue, MissingFolderRemoveAndClear) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  EXPECT_TRUE(q.pending(noon).empty());
  const Uuid ids[] = {Uuid::v4()};
  q.remove(ids);
  // Clearing a folder that does not exist must be silent, so standard error is captured to show
  // that nothing is logged.
  testing::internal::CaptureStderr();
  q.clear();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // None of the three calls may create the folder as a side effect.
  EXPECT_FALSE(fs::exists(q.folder()));

  const Report a = sample("turn_failed", "a"), b = sample("turn_failed", "b");
  ASSERT_TRUE(q.add(a, std::nullopt, noon));
  ASSERT_TRUE(q.add(b, std::nullopt, noon));
  // One stored id and one unknown: the unknown one is ignored and does not stop the other from
  // being removed.
  const Uuid gone[] = {a.id, Uuid::v4()};
  q.remove(gone);
  ASSERT_EQ(q.pending(noon).size(), 1u);
  EXPECT_EQ(q.pending(noon)[0].id, b.id);
  q.clear();
  EXPECT_FALSE(fs::exists(q.folder()));
}

TEST(ReportQueue, ConcurrentAddsFromTwoProcessesLoseNothing) {
  TempDir tmp;
  const Queue q(tmp / "reports");
  constexpr int repeats = 10, distinct = 5;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    if (children[c] == 0) {
      // Two busy processes can outwait the lock, which shows as would_block, so the add is tried
      // again. Any other error exits with 2 and a hundred failed attempts with 3, and the parent
      // sees both.
      const auto add = [&](const Report& r) {
        for (int attempt = 0; attempt < 100; ++attempt) {
          const auto added = q.add(r, std::nullopt, noon);
          if (added) return;
          if (added.error().kind != IoKind::would_block) ::_exit(2);
        }
        ::_exit(3);
      };
      for (int i = 0; i < repeats; ++i) {
        add(sample("turn_failed", "shared fault"));
        // Child 0 uses the letters a to e and child 1 f to j, so no own fault can merge with
        // another.
        if (i < distinct) add(sample("turn_failed", "own fault " + std::string(1, char('a' + c * distinct + i))));
      }
      ::_exit(0);
    }
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const auto pending = q.pending(noon);
  // One shared file and five from each child, 11 in all, which stays below the daily limit of 20.
  ASSERT_EQ(pending.size(), 1u + 2 * distinct);
  // The shared count must be exactly 20, ten from each child; an update lost between reading and
  // rewriting the file would lower it.
  for (const auto& r : pending)
    EXPECT_EQ(r.count, r.message == "shared fault" ? 2u * repeats : 1u) << r.message;
  // The nine or more merges of each child leave "new" alone: only the 11 files created are
  // counted.
  EXPECT_EQ(read_file(q.folder() / "day.json"), R"({"day":"2024-05-01","new":11,"dropped":0})");
}

TEST(Fold, NumbersAndQuotedParts) {
  // A quote opens only at the start or after a character that is not a letter, so the apostrophe
  // in can't and the quote after é stay. One without a partner stays too. A run of digits becomes
  // a single #, so 1.2.30 turns into #.#.#.
  const std::pair<std::string, std::string> cases[] = {
      {"could not read 12 photos (3 failed)", "could not read # photos (# failed)"},
      {"could not open 'IMG_0042.CR3'", "could not open \"\""},
      {"can't open", "can't open"},
      {"say \"a\" and \"b\"", "say \"\" and \"\""},
      {"open \"unclosed", "open \"unclosed"},
      {"\u2018curly\u2019 \u201Cdouble\u201D", "\"\" \"\""},
      {"'start' x", "\"\" x"},
      {"é'quoted' stays", "é'quoted' stays"},
      {"v1.2.30", "v#.#.#"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(queue::fold(in), want) << in;
}
