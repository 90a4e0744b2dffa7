// parvel-window run as a program with HOME in a temporary folder: arguments
// to exit status and output, the self-check, and a second start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "parvel_ui/instance.hpp"
#include "parvel_ui/selfcheck.hpp"
#include "parvel_ui/updates.hpp"
#include "parvel_window/window.hpp"
#include "tandel_testing/temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tandel_testing::TempDir;

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp_fd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// The program with these arguments; HOME is `home`, every ZIV_TANDEL_ variable
// is cleared, then `vars` are set.
Ran run_window_program(const fs::path& home, std::vector<std::string> args,
                       const std::map<std::string, std::string>& vars = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with("HOME=") || entry.starts_with("ZIV_TANDEL_")) continue;
    // Without a display the window cannot open, and the run ends there.
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("SDL_VIDEODRIVER="))
      continue;
    env.emplace_back(entry);
  }
  env.push_back("HOME=" + home.string());
  env.push_back("SDL_VIDEODRIVER=x11");
  for (const auto& [name, value] : vars) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  args.insert(args.begin(), PARVEL_WINDOW_PROGRAM);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  Ran ran;
  // Both pipes drained at once, so a long usage text cannot stall the child.
  std::thread err_reader([&] { ran.err = slurp_fd(err[0]); });
  ran.out = slurp_fd(out[0]);
  err_reader.join();
  EXPECT_EQ(spawned, 0);
  int wstatus = 0;
  if (spawned == 0 && ::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) ran.status = WEXITSTATUS(wstatus);
  return ran;
}

std::string usage_after(std::string_view message) {
  return fmt::format("parvel-window: {}\n\n{}\n", message, parvel_window::usage_text);
}

// The runner's refusal without a display: the start-up got as far as the window.
const std::string no_display_line = "parvel-window: SDL: x11 not available\n";

fs::path support_of(const fs::path& home) { return home / "Library" / "Application Support" / "Parvel"; }

// The start-up line of a run on the built-in server, no token.
std::string startup_line(std::string_view web = "https://parvel.app") {
  return fmt::format("parvel-window: prod (this build's); server https://api.parvel.app (from the default; no token); "
                     "sign-in at {}\n",
                     web);
}

}  // namespace

TEST(WindowCommandLine, ArgumentsToStatusAndOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> vars;
    int status;
    std::string out;
    std::string err;
  };
  const std::string usage = std::string(parvel_window::usage_text) + "\n";
  const std::vector<Case> cases = {
      {"help wins over junk", {"--bogus", "--help", "--effort"}, {}, 0, usage, ""},
      {"short help", {"x", "-h"}, {}, 0, usage, ""},
      {"print-env before everything", {"--help", "--self-check", "--print-env"}, {{"ZIV_TANDEL_ENV", "nope"}}, 0, "prod\n", ""},
      {"server last", {"--server"}, {}, 2, "", usage_after("--server needs a value")},
      {"data-dir last", {"--model", "m", "--data-dir"}, {}, 2, "", usage_after("--data-dir needs a value")},
      {"model twice: the second is left over", {"--model", "a", "--model", "b"}, {}, 2, "",
       usage_after("unexpected argument \"--model\"")},
      {"effort in capitals", {"--effort", "MAX"}, {}, 2, "",
       usage_after("unknown effort \"MAX\" (low, medium, high, xhigh, max)")},
      {"the bare suffix is no request file", {"-request.json"}, {}, 2, "",
       usage_after("unexpected argument \"-request.json\"")},
      {"a leftover is quoted with escapes", {"a\"b\tc"}, {}, 2, "", usage_after("unexpected argument \"a\\\"b\\tc\"")},
      {"bad environment: no usage text", {"--bogus"}, {{"ZIV_TANDEL_ENV", "staging"}}, 2, "",
       "parvel-window: ZIV_TANDEL_ENV must be prod or dev, not \"staging\"\n"},
      {"a request file argument is ignored", {"/tmp/x/Open-Request.JSON", "--effort", "max", "C:\\in\\START-REQUEST.JSON"},
       {}, 1, "", startup_line() + no_display_line},
      {"a password in a refused server address is not shown", {}, {{"ZIV_TANDEL_SERVER", "https://ann:s3cret@x.example.com"}},
       2, "", "parvel-window: server URL \"https://x.example.com\": user information is not allowed\n"},
      {"a password in the web address is not shown", {}, {{"ZIV_TANDEL_WEB", "https://ann:s3cret@web.example.com/in"}}, 1,
       "", startup_line("https://web.example.com/in") + no_display_line},
  };
  for (const auto& c : cases) {
    TempDir home;
    const Ran ran = run_window_program(home.path(), c.args, c.vars);
    EXPECT_EQ(ran.status, c.status) << c.what;
    EXPECT_EQ(ran.out, c.out) << c.what;
    EXPECT_EQ(ran.err, c.err) << c.what;
  }
}

TEST(WindowCommandLine, ServerValueMayLookLikeAnOption) {
  TempDir home;
  // "--model" is taken as the address, which the client then refuses: a
  // configuration error, not a usage error.
  const Ran ran = run_window_program(home.path(), {"--server", "--model"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_TRUE(ran.err.starts_with("parvel-window: ")) << ran.err;
  EXPECT_EQ(ran.err.find("usage:"), std::string::npos) << ran.err;
  EXPECT_EQ(ran.err.find("needs a value"), std::string::npos) << ran.err;
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
}

TEST(WindowCommandLine, DamagedServerJsonEndsTheStart) {
  TempDir home;
  fs::create_directories(support_of(home.path()));
  tandel_testing::write_file(support_of(home.path()) / "server.json", "{\"server\": ");
  const Ran ran = run_window_program(home.path(), {});
  EXPECT_EQ(ran.status, 2);
  EXPECT_TRUE(ran.err.starts_with("parvel-window: ")) << ran.err;
  EXPECT_EQ(ran.err.find("usage:"), std::string::npos) << ran.err;
  EXPECT_EQ(ran.err.find("SDL"), std::string::npos) << ran.err;
}

TEST(WindowSelfCheck, PassesAndNamesTheSettingsFolderAndSqlite) {
  TempDir home;
  // Neither the port file's variable nor the options move the reported folder.
  const Ran ran = run_window_program(home.path(),
                                     {"--self-check", "--port-file", (home / "x/bridge.json").string(), "--data-dir", "d"},
                                     {{"ZIV_TANDEL_PORT_FILE", (home / "elsewhere/bridge.json").string()}});
  EXPECT_EQ(ran.status, 0) << ran.err;
  const std::string head = fmt::format("parvel-window 1.11.3 (prod, settings in {}, SQLite 3.", support_of(home.path()).string());
  EXPECT_TRUE(ran.out.starts_with(head)) << ran.out;
  EXPECT_TRUE(ran.out.ends_with("): self-check passed\n")) << ran.out;
  EXPECT_EQ(std::count(ran.out.begin(), ran.out.end(), '\n'), 1);
  EXPECT_EQ(ran.err, "");
  EXPECT_FALSE(fs::exists(support_of(home.path()))) << "the self-check writes nothing";

  const Ran dev = run_window_program(home.path(), {"--self-check"}, {{"ZIV_TANDEL_ENV", "dev"}});
  EXPECT_EQ(dev.status, 0) << dev.err;
  EXPECT_TRUE(dev.out.starts_with(fmt::format("parvel-window 1.11.3 (dev, settings in {}, SQLite ",
                                              (home / "Library/Application Support/Parvel Dev").string())))
      << dev.out;
}

TEST(WindowSelfCheck, FailuresAreStatusOne) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> vars;
    std::string server_json;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"bad environment", {{"ZIV_TANDEL_ENV", "staging"}}, "",
       "parvel-window 1.11.3: self-check failed: ZIV_TANDEL_ENV must be prod or dev, not \"staging\"\n"},
      {"damaged server.json", {}, "[1,", "parvel-window 1.11.3: self-check failed: "},
  };
  for (const auto& c : cases) {
    TempDir home;
    if (!c.server_json.empty()) {
      fs::create_directories(support_of(home.path()));
      tandel_testing::write_file(support_of(home.path()) / "server.json", c.server_json);
    }
    const Ran ran = run_window_program(home.path(), {"--self-check", "--help"}, c.vars);
    EXPECT_EQ(ran.status, 1) << c.what;
    EXPECT_EQ(ran.out, "") << c.what;
    EXPECT_TRUE(ran.err.starts_with(c.err)) << c.what << ": " << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << c.what << ": " << ran.err;
  }
}

TEST(WindowSelfCheck, BuiltInIconDecodesAndAWrongOneDoesNot) {
  EXPECT_TRUE(parvel_ui::selfcheck::icon_decodes(parvel_ui::selfcheck::icon_png()));
  EXPECT_FALSE(parvel_ui::selfcheck::icon_decodes(parvel_ui::selfcheck::icon_png(), 128, 128));
  auto broken = std::vector<std::uint8_t>(parvel_ui::selfcheck::icon_png().begin(), parvel_ui::selfcheck::icon_png().end());
  broken.resize(broken.size() / 2);
  EXPECT_FALSE(parvel_ui::selfcheck::icon_decodes(broken));
}

TEST(WindowSecondStart, ALockHeldElsewhereEndsTheStartQuietly) {
  TempDir home;
  const fs::path support = support_of(home.path());
  // This test process stands for the window already running.
  auto held = parvel_ui::instance::acquire(support);
  ASSERT_TRUE(held && std::holds_alternative<parvel_ui::instance::Lock>(*held));

  ASSERT_TRUE(parvel_ui::instance::put_request(support, 42).has_value());
  ASSERT_TRUE(parvel_ui::instance::put_start_request(support).has_value());
  const std::string open_before = tandel_testing::read_file(support / "open-request.json");
  const Ran both = run_window_program(home.path(), {});
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.err, "parvel-window: Parvel is already open\n");
  EXPECT_EQ(tandel_testing::read_file(support / "open-request.json"), open_before) << "left for the running window";
  EXPECT_TRUE(fs::exists(support / "start-request.json"));

  fs::remove(support / "open-request.json");
  const Ran start_only = run_window_program(home.path(), {"x-request.json"});
  EXPECT_EQ(start_only.status, 0);
  EXPECT_EQ(start_only.err, "parvel-window: Parvel is already open; a start with Lightroom, left as it is\n");
  EXPECT_TRUE(fs::exists(support / "start-request.json"));
  EXPECT_FALSE(fs::exists(support / "start.json"));

  // Another support folder is another window.
  const Ran other = run_window_program(home.path(), {"--port-file", (home / "other/bridge.json").string()});
  EXPECT_EQ(other.status, 1) << other.err;
  EXPECT_TRUE(other.err.ends_with(no_display_line)) << other.err;
}

TEST(WindowSecondStart, TwoStartsAtOnceTakeOneLock) {
  TempDir home;
  const fs::path support = support_of(home.path());
  // Started together: each either took the lock and went on to the window, or
  // found it held and ended with 0; none fails on the lock file itself.
  constexpr int starts = 4;
  std::vector<Ran> ran(starts);
  std::vector<std::thread> threads;
  for (int i = 0; i < starts; ++i) threads.emplace_back([&, i] { ran[i] = run_window_program(home.path(), {}); });
  for (auto& t : threads) t.join();
  int opened = 0;
  for (const auto& r : ran) {
    if (r.status == 0) {
      EXPECT_EQ(r.err, "parvel-window: Parvel is already open\n");
    } else {
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(r.err, startup_line() + no_display_line);
      ++opened;
    }
  }
  EXPECT_GE(opened, 1);
  EXPECT_TRUE(fs::exists(support / "window.lock"));
  EXPECT_TRUE(fs::exists(support / "window.pid"));
}

TEST(WindowStartRequests, WaitingRequestsAreTakenAtStart) {
  struct Case {
    const char* what;
    std::optional<double> open_age;   // seconds; none: no open request
    std::optional<double> start_age;  // seconds; none: no start request
    bool start_json_before;
    std::string start_json_after;  // empty: absent
  };
  const std::vector<Case> cases = {
      {"first start by Lightroom writes the setting", std::nullopt, 5, false, "{\"withLightroom\":true}\n"},
      {"a later start by Lightroom keeps it", std::nullopt, 5, true, "{\"withLightroom\":false}\n"},
      // Well inside the two minutes: the program takes seconds to start under load.
      {"with a fresh open request nothing is written", 100, 5, false, ""},
      {"a stale start request is dropped", std::nullopt, 120, false, ""},
      {"a stale open request leaves the start request alone", 120, 5, false, "{\"withLightroom\":true}\n"},
  };
  for (const auto& c : cases) {
    TempDir home;
    const fs::path support = support_of(home.path());
    fs::create_directories(support);
    const double now = parvel_ui::instance::now_seconds();
    if (c.open_age) tandel_testing::write_file(support / "open-request.json", fmt::format("{{\"photoId\":7,\"requestedAt\":{}}}\n", now - *c.open_age));
    if (c.start_age) tandel_testing::write_file(support / "start-request.json", fmt::format("{{\"requestedAt\":{}}}\n", now - *c.start_age));
    if (c.start_json_before) tandel_testing::write_file(support / "start.json", "{\"withLightroom\":false}\n");
    const Ran ran = run_window_program(home.path(), {});
    EXPECT_EQ(ran.status, 1) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.err, startup_line() + no_display_line) << c.what;
    EXPECT_FALSE(fs::exists(support / "open-request.json")) << c.what;
    EXPECT_FALSE(fs::exists(support / "start-request.json")) << c.what;
    EXPECT_EQ(tandel_testing::read_file(support / "start.json"), c.start_json_after) << c.what;
  }
}

TEST(WindowStartRequests, AnExplicitPortFileLeavesTheFormerFolderAlone) {
  TempDir home;
  const fs::path former = home / "Library/Application Support/ZiV Tandel";
  fs::create_directories(former);
  tandel_testing::write_file(former / "server.json", "{}\n");

  const Ran given = run_window_program(home.path(), {"--port-file", (home / "p/bridge.json").string()});
  EXPECT_EQ(given.status, 1) << given.err;
  EXPECT_TRUE(fs::exists(former / "server.json"));
  EXPECT_FALSE(fs::exists(support_of(home.path())));

  const Ran plain = run_window_program(home.path(), {});
  EXPECT_EQ(plain.status, 1) << plain.err;
  EXPECT_FALSE(fs::exists(former));
  EXPECT_TRUE(fs::exists(support_of(home.path()) / "server.json"));
  // The move is told in a line of its own before the start-up line.
  EXPECT_TRUE(plain.err.ends_with(startup_line() + no_display_line)) << plain.err;
  EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 3) << plain.err;
}

TEST(WindowStartRequests, TheRelaunchRecordIsTakenAtStart) {
  struct Case {
    const char* what;
    std::int64_t age;  // seconds since the record was written
  };
  const std::vector<Case> cases = {{"a fresh record", 5}, {"a record too old to follow", 601}};
  for (const auto& c : cases) {
    TempDir home;
    const fs::path support = support_of(home.path());
    fs::create_directories(support);
    const auto now = static_cast<std::uint64_t>(parvel_ui::instance::now_seconds());
    ASSERT_TRUE(parvel_ui::updates::save_relaunch(support, {true, true, false}, now - c.age).has_value());
    const Ran ran = run_window_program(home.path(), {});
    EXPECT_EQ(ran.status, 1) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.err, startup_line() + no_display_line) << c.what;
    // Taken once: a later start is not a relaunch.
    const auto left = parvel_ui::updates::UpdateFile::load(support);
    EXPECT_FALSE(left.relaunch_at) << c.what;
    EXPECT_FALSE(left.relaunch_background) << c.what;
  }
}
