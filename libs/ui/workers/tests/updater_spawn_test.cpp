// The installed updater beside the window and starting it detached: exact
// arguments, a session of its own, null standard streams, and still running
// after the window that started it has ended.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/updater/platform.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/status.hpp"

namespace {

namespace pf = parvel_ui::updater::platform;
using tandel_testing::TempDir;

// An app tree: App/Contents/MacOS/parvel-window and, when asked, Helpers/parvel-updater.
struct AppTree {
  // Declared first because the paths below are built from it during initialisation.
  TempDir dir;
  std::filesystem::path exe = dir / "App" / "Contents" / "MacOS" / "parvel-window";
  std::filesystem::path helpers = dir / "App" / "Contents" / "Helpers";
  std::filesystem::path support = dir / "support";
  // Creates the window's folder only. Helpers stays missing until a test adds it, which is itself
  // one of the tested cases.
  AppTree() { std::filesystem::create_directories(exe.parent_path()); }
  // Copying keeps the program's permissions, so the copy can be executed under the name the window
  // looks for.
  void updater_as_copy_of(const std::filesystem::path& program) const {
    std::filesystem::create_directories(helpers);
    std::filesystem::copy_file(program, helpers / "parvel-updater");
  }
};

// The path is built by text alone and keeps its .. part, so the expected value must contain it
// too: path comparison does not normalise. Installed::at() then looks at the disk and turns down a
// missing file, a folder and a link that leads nowhere.
TEST(UpdaterInstalled, FoundOnlyAsARegularFileBesideTheWindow) {
  EXPECT_EQ(pf::updater_beside("/"), std::nullopt);
  EXPECT_EQ(pf::updater_beside("/Apps/P.app/Contents/MacOS/parvel-window"),
            std::filesystem::path("/Apps/P.app/Contents/MacOS/../Helpers/parvel-updater"));

  AppTree none;
  EXPECT_FALSE(pf::Installed::at(none.exe, none.support).has_value());

  AppTree folder;
  std::filesystem::create_directories(folder.helpers / "parvel-updater");
  EXPECT_FALSE(pf::Installed::at(folder.exe, folder.support).has_value());

  AppTree broken;
  std::filesystem::create_directories(broken.helpers);
  std::filesystem::create_symlink(broken.dir / "nowhere", broken.helpers / "parvel-updater");
  EXPECT_FALSE(pf::Installed::at(broken.exe, broken.support).has_value());

  AppTree found;
  std::filesystem::create_directories(found.helpers);
  tandel_testing::write_file(found.helpers / "parvel-updater", "#!/bin/sh\n");
  auto installed = pf::Installed::at(found.exe, found.support);
  ASSERT_TRUE(installed.has_value());
  EXPECT_EQ(installed->status_path(), found.support / "status.json");
  // The store is returned as its interface; the cast shows that the real host keeps the channel in
  // a file, whose path can then be checked.
  auto* file_store = dynamic_cast<parvel_ui::updater::switches::FileChannel*>(&installed->channel_store());
  ASSERT_NE(file_store, nullptr);
  EXPECT_EQ(file_store->path(), found.support / "Updater" / "channel");
  EXPECT_EQ(installed->check_launch().args, (std::vector<std::string>{"--check"}));
  EXPECT_EQ(installed->hand_off_launch(421, false).args, (std::vector<std::string>{"--apply", "--relaunch", "421"}));
  EXPECT_EQ(installed->hand_off_launch(421, true).args,
            (std::vector<std::string>{"--apply", "--relaunch", "421", "--activate"}));
  // A missing status file reads as the empty status.
  EXPECT_EQ(installed->read_status(), tandel_update::status::Status{});
}

// The peer's record lines, once there are n of them (real time: 20 s at most).
std::vector<tandel_base::json::Value> peer_runs(const std::filesystem::path& log, std::size_t n) {
  std::vector<tandel_base::json::Value> runs;
  // 2000 rounds of 10 ms make the 20 s. The whole log is read anew each round, hence the clear().
  // A last line that is only half written does not parse and is picked up in a later round.
  for (int i = 0; i < 2000; ++i) {
    runs.clear();
    std::istringstream lines(tandel_testing::read_file(log));
    for (std::string line; std::getline(lines, line);)
      if (auto v = tandel_base::json::parse(line)) runs.push_back(std::move(*v));
    if (runs.size() >= n) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // After the time limit this may hold fewer than n runs, so callers must check the size before
  // indexing.
  return runs;
}

std::vector<std::string> argv_of(const tandel_base::json::Value& run) {
  return run.at("argv").get<std::vector<std::string>>();
}

// The updater inherits the environment when it is started, so the guards must be in place before
// that. The tree comes first because HOME and the log path lie inside it.
struct PeerRun {
  AppTree tree;
  std::filesystem::path log = tree.dir / "runs.jsonl";
  tandel_testing::EnvGuard home{"HOME", (tree.dir / "home").string()};
  tandel_testing::EnvGuard log_env{"ZIV_TANDEL_UPDATER_PEER_LOG", log.string()};
  // Cleared so that values from the shell running the tests cannot make the peer stage or fail; a
  // test that wants either sets its own guard on top.
  tandel_testing::EnvGuard stage{"ZIV_TANDEL_UPDATER_PEER_STAGE", std::nullopt};
  tandel_testing::EnvGuard fail{"ZIV_TANDEL_UPDATER_PEER_FAIL", std::nullopt};
  // Lies under the replaced HOME, not under tree.support. An Installed made with tree.support
  // therefore does not read what the peer writes.
  std::filesystem::path status_path() const {
    return tree.dir / "home" / "Library" / "Application Support" / "Parvel" / "status.json";
  }
};

TEST(UpdaterSpawn, CheckRunsInItsOwnSessionWithNullStreams) {
  PeerRun run;
  run.tree.updater_as_copy_of(TANDEL_UPDATER_PEER);
  tandel_testing::EnvGuard stage("ZIV_TANDEL_UPDATER_PEER_STAGE", "1.12.0");
  auto installed = pf::Installed::at(run.tree.exe, run.tree.support);
  ASSERT_TRUE(installed.has_value());
  ASSERT_TRUE(installed->trigger().has_value());

  auto runs = peer_runs(run.log, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(argv_of(runs[0]), (std::vector<std::string>{"--check"}));
  // A process whose session id equals its own pid leads that session. The next check makes sure
  // that it is not the test's session.
  EXPECT_EQ(runs[0].at("sid"), runs[0].at("pid"));
  EXPECT_NE(runs[0].at("sid").get<std::int64_t>(), static_cast<std::int64_t>(::getsid(0)));
  EXPECT_EQ(runs[0].at("stdio").get<std::vector<std::string>>(),
            (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));

  // What the peer wrote is what the window reads.
  tandel_update::status::Status status;
  // The log line can appear before the status file is complete, so the file is polled as well, for
  // up to 5 s.
  for (int i = 0; i < 500 && !status.staged_version; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    status = tandel_update::status::Status::read(run.status_path());
  }
  EXPECT_EQ(status.staged_version, tandel_update::version::Version::parse("1.12.0"));
  EXPECT_EQ(status.last_result, tandel_update::status::Outcome::staged);
}

TEST(UpdaterSpawn, HandOffOutlivesTheWindowThatStartedIt) {
  PeerRun run;
  run.tree.updater_as_copy_of(TANDEL_UPDATER_PEER);
  auto installed = pf::Installed::at(run.tree.exe, run.tree.support);
  ASSERT_TRUE(installed.has_value());

  // A window process that starts the updater and quits at once.
  const pid_t window = ::fork();
  ASSERT_GE(window, 0);
  // The child passes its own pid and leaves by _exit, which skips the exit handlers and buffers it
  // copied from the test process. Code 3 tells the parent that the hand-off did not start.
  if (window == 0) {
    auto started = installed->hand_off(static_cast<std::uint32_t>(::getpid()), false);
    ::_exit(started ? 0 : 3);
  }
  int wstatus = 0;
  // Reaps the child. Until then its pid would still exist as a zombie, even though the process has
  // ended.
  ASSERT_EQ(::waitpid(window, &wstatus, 0), window);
  ASSERT_TRUE(WIFEXITED(wstatus));
  ASSERT_EQ(WEXITSTATUS(wstatus), 0);

  auto runs = peer_runs(run.log, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(argv_of(runs[0]), (std::vector<std::string>{"--apply", "--relaunch", std::to_string(window)}));
  EXPECT_EQ(runs[0].at("waited_for").get<std::int64_t>(), window);
  EXPECT_EQ(runs[0].at("parent_gone"), true);  // it ran on after the window ended
  EXPECT_EQ(runs[0].at("sid"), runs[0].at("pid"));
  EXPECT_EQ(runs[0].at("stdio").get<std::vector<std::string>>(),
            (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
}

// Whole seconds since the epoch, rounded down, the unit in which hand-off records and check times
// are compared.
std::uint64_t spawn_test_unix_now() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

// The window's whole round with the stand-in updater: a check stages a
// version, the hand-off fails, and the failure is counted against it.
TEST(UpdaterSpawn, FailedInstallIsCountedAndBlocksTheVersion) {
  PeerRun run;
  run.tree.updater_as_copy_of(TANDEL_UPDATER_PEER);
  // Here Installed gets the folder the peer writes to, so that AutoUpdate::read() sees the peer's
  // real status.
  const auto support = run.status_path().parent_path();
  auto installed = pf::Installed::at(run.tree.exe, support);
  ASSERT_TRUE(installed.has_value());
  namespace up = parvel_ui::updater;
  const auto t0 = std::chrono::steady_clock::now();
  // The window's own update.json goes to a separate folder, window-support, apart from the
  // updater's status.json.
  auto au = up::AutoUpdate::make(std::make_unique<pf::Installed>(std::move(*installed)), up::Version{1, 11, 3},
                                 run.tree.dir / "window-support", t0, spawn_test_unix_now());
  EXPECT_FALSE(au.pending(spawn_test_unix_now()).has_value());

  {
    // Scoped to the start of the check: the child takes its copy of the environment then, and the
    // later hand-off should run without it.
    tandel_testing::EnvGuard stage("ZIV_TANDEL_UPDATER_PEER_STAGE", "1.12.0");
    au.start_check(t0, "the window started");
  }
  for (int i = 0; i < 1000 && !au.staged(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Calling read() directly skips the 5 s schedule that frame() would keep, so the loop notices
    // the staged version within about 10 ms, and gives up after about 10 s.
    au.read(std::chrono::steady_clock::now(), spawn_test_unix_now());
  }
  const auto pending = au.pending(spawn_test_unix_now());
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->first, (up::Version{1, 12, 0}));
  EXPECT_EQ(pending->second, up::PendingKind::Upgrade);

  // A stand-in window that ends shortly after handing off.
  const pid_t window = ::fork();
  ASSERT_GE(window, 0);
  // The updater is told to wait for this process, so it must outlive the hand-off call for a
  // moment. The test process cannot play the part, because it has to live on to see the result.
  if (window == 0) {
    ::usleep(200'000);
    ::_exit(0);
  }
  // Taken before the hand-off, so the updater's failure cannot carry an earlier second than the
  // attempt. An earlier one would not be counted.
  const std::uint64_t at = spawn_test_unix_now();
  {
    tandel_testing::EnvGuard fail("ZIV_TANDEL_UPDATER_PEER_FAIL", "1");
    ASSERT_TRUE(au.hand_off(pending->first, pending->second, up::Moment::Start, static_cast<std::uint32_t>(window),
                            true, at)
                    .has_value());
  }
  int wstatus = 0;
  ::waitpid(window, &wstatus, 0);
  // The log now holds two runs: the check first, then the hand-off at index 1.
  auto runs = peer_runs(run.log, 2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(argv_of(runs[1]),
            (std::vector<std::string>{"--apply", "--relaunch", std::to_string(window), "--activate"}));

  // The peer logs its run separately from the status, so the test keeps reading until the failure
  // is counted. The loop can also end by running out of time, which is why handoff() is asserted
  // before use.
  for (int i = 0; i < 1000 && !(au.handoff() && au.handoff()->counted); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    au.read(std::chrono::steady_clock::now(), spawn_test_unix_now());
  }
  ASSERT_TRUE(au.handoff().has_value());
  EXPECT_EQ(au.handoff()->failures, 1u);
  EXPECT_TRUE(au.handoff()->counted);
  // One failure blocks the version for an hour from the attempt, far longer than this test takes.
  EXPECT_TRUE(au.blocked(up::Version{1, 12, 0}, spawn_test_unix_now()));
  EXPECT_FALSE(au.pending(spawn_test_unix_now()).has_value());
  const auto file = parvel_ui::updates::UpdateFile::load(run.tree.dir / "window-support");
  EXPECT_EQ(file.handoff_version, "1.12.0");
  EXPECT_EQ(file.handoff_failures, 1u);
  EXPECT_EQ(file.handoff_at, at);
}

// A start that fails must reach the caller as an error and not vanish in a detached child. The
// first path does not exist; the second exists but holds nothing the system can execute.
TEST(UpdaterSpawn, StartFailureIsReturned) {
  TempDir dir;
  auto missing = pf::spawn_detached(pf::Launch{dir / "no-such-updater", {"--check"}});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, tandel_base::IoKind::not_found);
  tandel_testing::write_file(dir / "plain", "not a program");
  EXPECT_FALSE(pf::spawn_detached(pf::Launch{dir / "plain", {}}).has_value());
}

TEST(UpdaterIdle, SecondsFromTheDisplay) {
  if (!parvel_ui::gui::Harness::display_server_available()) GTEST_SKIP() << "no Xvfb here";
  auto display = parvel_ui::gui::TestDisplay::start();
  ASSERT_TRUE(display.has_value()) << display.error().message;
  auto idle = pf::idle_secs_on((*display)->name());
  ASSERT_TRUE(idle.has_value());
  // A wide limit: a new display has had no time to be idle, but a slow machine must not fail the
  // test.
  EXPECT_LT(*idle, 600u);  // the display has just started
  // Nothing serves a display of that number, and the answer is no value instead of 0, which would
  // mean that the user is active.
  EXPECT_EQ(pf::idle_secs_on(":4999"), std::nullopt);
}

TEST(UpdaterIdle, NoneWithoutADisplay) {
  // The connection is made at the first question of the process; this test
  // is the binary's only caller.
  tandel_testing::EnvGuard no_display("DISPLAY", std::nullopt);
  EXPECT_EQ(pf::system_idle_secs(), std::nullopt);
  // Asked twice because the connection is set up once per process: the second answer comes from
  // the remembered failure and must be empty too.
  EXPECT_EQ(pf::system_idle_secs(), std::nullopt);
}

}  // namespace
