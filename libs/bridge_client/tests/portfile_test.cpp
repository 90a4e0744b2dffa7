/*
 * Checks the way from the environment to usable ports: which build environment applies, which
 * folder and port file follow from it, and how that file is parsed, read and waited for. Parsing
 * works on text alone; reading adds the path and sorts failures into missing, unreadable and
 * invalid, and waiting builds on those kinds to decide whether to try again. The tests share
 * process-wide state, namely environment variables and the once-set record of the former folder,
 * so each sets what it depends on through guards. Process lookup is tested with a fake probe and
 * with a real child process.
 */
#include "bridge_client/portfile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "bridge_client/process_probe.hpp"
#include "fresh_cell.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_client::portfile {
namespace {

using namespace std::chrono_literals;
using tandel_testing::EnvGuard;
using tandel_testing::TempDir;
using tandel_testing::write_file;

// The valid file that the bad cases are cut from. They replace exact pieces of this text, so its
// spacing matters to them.
constexpr std::string_view GOOD =
    R"({"commandPort": 50001, "replyPort": 50002, "pluginVersion": "3.2.0", "protocolVersion": 1,
        "instanceId": "abc", "startedAt": "2026-01-02T03:04:05Z"})";

TEST(Env, ResolvesTheVariable) {
  struct Case {
    std::optional<std::string_view> value;
    std::optional<Env> env;
    std::string error;
  };
  // Blank counts as unset, and surrounding white space is dropped, but case matters. The error
  // quotes the trimmed value with quotes and backslashes escaped: a"b\c is shown as "a\"b\\c".
  const Case cases[] = {
      {std::nullopt, Env::Prod, ""},
      {"", Env::Prod, ""},
      {"   ", Env::Prod, ""},
      {" dev\t", Env::Dev, ""},
      {"prod", Env::Prod, ""},
      {"Dev", std::nullopt, R"(ZIV_TANDEL_ENV must be prod or dev, not "Dev")"},
      {R"( a"b\c )", std::nullopt, R"(ZIV_TANDEL_ENV must be prod or dev, not "a\"b\\c")"},
  };
  for (const auto& c : cases) {
    auto got = Env::resolve(Env::Prod, c.value);
    if (c.env) {
      ASSERT_TRUE(got.has_value()) << c.value.value_or("(unset)");
      EXPECT_EQ(*got, *c.env);
    } else {
      ASSERT_FALSE(got.has_value());
      EXPECT_EQ(got.error(), c.error);
    }
  }
  // An unset variable gives the build's own environment, the first argument, and not always Prod.
  EXPECT_EQ(Env::resolve(Env::Dev, std::nullopt).value(), Env::Dev);
  EnvGuard env("ZIV_TANDEL_ENV", "dev ");
  EXPECT_EQ(Env::from_env().value(), Env::Dev);
}

TEST(Env, Describes) {
  // The text names the variable only where the result differs from the build's own environment.
  EXPECT_EQ(Env(Env::Prod).describe(Env::Prod), "prod (this build's)");
  EXPECT_EQ(Env(Env::Dev).describe(Env::Prod), "dev (ZIV_TANDEL_ENV; this build is prod)");
}

TEST(Folders, FollowHomeAndTheOverride) {
  {
    EnvGuard home("HOME", "/home/ann");
    // The folder /home/ann need not exist: the path is put together from HOME without looking at
    // the disk.
    EXPECT_EQ(support_dir(Env::Prod).value(), "/home/ann/Library/Application Support/Parvel");
    EXPECT_EQ(support_dir(Env::Dev).value(), "/home/ann/Library/Application Support/Parvel Dev");
    // The override is used exactly as written: it is neither joined to HOME nor made absolute, and
    // a space in it is kept.
    EnvGuard port("ZIV_TANDEL_PORT_FILE", "relative/odd name.json");
    EXPECT_EQ(default_path().value(), "relative/odd name.json");
  }
  // An empty HOME is treated like an unset one; otherwise the path would begin at the root folder.
  for (std::optional<std::string> home : {std::optional<std::string>(), std::optional<std::string>("")}) {
    EnvGuard h("HOME", home);
    // With the override set, default_path() would not need HOME, and the check at the end of this
    // loop would fail.
    EnvGuard port("ZIV_TANDEL_PORT_FILE", std::nullopt);
    ASSERT_FALSE(support_dir(Env::Prod).has_value());
    EXPECT_EQ(support_dir(Env::Prod).error().display(),
              "no home folder (HOME is not set); set ZIV_TANDEL_PORT_FILE to the port file");
    EXPECT_FALSE(default_path().has_value());
  }
}

// The former folder is a process-wide record set once; the test starts and
// ends with it empty, as a process of its own would, whatever ran before.
TEST(Folders, FormerFolderWhileItExists) {
  const FreshCell fresh(LEGACY_IN_USE);
  TempDir tmp;
  EnvGuard home("HOME", tmp.path().string());
  EnvGuard port("ZIV_TANDEL_PORT_FILE", std::nullopt);
  const auto former = tmp / "former";
  std::filesystem::create_directory(former);
  ASSERT_TRUE(LEGACY_IN_USE.set(former));
  // The second set is refused and the first value stays, as the next check shows.
  EXPECT_FALSE(LEGACY_IN_USE.set(tmp / "other"));
  EXPECT_EQ(default_path().value(), former / "bridge.json");
  // The record still names the folder, but default_path() looks at each call whether it exists,
  // and falls back to the folder under HOME once it is gone.
  std::filesystem::remove(former);
  EXPECT_EQ(default_path().value(), tmp / "Library/Application Support/Parvel/bridge.json");
}

// A missing path and an empty folder have no contents. Hidden names count, even for an empty file,
// and so does anything at the path that is not a folder.
TEST(Folders, HasContents) {
  TempDir tmp;
  std::filesystem::create_directory(tmp / "empty");
  std::filesystem::create_directory(tmp / "hidden");
  write_file(tmp / "hidden" / ".x", "");
  write_file(tmp / "file", "x");
  std::filesystem::create_symlink(tmp / "empty", tmp / "link");
  EXPECT_FALSE(has_contents(tmp / "nothing"));
  EXPECT_FALSE(has_contents(tmp / "empty"));
  EXPECT_TRUE(has_contents(tmp / "hidden"));
  EXPECT_TRUE(has_contents(tmp / "file"));
  EXPECT_TRUE(has_contents(tmp / "link"));  // a link to an empty folder is not followed
}

class FakeProbe final : public ProcessProbe {
 public:
  explicit FakeProbe(bool answer) : answer_(answer) {}
  bool running(std::string_view name) const override {
    asked = std::string(name);
    return answer_;
  }
  // Keeps the last name asked for. It is mutable because running() is const in the interface.
  mutable std::string asked;

 private:
  bool answer_;
};

TEST(Lightroom, AsksTheProbeForLightroomsName) {
  FakeProbe yes(true), no(false);
  EXPECT_TRUE(lightroom_running(yes));
  EXPECT_EQ(yes.asked, "Adobe Lightroom Classic");
  EXPECT_FALSE(lightroom_running(no));
}

TEST(Lightroom, SystemProbeFindsAProcessByItsFullName) {
  EXPECT_FALSE(system_probe().running("Adobe Lightroom Classic (not running)"));
  // The child becomes a sleep whose argv[0] is set to Lightroom's path, as the second argument of
  // execlp is the name the program sees. It ends by itself after 30 seconds, and _exit stops it
  // from running the remaining tests if exec fails.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execlp("sleep", "/Applications/Adobe Lightroom Classic", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool seen = false;
  // fork returns before the child has reached exec, so its new name may not show yet. The loop
  // looks up to 100 times, 10 ms apart, about a second in all.
  for (int i = 0; i < 100 && !seen; ++i) {
    seen = lightroom_running();
    if (!seen) std::this_thread::sleep_for(10ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // Checked after the child has been killed and waited for, so no process is left behind whatever
  // the result.
  EXPECT_TRUE(seen);
  EXPECT_FALSE(system_probe().running("Adobe Lightroom"));  // a prefix is not the name
}

TEST(PortFileParse, ReadsAndRefuses) {
  auto good = parse(GOOD);
  ASSERT_TRUE(good.has_value()) << good.error();
  EXPECT_EQ(good->command_port, 50001);
  EXPECT_EQ(good->reply_port, 50002);
  EXPECT_EQ(good->plugin_version, "3.2.0");
  EXPECT_EQ(good->protocol_version, 1u);
  EXPECT_EQ(good->instance_id, "abc");
  EXPECT_EQ(good->started_at, "2026-01-02T03:04:05Z");

  // Returns a copy of GOOD with the first match replaced. A piece that does not occur in GOOD
  // makes replace throw, so a mistyped case cannot pass unnoticed.
  const auto with = [](std::string_view from, std::string_view to) {
    std::string s(GOOD);
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    // Compared as a prefix, since a parser may add the position after the reason.
    std::string reason;  // empty: reads
  };
  // Port 0 fits the integer type and needs a check of its own, whereas 70000 is above 65535 and -1
  // below zero, so both fail as u16. An unknown key is ignored, but a known one given twice is
  // refused.
  const Case cases[] = {
      {" \n\t\r\n ", "the file is empty"},
      {"", "the file is empty"},
      {with("50001", "0"), "port 0 is not a listening port"},
      {with("50002", "0"), "port 0 is not a listening port"},
      {with("50001", "70000"), "invalid value: integer `70000`, expected u16"},
      {with("50001", "-1"), "invalid value: integer `-1`, expected u16"},
      {with(R"(, "startedAt": "2026-01-02T03:04:05Z")", ""), "missing field `startedAt`"},
      {with(R"("instanceId")", R"("plugin": "x", "instanceId")"), ""},
      {with(R"("instanceId": "abc")", R"("instanceId": "abc", "instanceId": "abd")"), "duplicate field `instanceId`"},
  };
  for (const auto& c : cases) {
    auto got = parse(c.text);
    if (c.reason.empty()) {
      EXPECT_TRUE(got.has_value()) << c.text;
    } else {
      ASSERT_FALSE(got.has_value()) << c.text;
      EXPECT_TRUE(got.error().starts_with(c.reason)) << got.error();
    }
  }
  // The fault lies after the line break, so the message must count lines and not treat the text as
  // one.
  auto syntax = parse("{\"commandPort\": 1,\n  oops}");
  ASSERT_FALSE(syntax.has_value());
  EXPECT_NE(syntax.error().find("line 2"), std::string::npos) << syntax.error();
}

TEST(PortFileRead, NamesWhatWentWrong) {
  TempDir tmp;
  auto missing = read(tmp / "bridge.json");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, PortFileError::Kind::Missing);
  EXPECT_EQ(missing.error().display(),
            "no port file at " + (tmp / "bridge.json").string() +
                ": is Lightroom Classic running with the Parvel plug-in enabled?");

  // A folder exists at the path but cannot be read as a file, so it must not be reported as
  // missing, which would send the user looking for Lightroom.
  std::filesystem::create_directory(tmp / "folder.json");
  auto folder = read(tmp / "folder.json");
  ASSERT_FALSE(folder.has_value());
  EXPECT_EQ(folder.error().kind, PortFileError::Kind::Unreadable);
  EXPECT_TRUE(folder.error().display().starts_with("cannot read the port file " + (tmp / "folder.json").string() + ": "));

  // The byte \xe9 with a quote after it is not valid UTF-8. That counts as unreadable, not as an
  // invalid port file.
  write_file(tmp / "latin1.json", "{\"a\": \"\xe9\"}");
  EXPECT_EQ(read(tmp / "latin1.json").error().kind, PortFileError::Kind::Unreadable);

  write_file(tmp / "zero.json", std::string(GOOD).replace(std::string(GOOD).find("50002"), 5, "0"));
  EXPECT_EQ(read(tmp / "zero.json").error().display(),
            "the port file " + (tmp / "zero.json").string() + " is invalid: port 0 is not a listening port");

  write_file(tmp / "good.json", GOOD);
  EXPECT_EQ(read(tmp / "good.json").value().reply_port, 50002);
}

TEST(PortFileWait, ReadsOnceWhenTheDeadlineHasPassed) {
  TempDir tmp;
  write_file(tmp / "good.json", GOOD);
  // The deadline passed a second ago, yet the file is found: the first read comes before the
  // deadline is looked at.
  EXPECT_TRUE(wait_for(tmp / "good.json", std::chrono::steady_clock::now() - 1s).has_value());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(wait_for(tmp / "none.json", start).error().kind, PortFileError::Kind::Missing);
  std::filesystem::create_directory(tmp / "dir.json");
  // Ten seconds are left, but an unreadable path is returned at once; waiting is for files that
  // are missing or not yet valid.
  EXPECT_EQ(wait_for(tmp / "dir.json", start + 10s).error().kind, PortFileError::Kind::Unreadable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(PortFileWait, PicksUpAFileWrittenLate) {
  TempDir tmp;
  const auto path = tmp / "bridge.json";
  write_file(path, R"({"commandPort": 50001)");  // half-written: invalid, read again
  std::chrono::steady_clock::time_point written;
  std::thread writer([&] {
    std::this_thread::sleep_for(300ms);
    write_file(tmp / "next.json", GOOD);
    // Written under another name and then renamed over the path, so the waiting reader meets
    // either the old text or the whole new one, never a part of it.
    std::filesystem::rename(tmp / "next.json", path);
    written = std::chrono::steady_clock::now();
  });
  auto got = wait_for(path, std::chrono::steady_clock::now() + 5s);
  // Taken before join so that the time spent waiting for the thread is not counted.
  const auto read_at = std::chrono::steady_clock::now();
  writer.join();
  ASSERT_TRUE(got.has_value()) << got.error().display();
  EXPECT_EQ(got->command_port, 50001);
  // `written` is read after join, which makes the thread's write visible here. The difference may
  // be slightly negative if the reader finishes before the thread notes the time, and that passes
  // as well.
  EXPECT_LT(read_at - written, 200ms);
}

}  // namespace
}  // namespace bridge_client::portfile
