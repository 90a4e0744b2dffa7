// The machine queries: versions of what is installed, Lightroom by pgrep,
// starting the window, and ending only the window that hangs in its exit.
#include <chrono>
#include <csignal>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "parvel_updater/home.hpp"
#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/machine.hpp"
#include "parvel_updater/names.hpp"
#include "parvel_updater/scripted_tools.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/test_apps.hpp"

namespace parvel_updater::macos {
namespace {

namespace fs = std::filesystem;
namespace apps = tandel_testing::test_apps;
using tandel_update::version::Version;

TEST(Machine, InstalledVersionsAreNoneMissingAndZeroUnreadable) {
  tandel_testing::TempDir dir;
  LinuxTools tools;
  // Nothing installed gives no version at all, which stays distinct from the zero version that a
  // damaged install gives further down.
  EXPECT_EQ(bundle_version(tools, dir / "Parvel.app"), std::nullopt);
  EXPECT_EQ(plugin_folder_version(dir / "Parvel.lrplugin"), std::nullopt);

  apps::AppRecipe recipe;
  recipe.version = "3.1.4";
  recipe.binary_plist = true;
  const fs::path app = apps::build_app(dir.path(), recipe);
  EXPECT_EQ(bundle_version(tools, app), Version::parse("3.1.4"));
  EXPECT_EQ(plugin_folder_version(app / "Contents/Resources/Parvel.lrplugin"), Version::parse("3.1.4"));

  // The app is still there but its plist cannot be read, so the answer is Version{} and not
  // nullopt. The same holds below for an Info.lua that is valid but names no version.
  tandel_testing::write_file(app / "Contents/Info.plist", "bplist00 damaged");
  EXPECT_EQ(bundle_version(tools, app), Version{});
  tandel_testing::write_file(app / "Contents/Resources/Parvel.lrplugin/Info.lua", "return {}\n");
  EXPECT_EQ(plugin_folder_version(app / "Contents/Resources/Parvel.lrplugin"), Version{});
}

TEST(Machine, LightroomRunningJudgesPgrepsExit) {
  struct Case {
    ScriptedTools::Reply reply;
    std::expected<bool, std::string> answer;
  };
  // pgrep exits with 0 for a match, 1 for none and 2 for a bad pattern. So exit 1 is the plain
  // answer "no", and other failures must come back as errors instead of passing for "not running".
  Output found = Output::ok("123\n");
  Output none = Output::failed("", 1);
  Output bad = Output::failed("pgrep: bad regex", 2);
  // A program ended by a signal has no exit code, which an empty code stands for.
  Output signalled;
  signalled.code = std::nullopt;
  // The arguments as the error text prints them, in quotes and with the backslash doubled. The
  // pattern wants a command line that begins with an absolute path, and "( |$)" ends the program's
  // name at a space or at the end, so a longer name does not match.
  const std::string args =
      fmt::format("[\"-U\", \"{}\", \"-f\", \"^/.*/Adobe Lightroom Classic\\\\.app/Contents/MacOS/Adobe Lightroom "
                  "Classic( |$)\"]",
                  ::getuid());
  // The code is printed as Some(2) or None. In the last row the tool gave no result at all, and
  // its own message is passed on without the arguments.
  const std::vector<Case> cases = {
      {{found}, true},
      {{none}, false},
      {{bad}, std::unexpected(fmt::format("pgrep {} exited Some(2)", args))},
      {{signalled}, std::unexpected(fmt::format("pgrep {} exited None", args))},
      {{Output{}, "/usr/bin/pgrep: still running after 120 s; stopped"},
       std::unexpected(std::string("/usr/bin/pgrep: still running after 120 s; stopped"))},
  };
  for (const auto& c : cases) {
    // A fresh set of tools for each row, so the count of one call below belongs to this row alone.
    ScriptedTools tools;
    tools.on(tool::pgrep, c.reply);
    EXPECT_EQ(lightroom_running(tools), c.answer);
    ASSERT_EQ(tools.calls().size(), 1u);
    EXPECT_EQ(tools.calls()[0].limit_s, 120u);
  }
}

TEST(Machine, OsVersionParsesWhateverTheExit) {
  ScriptedTools tools;
  // The blank in front and the newline behind must be stripped before the version is parsed.
  tools.on(tool::sw_vers, Output::ok(" 14.2.1\n"));
  EXPECT_EQ(os_version(tools).value().to_string(), "14.2.1");
  ScriptedTools bad;
  // Empty output is no version; the error names the tool so that a log line can be understood on
  // its own.
  bad.on(tool::sw_vers, Output::failed("", 1));
  auto r = os_version(bad);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().starts_with("sw_vers: ")) << r.error();
}

TEST(Machine, StartWindowNamesTheCallAndItsFailure) {
  tandel_testing::TempDir dir;
  ScriptedTools tools;
  // No reply for open is scripted yet: the missing app is noticed by start_window itself.
  EXPECT_EQ(start_window(tools, dir / "Parvel.app", true).error(), "no " + (dir / "Parvel.app").string());
  fs::create_directories(dir / "Parvel.app");
  tools.on(tool::open, Output::ok());
  const auto app = (dir / "Parvel.app").string();
  // With false the call gets "-g", which opens the app without bringing it to the front, and the
  // returned text says so.
  EXPECT_EQ(start_window(tools, dir / "Parvel.app", false).value(), app + " (open -g)");
  EXPECT_EQ(tools.calls_of(tool::open).at(0).args, (std::vector<std::string>{"-g", app}));
  ScriptedTools failing;
  // The two lines of error output are joined with " | " and the last newline is dropped, so the
  // message fits on one line.
  failing.on(tool::open, Output::failed("LSOpenURLsWithRole() failed\nerror -10810\n"));
  EXPECT_EQ(start_window(failing, dir / "Parvel.app", true).error(),
            "open " + app + ": LSOpenURLsWithRole() failed | error -10810");
}

TEST(Machine, OnlyTheHungWindowOfTheHandoffIsEnded) {
  tandel_testing::TempDir dir;
  // The fake window keeps its record and its hang file under HOME, so this has to be set before
  // the window starts and must last for the whole test.
  tandel_testing::EnvGuard home("HOME", dir.path().string());
  const fs::path app = apps::build_app(dir.path(), {});
  const fs::path exe = app / "Contents/MacOS/parvel-window";
  tandel_testing::write_file(dir / apps::fake_window_hang, "");
  LinuxTools tools;
  ASSERT_TRUE(start_window(tools, app, true).has_value());
  std::uint32_t pid = 0;
  // Starting does not wait for the window, so its record is polled for up to 100 times 50 ms,
  // about 5 s. The record is the version, a space and the pid: "2.3.4 4711" gives 4711.
  for (int i = 0; i < 100 && pid == 0; ++i) {
    const auto text = tandel_testing::read_file(dir / apps::fake_window_record);
    if (!text.empty()) pid = static_cast<std::uint32_t>(std::stoul(text.substr(text.find(' ') + 1)));
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(pid, 0u);
  EXPECT_TRUE(window_running(exe).value());

  // Without a recorded hand-off even the right pid is refused.
  std::optional<Handoff> handoff;
  EXPECT_EQ(end_hung_window(handoff, pid, exe).error(),
            fmt::format("process {} was not seen when the hand-off began: not ended", pid));
  ::kill(static_cast<pid_t>(pid), SIGTERM);  // it hangs in its exit
  // The window ignores the signal, so the wait runs out after 600 ms and returns false. On the way
  // it fills in handoff, which end_hung_window needs as proof that this process was there when the
  // wait began.
  EXPECT_FALSE(wait_for_exit(pid, std::chrono::milliseconds(600), handoff));
  ASSERT_TRUE(handoff.has_value());
  EXPECT_EQ(handoff->pid, pid);
  // The hand-off holds for one pid; its neighbour is refused although the executable is the right
  // one.
  EXPECT_EQ(end_hung_window(handoff, pid + 1, exe).error(),
            fmt::format("process {} was not seen when the hand-off began: not ended", pid + 1));
  EXPECT_EQ(end_hung_window(handoff, pid, exe).value(),
            fmt::format("ended process {} ({}), hung in its exit", pid, exe.string()));
  // The kill is not instant, so the end is awaited before the last check looks for remaining
  // windows.
  EXPECT_TRUE(wait_for_exit(pid, std::chrono::seconds(5), handoff));
  EXPECT_FALSE(window_running(exe).value());
}

TEST(Machine, HomeFromEnvTakesOnlyAnAbsoluteHome) {
  {
    tandel_testing::EnvGuard home("HOME", "/somewhere/else");
    EXPECT_EQ(Home::from_env().value().home, "/somewhere/else");
  }
  // An empty or relative HOME is not used. What comes instead depends on the password entry of the
  // user running the test, so either an absolute folder or the exact error is accepted.
  for (const char* bad : {"", "relative/home"}) {
    tandel_testing::EnvGuard home("HOME", std::string(bad));
    auto h = Home::from_env();
    if (h) EXPECT_TRUE(h->home.is_absolute());  // the password database's entry
    else EXPECT_EQ(h.error(), "no home folder: HOME is not set and the user has none");
  }
  // Built directly from a path, so the expected places follow from "/h" whatever HOME says.
  const Home h{"/h"};
  EXPECT_EQ(h.paths().status, "/h/Library/Application Support/Parvel/status.json");
  EXPECT_EQ(h.paths().work, "/h/Library/Application Support/Parvel/Updater/work");
  EXPECT_EQ(h.paths().log, "/h/Library/Logs/Parvel/updater.log");
  EXPECT_EQ(h.launch_agent(), "/h/Library/LaunchAgents/com.olvank.lrctandel.updater.plist");
}

}  // namespace
}  // namespace parvel_updater::macos

namespace parvel_updater::macos {
namespace {

TEST(Names, SiblingAndNewDirGiveFreshHiddenNames) {
  tandel_testing::TempDir dir;
  const auto s = sibling(dir / "Parvel.app", "new");
  ASSERT_TRUE(s.has_value());
  const std::string name = s->filename().string();
  EXPECT_TRUE(name.starts_with(".Parvel.app.new-")) << name;
  // The name is a dot, the old name, the tag and 16 hex digits. The prefix is 16 characters long
  // as well, which is the 16 where the search in the next check starts.
  EXPECT_EQ(name.size(), std::string(".Parvel.app.new-").size() + 16);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 16), std::string::npos) << name;
  EXPECT_EQ(s->parent_path(), dir.path());
  // A bare name has no parent folder and a path ending in a slash has no file name, so a sibling
  // cannot be formed from either.
  EXPECT_EQ(sibling("Parvel.app", "old").error(), "Parvel.app has no folder");
  EXPECT_EQ(sibling("/a/b/", "old").error(), "/a/b/ has no name");

  // Neither "deep" nor "work" exists yet; new_dir creates them along with the folder it returns.
  const auto made = new_dir(dir / "deep/work", "extract-");
  ASSERT_TRUE(made.has_value()) << made.error();
  EXPECT_TRUE(fs::is_directory(*made));
  EXPECT_TRUE(made->filename().string().starts_with("extract-"));
  // A plain file stands where a folder is needed, so creation must fail, and the error begins with
  // the folder that was asked for.
  tandel_testing::write_file(dir / "file", "x");
  const auto blocked = new_dir(dir / "file/sub", "extract-");
  ASSERT_FALSE(blocked.has_value());
  EXPECT_TRUE(blocked.error().starts_with((dir / "file/sub").string() + ": ")) << blocked.error();
}

// What the stand-ins are not built for is a failure, never a quiet success.
TEST(LinuxToolsDispatch, RefusesUnknownToolsAndArguments) {
  LinuxTools tools;
  const std::vector<std::string> odd = {"--display", "x"};
  // For a known tool with odd arguments the run itself has a value and the output reports failure.
  // An unknown program, tried further down, gives an error and no output.
  for (auto program : {tool::codesign, tool::spctl, tool::plutil, tool::sw_vers}) {
    SCOPED_TRACE(program);
    auto r = tools.run(program, odd, tool_limit_s);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->success);
  }
  // Without a handler for copying folders ditto fails, even with arguments that the handler below
  // accepts.
  const std::vector<std::string> copy = {"/a", "/b"};
  auto ditto = tools.run(tool::ditto, copy, ditto_limit_s);
  ASSERT_TRUE(ditto.has_value());
  EXPECT_FALSE(ditto->success);
  auto launchctl = tools.run(tool::launchctl, odd, tool_limit_s);
  ASSERT_TRUE(launchctl.has_value());
  EXPECT_FALSE(launchctl->success);
  EXPECT_FALSE(tools.run("/usr/bin/xattr", odd, tool_limit_s).has_value());

  bool called = false;
  LinuxTools::Handlers handlers;
  // The handler writes to called by reference, so called must outlive with_copy. Checking the
  // arguments inside shows that they arrive as given.
  handlers.folder_copy = [&](std::span<const std::string> args, std::uint64_t) {
    called = args.size() == 2 && args[0] == "/a";
    return std::expected<Output, std::string>(Output::ok());
  };
  LinuxTools with_copy(handlers);
  EXPECT_TRUE(with_copy.run(tool::ditto, copy, ditto_limit_s).value().success);
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace parvel_updater::macos
