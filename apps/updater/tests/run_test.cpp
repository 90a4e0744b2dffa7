// Whole update runs in process over a scripted platform and source: outcomes,
// details, the status file, the log line, reports and the work folder.
#include "parvel_updater/run.hpp"

#include <gtest/gtest.h>

#include "run_rig.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/lock.hpp"

namespace parvel_updater::run {
namespace {

using parvel_updater::testing::ScriptedPlatform;
using parvel_updater::testing::ScriptedSource;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;
using tandel_update::manifest::Manifest;
using tandel_update::status::Status;
using tandel_update::version::Version;

// Runs the updater's run() from start to end over a scripted platform and source, and compares the
// returned report with what it left on disk. Each Rig owns a temporary folder with the support,
// work and log paths inside it. A test publishes a manifest, changes the scripted answers, calls
// go() with a chosen time, and then reads the status, log, report queue and work folder. State
// carries over between go() calls on one Rig through those files, so tests about repeated
// failures, staging or recent checks reuse a Rig, while independent cases build a new one.
constexpr std::uint64_t T = 1765000000;

// The order of the members matters: `dir` comes first because `log` takes its path from it, and is
// destroyed last, after everything that uses the folder.
struct Rig {
  TempDir dir;
  ScriptedPlatform platform;
  ScriptedSource source;
  log::Log log{dir / "logs/updater.log", false};

  Rig() {
    // The work folder is named here but not created. The run has to make it, and one test relies
    // on that by putting a plain file in its way.
    platform.where = {dir / "support/status.json", dir / "support/Updater/work", dir / "logs/updater.log"};
    fs::create_directories(dir / "logs");
    fs::create_directories(dir / "support");
    // Stored as true before any run, since several tests expect failure reports in the queue.
    EXPECT_TRUE(tandel_reports::setting::store(dir / "support", true));
  }

  // Publishes `v` with the given serial; the artifact is the source's bytes.
  void publish(std::uint64_t serial, Version v, bool rollback = false) {
    // Written to a file because the digest is taken from a file. Digest and size both come from
    // source.bytes as it is now, so a test that changes the bytes has to do so before it
    // publishes.
    write_file(dir / "bytes", source.bytes);
    Manifest m;
    m.serial = serial;
    m.published_at = "2025-12-01T00:00:00Z";
    tandel_update::manifest::MacRelease mac;
    mac.version = v;
    mac.build = 1;
    mac.min_macos = "13.0";
    mac.arch = {"arm64", "x86_64"};
    mac.rollback = rollback;
    // The last part of the URL becomes the name of the downloaded file, so the version shows up in
    // the expected verify calls and work folder lists.
    mac.app = {fmt::format("https://download.example/mac/Parvel-{}.zip", v), 
               tandel_update::download::sha256_file(dir / "bytes").value(), source.bytes.size()};
    m.mac = mac;
    source.answer = std::optional<Manifest>(m);
  }

  // Runs at T unless told otherwise. Options are given with designated initializers, which must
  // follow the order of the members in RunOptions.
  RunReport go(RunOptions o = {.now = T}) { return run(platform, source, o, log); }
  Status status() const { return Status::read(dir / "support/status.json"); }
  std::string last_log_line() const {
    // Drops the final newline, then takes what follows the newline before it: "a\nb\n" becomes
    // "a\nb" and yields "b". A log with a single line has no newline left and is returned whole.
    auto text = read_file(dir / "logs/updater.log");
    if (text.empty()) return {};
    text.pop_back();
    return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  }
  std::vector<tandel_reports::queue::Entry> reports() const {
    // Read as of two days after T, which is later than every run in these tests; the latest is at
    // T + 90000, a little over one day.
    return tandel_reports::queue::Queue::in_support(dir / "support").entries(T + 2 * 86400);
  }
  std::vector<std::string> work_files() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing work folder gives an empty list instead of an exception.
    for (auto& e : fs::directory_iterator(dir / "support/Updater/work", ec)) names.push_back(e.path().filename().string());
    // Folder iteration has no fixed order, so the names are sorted to compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(Run, InstallsAnUpgradeAndRecordsIt) {
  Rig r;
  r.publish(5, {2, 0, 0});
  auto report = r.go();
  EXPECT_EQ(report.outcome, Outcome::installed);
  EXPECT_EQ(report.detail, "serial 5, 2.0.0 offered; window 2.0.0 installed (upgrade); plug-in 2.0.0 installed (upgrade)");
  ASSERT_TRUE(report.decision);
  // Fixes the order: the broken-window check comes first, then the artifact is verified, and one
  // install covers both parts.
  EXPECT_EQ(r.platform.calls, (std::vector<std::string>{"window_broken", "verify Parvel-2.0.0.zip", "install both"}));
  const auto s = r.status();
  EXPECT_EQ(s.last_result, Outcome::installed);
  EXPECT_EQ(s.window_version, (Version{2, 0, 0}));
  EXPECT_EQ(s.plugin_version, (Version{2, 0, 0}));
  EXPECT_EQ(s.highest_serial.stable, 5u);
  EXPECT_EQ(s.staged_version, std::nullopt);
  // A literal, so it has to be changed together with the version that the run writes into the
  // status.
  EXPECT_EQ(s.updater_version, (Version{1, 11, 3}));
  EXPECT_EQ(s.last_check, T);
  // T is 1765000000 seconds after the epoch, which is the UTC time at the start of this line.
  EXPECT_EQ(r.last_log_line(), "2025-12-06T05:46:40Z stable installed: " + report.detail);
  // The download is gone; the run's own files stay.
  EXPECT_EQ(r.work_files(), (std::vector<std::string>{"repair-checked", "updater.lock"}));
  EXPECT_EQ(read_file(r.dir / "support/Updater/work/repair-checked"), fmt::format("{}\n", T));
}

// Every row ends before the source is asked for a download. Each gets its own Rig, so a status
// file written by one row cannot affect the next.
TEST(Run, OutcomesBeforeAnyDownload) {
  struct Case {
    const char* name;
    // Changes a fresh Rig before its run. A failed ASSERT in one of these lambdas leaves just the
    // lambda; the run after it still takes place.
    std::function<void(Rig&)> set;
    Outcome outcome;
    std::string detail;
    const char* phase;  // of the failure report, when failed
  };
  const Case cases[] = {
      {"channel off",
       [](Rig& r) {
         // The source is set to fail as well, so an up_to_date outcome shows that with the channel
         // off it was not asked.
         r.platform.channel_answer.reset();
         r.source.answer = std::unexpected(std::string("not to be asked"));
       },
       Outcome::up_to_date, "updates are turned off on this computer (channel: off)", nullptr},
      {"nothing published", [](Rig&) {}, Outcome::up_to_date, "no update manifest published on stable", nullptr},
      {"nothing published, though a serial was accepted",
       [](Rig& r) {
         Status s;
         // An accepted serial turns a missing manifest from "nothing published" into a failure, as
         // the row above without a serial shows.
         s.highest_serial.stable = 7;
         ASSERT_TRUE(s.write_atomic(r.dir / "support/status.json"));
       },
       Outcome::failed,
       "the update manifest on stable is not in the bucket (HTTP 403 or 404), though serial 7 was accepted before "
       "(1 failure in a row)",
       "look"},
      {"replayed manifest",
       [](Rig& r) {
         Status s;
         // Serial 8 is published after 9 was accepted, so the run must refuse it even though it
         // offers a newer version.
         s.highest_serial.stable = 9;
         ASSERT_TRUE(s.write_atomic(r.dir / "support/status.json"));
         r.publish(8, {2, 0, 0});
       },
       Outcome::failed, "serial 8 is below 9, already accepted (an old manifest replayed) (1 failure in a row)",
       "decide"},
      {"manifest error", [](Rig& r) { r.source.answer = std::unexpected(std::string("bad signature")); },
       Outcome::failed, "bad signature (1 failure in a row)", "manifest"},
      {"look error",
       [](Rig& r) {
         r.publish(5, {2, 0, 0});
         r.platform.look_error = "sw_vers: no";
       },
       Outcome::failed, "sw_vers: no (1 failure in a row)", "look"},
      {"up to date", [](Rig& r) { r.publish(5, {1, 0, 0}); }, Outcome::up_to_date,
       "serial 5, 1.0.0 offered; window 1.0.0; plug-in 1.0.0", nullptr},
      {"older without rollback", [](Rig& r) { r.publish(5, {0, 9, 0}); }, Outcome::up_to_date,
       "serial 5, 0.9.0 offered; window 1.0.0; plug-in 1.0.0", nullptr},
      {"plug-in deferred while Lightroom runs",
       [](Rig& r) {
         r.publish(5, {2, 0, 0});
         // The window already has the offered version, which leaves the plug-in as the one thing
         // to install, and the open Lightroom holds that back.
         r.platform.window = Version{2, 0, 0};
         r.platform.lightroom_open = {true};
       },
       Outcome::deferred,
       "serial 5, 2.0.0 offered; window 2.0.0; plug-in 2.0.0 deferred (upgrade): Lightroom Classic is running",
       nullptr},
      {"no window app",
       [](Rig& r) {
         r.publish(5, {2, 0, 0});
         // Neither part is installed, and the run does not put them there: an offer of 2.0.0 still
         // counts as up to date.
         r.platform.window.reset();
         r.platform.plugin.reset();
       },
       Outcome::up_to_date, "serial 5, 2.0.0 offered; window not installed; plug-in not installed", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    c.set(r);
    auto report = r.go();
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.detail, c.detail);
    EXPECT_EQ(r.source.downloads, 0);
    const auto s = r.status();
    EXPECT_EQ(s.last_result, c.outcome);
    // The detail is the same text in the log and the report. The line says "stable" in every row,
    // the one with the channel off included.
    EXPECT_EQ(r.last_log_line(), fmt::format("2025-12-06T05:46:40Z stable {}: {}", outcome_word(c.outcome), c.detail));
    auto reports = r.reports();
    // A phase marks the rows that fail. Those file exactly one report, the others none.
    if (c.phase) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].report.context.at("phase"), c.phase);
      // The status and the report keep the detail without the count.
      EXPECT_EQ(s.last_detail, c.detail.substr(0, c.detail.rfind(" (1 failure")));
      EXPECT_EQ(reports[0].report.message, *s.last_detail);
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

TEST(Run, FreeSpaceAtTheNeedDownloadsAndOneByteLessDoesNot) {
  for (const bool short_by_one : {false, true}) {
    SCOPED_TRACE(short_by_one);
    Rig r;
    r.publish(5, {2, 0, 0});
    // The need is three times the download plus 200 MiB. The scripted release has 20 bytes, so
    // that is 60 + 209715200 = 209715260, and 209715259 must be refused.
    const std::uint64_t need = 3 * r.source.bytes.size() + 209715200;
    r.platform.free = need - (short_by_one ? 1 : 0);
    auto report = r.go();
    if (short_by_one) {
      EXPECT_EQ(report.outcome, Outcome::low_disk);
      // Sizes are shown in whole megabytes, so free and needed both read 200 although they differ
      // by one byte, and the 20-byte download reads 0.
      EXPECT_EQ(report.detail, fmt::format("not downloaded: 200 MB free beside {}, 200 MB needed for the 0 MB download; "
                                           "tried again at the next run",
                                           (r.dir / "support/Updater/work").string()));
      EXPECT_EQ(r.source.downloads, 0);
      EXPECT_EQ(r.status().low_disk_since, T);
    } else {
      EXPECT_EQ(report.outcome, Outcome::installed);
      EXPECT_EQ(r.status().low_disk_since, std::nullopt);
    }
  }
  Rig r;
  r.publish(5, {2, 0, 0});
  // Not knowing the free space does not stop the download; the run goes on and says so at the end
  // of its detail.
  r.platform.free_error = "free space on /w: gone";
  auto report = r.go();
  EXPECT_EQ(report.outcome, Outcome::installed);
  EXPECT_TRUE(report.detail.ends_with("; downloaded without the free-space check (free space on /w: gone)"))
      << report.detail;
}

TEST(Run, LowDiskIsReportedOnlyAfterADay) {
  Rig r;
  r.publish(5, {2, 0, 0});
  // One byte free, which is too little for any download and shows as 0 in free_mb below.
  r.platform.free = 1;
  EXPECT_EQ(r.go({.now = T}).outcome, Outcome::low_disk);
  EXPECT_TRUE(r.reports().empty());
  // One second short of a day since the first low-disk run, so still no report; at 86400 seconds
  // it is filed.
  EXPECT_EQ(r.go({.now = T + 86399}).outcome, Outcome::low_disk);
  EXPECT_TRUE(r.reports().empty());
  EXPECT_EQ(r.go({.now = T + 86400}).outcome, Outcome::low_disk);
  auto reports = r.reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].report.message.starts_with("too little free space to download an update for a day: "));
  EXPECT_EQ(reports[0].report.context.at("free_mb"), 0);
  // Still the time of the first of the three runs. If later runs moved it forward, the day would
  // not run out.
  EXPECT_EQ(r.status().low_disk_since, T);
  r.platform.free = std::uint64_t{1} << 40;
  EXPECT_EQ(r.go({.now = T + 90000}).outcome, Outcome::installed);
  // A run that gets past the space check clears the mark, so a later shortage starts a new day.
  EXPECT_EQ(r.status().low_disk_since, std::nullopt);
}

TEST(Run, AWindowThatOpensBeforeTheInstallIsStagedAndThePlugInStillGoes) {
  Rig r;
  r.publish(5, {2, 0, 0});
  // The first question, when the run decides, finds the window closed. The next one, before the
  // install, finds it open, and that answer then repeats.
  r.platform.window_open = {false, true};
  auto report = r.go();
  EXPECT_EQ(report.outcome, Outcome::staged);
  EXPECT_EQ(report.detail,
            "serial 5, 2.0.0 offered; window 2.0.0 staged (upgrade): the window is open; plug-in 2.0.0 installed (upgrade)");
  // The install is narrowed to the plug-in, which does not need the window closed.
  EXPECT_EQ(r.platform.calls.back(), "install plugin");
  EXPECT_EQ(r.status().staged_version, (Version{2, 0, 0}));
  // The staged download stays for the hand-off, which then does not fetch it again.
  EXPECT_EQ(r.work_files(), (std::vector<std::string>{"Parvel-2.0.0.zip", "repair-checked", "updater.lock"}));
  r.platform.window_open = {false};
  // The plug-in went in with the first run, so this one has just the window left and takes it from
  // the staged file.
  auto apply = r.go({.now = T + 100});
  EXPECT_EQ(apply.outcome, Outcome::installed);
  // Still the one download of the first run.
  EXPECT_EQ(r.source.downloads, 1);
  EXPECT_EQ(r.status().staged_version, std::nullopt);
}

// Covers what can go wrong from the download on. A refusal by the installer leaves the update
// staged when the window was to be installed; the other rows are failures.
TEST(Run, InstallerRefusalsAndWrongVersions) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> set;
    Outcome outcome;
    std::string detail;
  };
  const Case cases[] = {
      {"refused, both", [](Rig& r) { r.platform.install_refuses = true; }, Outcome::staged,
       "window 2.0.0 staged (upgrade): the window opened as the installer started, which refused; nothing installed "
       "(the plug-in at the next run)"},
      {"refused, window only",
       [](Rig& r) {
         r.platform.install_refuses = true;
         // The plug-in is already at the offered version, so the detail has no remark about the
         // plug-in and the next run.
         r.platform.plugin = Version{2, 0, 0};
       },
       Outcome::staged,
       "window 2.0.0 staged (upgrade): the window opened as the installer started, which refused; nothing installed"},
      {"refused, plug-in only",
       [](Rig& r) {
         r.platform.install_refuses = true;
         // With the window up to date, the plug-in is the one thing to install. A refusal on
         // account of the window then makes no sense and counts as a failure.
         r.platform.window = Version{2, 0, 0};
       },
       Outcome::failed,
       "the installer refused because the window runs, though the window was not to be installed (1 failure in a row)"},
      {"window at the old version after the install", [](Rig& r) { r.platform.window_after_install = Version{1, 0, 0}; },
       Outcome::failed, "the installer finished, but the window is at 1.0.0 rather than 2.0.0 (1 failure in a row)"},
      {"install error", [](Rig& r) { r.platform.install_error = "cannot swap"; }, Outcome::failed,
       "cannot swap (1 failure in a row)"},
      {"verify error", [](Rig& r) { r.platform.verify_error = "Parvel-2.0.0.zip: bad"; }, Outcome::failed,
       "Parvel-2.0.0.zip: bad (1 failure in a row)"},
      {"download error", [](Rig& r) { r.source.download_error = "download: HTTP 500"; }, Outcome::failed,
       "download: HTTP 500 (1 failure in a row)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    // Published before the row's changes, so that a row starts from a Rig with an upgrade from
    // 1.0.0 to 2.0.0 on offer.
    r.publish(5, {2, 0, 0});
    c.set(r);
    auto report = r.go();
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.detail, c.detail);
    if (c.outcome == Outcome::staged) {
      EXPECT_EQ(r.status().staged_version, (Version{2, 0, 0}));
    }
  }
}

TEST(Run, FailuresInARowAreCounted) {
  Rig r;
  r.source.answer = std::unexpected(std::string("offline"));
  EXPECT_EQ(r.go({.now = T}).detail, "offline (1 failure in a row)");
  // The count comes back from the status file of the run before, as the Rig keeps nothing of it in
  // memory.
  EXPECT_EQ(r.go({.now = T + 1}).detail, "offline (2 failures in a row)");
  EXPECT_EQ(r.go({.now = T + 2}).detail, "offline (3 failures in a row)");
  const auto s = r.status();
  // Kept without the count, which would otherwise pile up in the text from run to run.
  EXPECT_EQ(s.last_detail, "offline");
  EXPECT_EQ(s.consecutive_failures, 3u);
  // The time of the first failure in the row, not of the last one at T + 2.
  EXPECT_EQ(s.failing_since, T);
  r.publish(5, {1, 0, 0});
  // One run that does not fail sets the count back to zero.
  EXPECT_EQ(r.go({.now = T + 3}).outcome, Outcome::up_to_date);
  EXPECT_EQ(r.status().consecutive_failures, 0u);
}

TEST(Run, DryRunInstallsNothingAndFilesNoReport) {
  Rig r;
  r.publish(5, {2, 0, 0});
  auto report = r.go({.now = T, .dry_run = true});
  // A dry run reports the outcome that a real one would have had; the detail says that nothing was
  // installed.
  EXPECT_EQ(report.outcome, Outcome::installed);
  EXPECT_EQ(report.detail, "dry run, nothing installed: serial 5, 2.0.0 offered; window 2.0.0 would be installed "
                           "(upgrade); plug-in 2.0.0 would be installed (upgrade)");
  // The artifact is still downloaded and verified, so a dry run can fail over it, as the second
  // run shows.
  EXPECT_EQ(r.platform.calls, (std::vector<std::string>{"window_broken", "verify Parvel-2.0.0.zip"}));
  r.platform.verify_error = "bad";
  EXPECT_EQ(r.go({.now = T + 100, .dry_run = true}).outcome, Outcome::failed);
  EXPECT_TRUE(r.reports().empty());
}

TEST(Run, EarlyStopsLeaveTheStatusAlone) {
  Rig r;
  r.publish(5, {1, 0, 0});
  // A full run first, which creates the work folder for the lock below and the status that the
  // later runs must not change.
  ASSERT_EQ(r.go({.now = T}).outcome, Outcome::up_to_date);
  const auto before = read_file(r.dir / "support/status.json");
  {
    // Held until the end of this block, so the runs after it can take the lock again.
    auto held = tandel_update::lock::RunLock::try_acquire(r.dir / "support/Updater/work/updater.lock");
    ASSERT_TRUE(held && *held);
    auto report = r.go({.now = T + 100});
    // No outcome means that the run stopped before it did anything worth recording in the status.
    EXPECT_EQ(report.outcome, std::nullopt);
    EXPECT_EQ(report.detail, "another run is checking; this one stops");
  }
  // The run at T + 100 was stopped by the lock and left last_check at T, hence 59 seconds. The
  // limit is 60: the run at T + 60 below goes ahead.
  auto recent = r.go({.now = T + 59, .skip_if_recent = true});
  EXPECT_EQ(recent.outcome, std::nullopt);
  EXPECT_EQ(recent.detail, "checked 59 s ago; not again");
  EXPECT_EQ(r.last_log_line(), "2025-12-06T05:47:39Z checked 59 s ago; not again");
  // Two steps up from the work folder lead to support/status.json, the file read into `before`.
  EXPECT_EQ(read_file(r.dir / "support/Updater/work/../../status.json"), before);
  EXPECT_EQ(r.go({.now = T + 60, .skip_if_recent = true}).outcome, Outcome::up_to_date);
  // A last check in the future never stops a run.
  EXPECT_EQ(r.go({.now = T + 30, .skip_if_recent = true}).outcome, Outcome::up_to_date);

  Rig blocked;
  // A plain file at this path keeps the run from creating the work folder below it.
  write_file(blocked.dir / "support/Updater", "a file where the folder should be");
  auto report = blocked.go();
  EXPECT_EQ(report.outcome, std::nullopt);
  EXPECT_TRUE(report.detail.starts_with("cannot use the work folder ")) << report.detail;
}

TEST(Run, TheBrokenWindowCheckRunsOnceADayOrOnRepair) {
  Rig r;
  r.publish(5, {1, 0, 0});
  const auto checked = r.dir / "support/Updater/work/repair-checked";
  // The first rows write the check file before any run has made its folder.
  fs::create_directories(checked.parent_path());
  struct Case {
    // The text is a time in seconds. A leading plus sign and a missing newline are accepted; text
    // that is no number counts as no earlier check.
    std::string file;  // empty: no file
    bool repair;
    bool asked;
  };
  const Case cases[] = {
      {"", false, true},
      {fmt::format("{}\n", T - 100), false, false},
      {fmt::format("+{}", T - 86399), false, false},
      {fmt::format("{}\n", T - 86400), false, true},
      {fmt::format("{}\n", T + 1), false, true},
      {"soon", false, true},
      {fmt::format("{}\n", T - 100), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove(checked);
    if (!c.file.empty()) write_file(checked, c.file);
    r.platform.calls.clear();
    ASSERT_EQ(r.go({.now = T, .repair = c.repair}).outcome, Outcome::up_to_date);
    // The offered version is the installed one, so nothing gets verified or installed here, and
    // any recorded call is the broken-window check.
    EXPECT_EQ(!r.platform.calls.empty(), c.asked);
    if (c.asked) {
      // A check that was made stores the time of this run, whatever the file held before.
      EXPECT_EQ(read_file(checked), fmt::format("{}\n", T));
    }
  }
  // Found broken: the same version goes in again, as a repair.
  r.platform.broken = true;
  auto report = r.go({.now = T, .repair = true});
  EXPECT_EQ(report.outcome, Outcome::repaired);
  EXPECT_EQ(report.detail, "serial 5, 1.0.0 offered; window 1.0.0 installed (repair); plug-in 1.0.0");
}

}  // namespace
}  // namespace parvel_updater::run
