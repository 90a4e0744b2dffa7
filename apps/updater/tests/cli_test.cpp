// The command line, and the timing rules of the dispatch over a fake clock:
// the scheduled wait and its kick, one --check a minute, --apply's retries.
#include "parvel_updater/cli.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "run_rig.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/lock.hpp"
#include "tandel_update/status.hpp"

namespace parvel_updater::cli {
namespace {

using parvel_updater::testing::ScriptedPlatform;
using parvel_updater::testing::ScriptedSource;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;
using tandel_update::status::Outcome;
using tandel_update::status::Status;

// Checks argument parsing against a table, then drives dispatch_kicked through Rig with a scripted
// platform, a scripted source and a clock whose sleep just moves a number, so waits of minutes
// cost no real time. A dispatch test plants a status.json where its case needs one, calls go, and
// reads back the report, the seconds slept, the stored status and the log. T is where the fake
// clock starts, so planted times are written as offsets from it. The kick test uses the same clock
// but compares it with a real file's modification time.
constexpr std::uint64_t T = 1765000000;

TEST(ParseArgs, Table) {
  auto run = [](bool now, bool repair, bool dry) {
    Command c;
    c.kind = Command::Run;
    c.now = now;
    c.repair = repair;
    c.dry_run = dry;
    return c;
  };
  auto kind = [](Command::Kind k) {
    Command c;
    c.kind = k;
    return c;
  };
  auto apply = [](std::uint32_t pid, bool activate, std::vector<std::string> other) {
    Command c;
    c.kind = Command::Apply;
    c.relaunch = pid;
    c.activate = activate;
    c.other_flags = std::move(other);
    return c;
  };
  Command sign = kind(Command::TestSign);
  sign.path = "/x";
  struct Case {
    std::vector<std::string> args;
    // Empty when the whole argument list must be refused; there is no partly parsed result.
    std::optional<Command> parsed;
  };
  // The process number must fit 32 bits and not be zero: 4294967295 parses, 4294967296 and 0 do
  // not, and one leading plus is allowed but not two. After it, --activate is consumed, however
  // often it comes, other words that begin with two dashes are kept in other_flags, and a bare
  // word or a single dash refuses the line. --work-copy is accepted before or after run and leaves
  // no trace in the Command, but alone it is no command.
  const Case cases[] = {
      {{"run"}, run(false, false, false)},
      {{"run", "--now", "--now", "--repair"}, run(true, true, false)},
      {{"run", "--dry-run", "--now"}, run(true, false, true)},
      {{"run", "--work-copy", "--now"}, run(true, false, false)},
      {{"--work-copy", "run"}, run(false, false, false)},
      {{"run", "--later"}, std::nullopt},
      {{"run", "now"}, std::nullopt},
      {{}, std::nullopt},
      {{"--work-copy"}, std::nullopt},
      {{"kick"}, kind(Command::Kick)},
      {{"status"}, kind(Command::ShowStatus)},
      {{"--check"}, kind(Command::Check)},
      {{"--version"}, kind(Command::PrintVersion)},
      {{"version"}, kind(Command::PrintVersion)},
      {{"status", "x"}, std::nullopt},
      {{"agent", "install"}, kind(Command::AgentInstall)},
      {{"agent", "remove"}, std::nullopt},
      {{"task", "install"}, kind(Command::TaskInstall)},
      {{"task", "remove"}, kind(Command::TaskRemove)},
      {{"test-sign", "/x"}, sign},
      {{"--apply", "--relaunch", "42"}, apply(42, false, {})},
      {{"--apply", "--relaunch", "+42", "--activate", "--later", "--activate"}, apply(42, true, {"--later"})},
      {{"--apply", "--relaunch", "4294967295"}, apply(4294967295u, false, {})},
      {{"--apply", "--relaunch", "4294967296"}, std::nullopt},
      {{"--apply", "--relaunch", "0"}, std::nullopt},
      {{"--apply", "--relaunch", "-1"}, std::nullopt},
      {{"--apply", "--relaunch", "12x"}, std::nullopt},
      {{"--apply", "--relaunch", ""}, std::nullopt},
      {{"--apply", "--relaunch", "++1"}, std::nullopt},
      {{"--apply", "--relaunch", "42", "activate"}, std::nullopt},
      {{"--apply", "--relaunch", "42", "-"}, std::nullopt},
      {{"--apply", "--relaunch", "42", "--"}, apply(42, false, {"--"})},
      {{"--apply", "42", "--relaunch"}, std::nullopt},
      {{"--relaunch", "--apply", "42"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible: the list that ends in an empty string shows as
    // [--apply][--relaunch][].
    for (const auto& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(parse_args(c.args), c.parsed) << shown;
  }
}

class FakeClock : public Clock {
 public:
  std::uint64_t t = T;
  std::uint64_t slept = 0;
  std::function<void()> on_sleep;
  std::uint64_t now() override { return t; }
  // Moving t along with slept matters: code that reads now() after a wait must see the later time,
  // as the test of the run's time stamp expects.
  void sleep(std::chrono::seconds d) override {
    t += static_cast<std::uint64_t>(d.count());
    slept += static_cast<std::uint64_t>(d.count());
    // The hook runs after the time has moved, so it sees the clock as it stands at the end of that
    // sleep.
    if (on_sleep) on_sleep();
  }
};

struct Rig {
  TempDir dir;
  ScriptedPlatform platform;
  ScriptedSource source;
  FakeClock clock;
  // Members are built in the order they are declared, so dir has to stay above log, whose path is
  // made from it.
  log::Log log{dir / "updater.log", false};
  Rig() {
    platform.where = {dir / "status.json", dir / "work", dir / "updater.log"};
    source.answer = std::optional<tandel_update::manifest::Manifest>();  // nothing published
  }
  // The caller picks random, which makes the scheduled wait predictable, and kicked, which by
  // default never reports a kick. The source is handed over as ready, with no error beside it.
  std::expected<std::optional<run::RunReport>, std::string> go(const Command& c, std::uint64_t random,
                                                                std::function<bool()> kicked = [] { return false; }) {
    return dispatch_kicked(platform, c, Prepared{&source, std::nullopt}, log, clock, random, kicked);
  }
  std::string log_text() const { return read_file(dir / "updater.log"); }
};

Command cmd(Command::Kind k, bool now = false) {
  Command c;
  c.kind = k;
  c.now = now;
  return c;
}

TEST(Dispatch, TheScheduledRunWaitsUnlessKicked) {
  {
    Rig r;
    auto report = r.go(cmd(Command::Run), 301 * 7);  // a multiple of 301: no wait
    ASSERT_TRUE(report && *report);
    EXPECT_EQ(r.clock.slept, 0u);
    EXPECT_EQ((**report).outcome, Outcome::up_to_date);
  }
  {
    Rig r;
    // The wait is the random number modulo 301, so 300 is the longest one possible and 301 * 7
    // above gives none.
    ASSERT_TRUE(r.go(cmd(Command::Run), 300));
    EXPECT_EQ(r.clock.slept, 300u);
    // The run's time stamp is taken after the wait.
    EXPECT_EQ(Status::read(r.dir / "status.json").last_check, T + 300);
  }
  {
    Rig r;
    int asked = 0;
    // The fourth question is the first to be answered with yes. Three one-second sleeps lie
    // between four questions, hence the 3 seconds slept out of a possible 300.
    auto report = r.go(cmd(Command::Run), 300, [&] { return ++asked >= 4; });
    ASSERT_TRUE(report && *report);
    EXPECT_EQ(r.clock.slept, 3u);
    EXPECT_NE(r.log_text().find("kicked: checking now"), std::string::npos);
  }
  {
    // Not kicked, a check 30 s ago: the scheduled run stops at the one-a-minute rule.
    Rig r;
    Status s;
    s.last_check = T - 30;
    ASSERT_TRUE(s.write_atomic(r.dir / "status.json"));
    // A random number of 0 removes the scheduled wait, so the run starts exactly 30 s after the
    // planted check and the message can be compared word for word.
    auto report = r.go(cmd(Command::Run), 0);
    EXPECT_EQ((**report).detail, "checked 30 s ago; not again");
  }
}

TEST(Dispatch, CheckWaitsOutTheMinuteThenRuns) {
  struct Case {
    std::optional<std::uint64_t> last;
    std::uint64_t wait;
  };
  // The wait fills up the minute: 30 s after the last check, 30 s remain. At exactly 60 s nothing
  // remains, so the limit itself already allows a check. A last check in the future, T + 5, must
  // not be waited for, or a clock that was set back would hold up the check.
  const Case cases[] = {{T - 30, 30}, {T - 60, 0}, {T - 61, 0}, {std::nullopt, 0}, {T + 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last.value_or(0));
    Rig r;
    Status s;
    // With nullopt the file still exists but holds no last check, which is a different case from a
    // missing status.json.
    s.last_check = c.last;
    ASSERT_TRUE(s.write_atomic(r.dir / "status.json"));
    auto report = r.go(cmd(Command::Check), 0);
    ASSERT_TRUE(report && *report);
    EXPECT_EQ(r.clock.slept, c.wait);
    // After its wait the check runs; it never stops as "checked N s ago".
    EXPECT_EQ((**report).outcome, Outcome::up_to_date) << (**report).detail;
    if (c.wait > 0) {
      EXPECT_NE(r.log_text().find(fmt::format("--check: waiting {} s (one check a minute)", c.wait)),
                std::string::npos);
    }
  }
}

TEST(Dispatch, ApplyRetriesWhileLockedThenRelaunches) {
  Rig r;
  Command c = cmd(Command::Apply);
  c.relaunch = 99;
  c.other_flags = {"--later", "--sooner"};
  fs::create_directories(r.dir / "work");
  // held lives until the end of the test, so every retry finds the lock taken and no run can get
  // through.
  auto held = tandel_update::lock::RunLock::try_acquire(r.dir / "work/updater.lock");
  ASSERT_TRUE(held && *held);
  auto report = r.go(c, 0);
  ASSERT_TRUE(report && *report);
  // No run got past the lock, so there is no outcome to report, yet the log below must still show
  // that the window was started: giving up on the install does not leave the user without it.
  EXPECT_EQ((**report).outcome, std::nullopt);
  // 61 tries have 60 gaps between them, and 60 times 2 s is 120 s.
  EXPECT_EQ(r.clock.slept, 120u);  // 61 runs, 2 s apart
  const auto log = r.log_text();
  EXPECT_NE(log.find("--apply: ignored what this updater does not know: --later --sooner"), std::string::npos);
  EXPECT_NE(log.find("--apply: the window (process 99) has quit"), std::string::npos);
  EXPECT_NE(log.find("--apply: started "), std::string::npos);
}

TEST(Dispatch, AFailedApplyForgetsTheStagedUpdate) {
  Rig r;
  Status s;
  s.staged_version = tandel_update::version::Version{2, 0, 0};
  s.highest_serial.stable = 3;  // so nothing published is a failure
  ASSERT_TRUE(s.write_atomic(r.dir / "status.json"));
  Command c = cmd(Command::Apply);
  c.relaunch = 99;
  auto report = r.go(c, 0);
  ASSERT_TRUE(report && *report);
  EXPECT_EQ((**report).outcome, Outcome::failed);
  // Read back from the file and not from the report, because the staged version has to be gone
  // from what is stored.
  const auto after = Status::read(r.dir / "status.json");
  EXPECT_EQ(after.staged_version, std::nullopt);
  EXPECT_EQ(after.last_result, Outcome::failed);
}

TEST(Dispatch, RefusalsAndAMissingSource) {
  Rig r;
  Command dry = cmd(Command::Run, true);
  dry.dry_run = true;
  EXPECT_EQ(r.go(dry, 0).error(), "a dry run is not dispatched");
  EXPECT_EQ(r.go(cmd(Command::Kick), 0).error(), "not a run, --check or --apply");
  // A source that could not be prepared gives its reason twice: as the returned error and as a
  // line in the log.
  EXPECT_EQ(dispatch_kicked(r.platform, cmd(Command::Run, true), Prepared{nullptr, "no source"}, r.log, r.clock, 0,
                            [] { return false; })
                .error(),
            "no source");
  EXPECT_NE(r.log_text().find("cannot run: no source"), std::string::npos);
  // Neither a source nor an error is not a failure: the call succeeds with an empty report.
  EXPECT_EQ(dispatch_kicked(r.platform, cmd(Command::Run, true), Prepared{}, r.log, r.clock, 0, [] { return false; })
                .value(),
            std::nullopt);
}

TEST(KickCheck, FreshKicksCountOnceAndOldOnesStay) {
  TempDir dir;
  FakeClock clock;
  const auto file = dir / "kick";
  // The age counts back from T, the fake clock's time, and not from the real time; a negative age
  // dates the file in the future.
  auto dated = [&](std::int64_t age) {
    write_file(file, "k\n");
    utimbuf times{static_cast<time_t>(T - age), static_cast<time_t>(T - age)};
    ::utime(file.c_str(), &times);
  };
  {
    KickCheck check(file, clock);
    EXPECT_FALSE(check());  // no file
    dated(601);
    EXPECT_FALSE(check());
    EXPECT_TRUE(fs::exists(file));
    dated(-5);  // from the future
    EXPECT_FALSE(check());
    // 600 s still counts and 601 s did not, so the limit is inclusive. A kick that counts removes
    // its file; a stale or future one is left in place.
    dated(600);
    EXPECT_TRUE(check());
    EXPECT_FALSE(fs::exists(file));
    // The file is gone by now, so this answer comes from what the same KickCheck remembers of its
    // earlier find.
    EXPECT_TRUE(check());  // the flag stays set
  }
}

}  // namespace
}  // namespace parvel_updater::cli
