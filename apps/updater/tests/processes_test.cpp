// Processes from /proc, the detached start of the window, and the SIGKILL
// that checks path and start time first.
#include <chrono>
#include <csignal>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/processes.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/test_apps.hpp"

namespace parvel_updater::macos {
namespace {

namespace fs = std::filesystem;
namespace apps = tandel_testing::test_apps;

// Waits for fake-window's record under `home`; its pid, or 0.
std::uint32_t wait_for_window(const fs::path& home) {
  // Up to 100 tries 50 ms apart, about 5 s. Text from an earlier window would be taken at once, so
  // an old record must be removed before another start.
  for (int i = 0; i < 100; ++i) {
    const auto text = tandel_testing::read_file(home / apps::fake_window_record);
    if (!text.empty()) return static_cast<std::uint32_t>(std::stoul(text.substr(text.find(' ') + 1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

// Signal 0 delivers nothing and just tests whether the pid exists. A process that has ended but
// was not yet reaped still counts as existing, so this can stay false for a moment after the kill.
bool gone(std::uint32_t pid) {
  for (int i = 0; i < 100; ++i) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(Processes, OpenStartsTheWindowDetachedAndProcessesFindIt) {
  tandel_testing::TempDir dir;
  // The window inherits HOME and writes its record there, so it must be set before the start.
  tandel_testing::EnvGuard home("HOME", dir.path().string());
  apps::AppRecipe recipe;
  recipe.version = "2.3.4";
  const fs::path app = apps::build_app(dir.path(), recipe);
  const fs::path exe = app / "Contents/MacOS/parvel-window";

  LinuxTools tools;
  const std::vector<std::string> args = {"-g", app.string()};
  auto opened = tools.run(tool::open, args, tool_limit_s);
  ASSERT_TRUE(opened.has_value()) << opened.error();
  ASSERT_TRUE(opened->success) << opened->std_err;
  const auto pid = wait_for_window(dir.path());
  ASSERT_NE(pid, 0u);
  EXPECT_EQ(tandel_testing::read_file(dir / apps::fake_window_record), "2.3.4 " + std::to_string(pid) + "\n");
  // Its own session: not a child of this process, not in its group.
  EXPECT_NE(::getsid(static_cast<pid_t>(pid)), ::getsid(0));
  EXPECT_NE(::getpgid(static_cast<pid_t>(pid)), ::getpgid(0));

  auto found = processes_at(exe);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, std::vector<std::uint32_t>{pid});
  // Through a link to the bundle, the same process.
  fs::create_directory_symlink(app, dir / "link.app");
  // The path is resolved before it is compared, so a bundle reached through a link is not mistaken
  // for one that is not running.
  EXPECT_EQ(processes_at(dir / "link.app/Contents/MacOS/parvel-window").value(), std::vector<std::uint32_t>{pid});
  EXPECT_EQ(process_path(pid), fs::canonical(exe));

  // A pid can be reused after a process ends; pid and start time together name one process.
  // Reading the time twice must give the same value, or kill_exact could refuse the right process.
  const auto start = process_start(pid);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(process_start(pid), start);

  // Another start time or another executable: nothing is killed.
  auto wrong_time = kill_exact(pid, exe, StartTime{start->seconds + 1, start->micros});
  // The pid and the path are right here and the time is one second off, so the start time alone
  // must stop the kill.
  ASSERT_FALSE(wrong_time.has_value());
  EXPECT_EQ(wrong_time.error(),
            fmt::format("process {} is not the one the hand-off began with (another start time)", pid));
  // Now the start time is right and the path is wrong, which tests the other check by itself.
  auto wrong_exe = kill_exact(pid, "/usr/bin/env", *start);
  ASSERT_FALSE(wrong_exe.has_value());
  EXPECT_NE(wrong_exe.error().find("not the installed window"), std::string::npos);
  // The window must have survived both refusals, or the real kill below would prove nothing.
  EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);

  ASSERT_TRUE(kill_exact(pid, exe, *start).has_value());
  EXPECT_TRUE(gone(pid));
  EXPECT_TRUE(processes_at(exe).value().empty());
}

TEST(Processes, FakeWindowQuitsOnTermOrHangsWhenTold) {
  tandel_testing::TempDir dir;
  tandel_testing::EnvGuard home("HOME", dir.path().string());
  const fs::path app = apps::build_app(dir.path(), {});
  LinuxTools tools;
  // No "-g" this time: the bundle's path alone is a valid call too.
  const std::vector<std::string> args = {app.string()};

  ASSERT_TRUE(tools.run(tool::open, args, tool_limit_s).value().success);
  auto pid = wait_for_window(dir.path());
  ASSERT_NE(pid, 0u);
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(gone(pid));

  // The first window's record has to go, or wait_for_window would return the old pid at once.
  fs::remove(dir / apps::fake_window_record);
  tandel_testing::write_file(dir / apps::fake_window_hang, "");
  ASSERT_TRUE(tools.run(tool::open, args, tool_limit_s).value().success);
  pid = wait_for_window(dir.path());
  ASSERT_NE(pid, 0u);
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  // Gives the signal time to act; checked right away, even a window that does quit could still be
  // there.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "a hung window outlives SIGTERM";
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  // SIGKILL cannot be ignored, so this also makes sure that no hung window is left behind by the
  // test.
  EXPECT_TRUE(gone(pid));
}

TEST(Processes, OpenOfAnAppWithoutItsWindowFails) {
  tandel_testing::TempDir dir;
  // The bundle exists but has no executable. The call still returns a value, with the failure and
  // the system's reason in its output.
  fs::create_directories(dir / "Parvel.app/Contents");
  LinuxTools tools;
  const std::vector<std::string> args = {(dir / "Parvel.app").string()};
  auto r = tools.run(tool::open, args, tool_limit_s);
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->success);
  EXPECT_NE(r->std_err.find("No such file or directory"), std::string::npos) << r->std_err;
}

TEST(Processes, PgrepRunsTheRealOneAndAnswersByExitStatus) {
  LinuxTools tools;
  // With -f the pattern is matched against whole command lines of this user's processes. Exit 1
  // for no match is a normal result here, not a run error.
  const std::vector<std::string> none = {"-U", std::to_string(::getuid()), "-f", "^/no/such/program-x7( |$)"};
  auto r = tools.run(tool::pgrep, none, tool_limit_s);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r->code, 1);
  // Looks for the running test program itself, so the pattern must stay part of the name that its
  // binary is started under.
  const std::vector<std::string> self = {"-U", std::to_string(::getuid()), "-f", "parvel_updater_core_tests"};
  auto me = tools.run(tool::pgrep, self, tool_limit_s);
  ASSERT_TRUE(me.has_value());
  EXPECT_EQ(me->code, 0);
}

}  // namespace
}  // namespace parvel_updater::macos
