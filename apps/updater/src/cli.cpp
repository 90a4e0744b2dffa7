// Parsing the command line, and the timing rules around the runs: the random
// wait of scheduled runs and its kick, one --check a minute, and --apply's
// wait for the window to quit and its relaunch.
#include "parvel_updater/cli.hpp"

#include <sys/stat.h>

#include <charconv>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "tandel_reports/reporter.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_update/lock.hpp"
#include "tandel_update/status.hpp"

namespace parvel_updater::cli {

using run::RunOptions;
using run::RunReport;
using tandel_update::status::Outcome;
using tandel_update::status::Status;

// Sorts by the number of words: "run" with its flags, then single words, then pairs, and last
// --apply with at least three. What fits no shape gives nothing, so a misspelt flag of "run" never
// starts a run.
std::optional<Command> parse_args(std::span<const std::string> raw) {
  std::vector<std::string_view> args;
  // The marker is dropped wherever it stands and before the counting, as the shapes below depend
  // on the exact number of words.
  for (const auto& a : raw)
    if (a != "--work-copy") args.push_back(a);
  if (args.empty()) return std::nullopt;
  Command c;
  if (args[0] == "run") {
    c.kind = Command::Run;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--now") c.now = true;
      else if (args[i] == "--repair") c.repair = true;
      else if (args[i] == "--dry-run") c.dry_run = true;
      else return std::nullopt;
    }
    return c;
  }
  if (args.size() == 1) {
    if (args[0] == "kick") c.kind = Command::Kick;
    else if (args[0] == "status") c.kind = Command::ShowStatus;
    else if (args[0] == "--check") c.kind = Command::Check;
    else if (args[0] == "--version" || args[0] == "version") c.kind = Command::PrintVersion;
    else return std::nullopt;
    return c;
  }
  if (args.size() == 2) {
    if (args[0] == "test-sign") {
      c.kind = Command::TestSign;
      c.path = args[1];
    } else if (args[0] == "agent" && args[1] == "install") {
      c.kind = Command::AgentInstall;
    } else if (args[0] == "task" && args[1] == "install") {
      c.kind = Command::TaskInstall;
    } else if (args[0] == "task" && args[1] == "remove") {
      c.kind = Command::TaskRemove;
    } else {
      return std::nullopt;
    }
    return c;
  }
  // One and two words have returned above, so args[2] exists here.
  if (args[0] != "--apply" || args[1] != "--relaunch") return std::nullopt;
  std::string_view pid = args[2];
  // from_chars takes no plus sign, so a single one is removed first: "+42" is read as 42, while
  // "++42" is refused.
  if (pid.starts_with('+')) pid.remove_prefix(1);
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  // The whole text must be one number from 1 to 4294967295. "42x" stops before its end, 4294967296
  // is out of range, and 0 names no process to wait for.
  if (pid.empty() || ec != std::errc() || end != pid.data() + pid.size() || value == 0) return std::nullopt;
  c.kind = Command::Apply;
  c.relaunch = value;
  for (std::size_t i = 3; i < args.size(); ++i) {
    // Unknown flags are kept, not refused, so the update still goes ahead; dispatch_kicked logs
    // them. A word without the two dashes refuses the command.
    if (!args[i].starts_with("--")) return std::nullopt;
    if (args[i] == "--activate") c.activate = true;
    else c.other_flags.emplace_back(args[i]);
  }
  return c;
}

std::uint64_t SystemClock::now() { return tandel_reports::time::now(); }
void SystemClock::sleep(std::chrono::seconds duration) { std::this_thread::sleep_for(duration); }

// Uses up the kick file and remembers that it did. Without the memory, a kick seen inside the
// waiting loop of dispatch_kicked would be gone when the same question is asked after the loop.
bool KickCheck::operator()() {
  if (kicked_) return true;
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) return false;
  // A time before 1970 is negative and would turn into a huge number when cast, so it becomes 0.
  const auto mtime = static_cast<std::uint64_t>(st.st_mtim.tv_sec > 0 ? st.st_mtim.tv_sec : 0);
  const auto now = clock_.now();
  // The first test also keeps the unsigned difference from wrapping. With now at 1000, a file from
  // 400 still counts and one from 399 does not. A file that does not count stays where it is.
  if (mtime > now || now - mtime > 600) return false;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  kicked_ = true;
  return true;
}

// Waits up to 60 s for the window, then has it ended and waits 10 s more. It returns nothing
// because each way out leads on to the check; the log alone tells how it went.
void await_window(platform::Platform& platform, const log::Log& log, std::uint32_t pid, Clock& clock) {
  if (platform.wait_for_exit(pid, std::chrono::seconds(60))) {
    log.line(clock.now(), fmt::format("--apply: the window (process {}) has quit", pid));
    return;
  }
  log.line(clock.now(), fmt::format("--apply: the window (process {}) has not quit in {} s: a hung exit", pid, 60));
  // When ending the window fails, a second wait is pointless and is left out.
  auto ended = platform.end_hung_window(pid);
  if (!ended) {
    log.line(clock.now(), fmt::format("--apply: the window not ended ({}); checking anyway (a window still running "
                                      "keeps its update staged)",
                                      ended.error()));
    return;
  }
  log.line(clock.now(), fmt::format("--apply: {}", *ended));
  if (platform.wait_for_exit(pid, std::chrono::seconds(10)))
    log.line(clock.now(), fmt::format("--apply: the window (process {}) is gone", pid));
  else
    log.line(clock.now(), fmt::format("--apply: the window (process {}) is still there; checking anyway (a window "
                                      "still running keeps its update staged)",
                                      pid));
}

void relaunch(platform::Platform& platform, const log::Log& log, Clock& clock, bool activate) {
  // Only a sure yes holds the start back. If the question itself fails, the window is started, so
  // the user is not left without it.
  if (auto running = platform.window_running(); running && *running) {
    log.line(clock.now(), "--apply: the window is running again already");
    return;
  }
  auto started = platform.start_window(activate);
  if (!started) log.line(clock.now(), fmt::format("--apply: the window not started: {}", started.error()));
  else log.line(clock.now(), fmt::format("--apply: started {}", *started));
}

std::expected<std::optional<RunReport>, std::string> dispatch_kicked(platform::Platform& platform,
                                                                    const Command& command, const Prepared& prepared,
                                                                    const log::Log& log, Clock& clock,
                                                                    std::uint64_t random,
                                                                    const std::function<bool()>& kicked) {
  // The reporter is set up before the first early return, so that it is in place for all the ways
  // through this function.
  const auto& paths = platform.paths();
  tandel_reports::reporter::init(std::make_unique<tandel_reports::reporter::Reporter>(
      paths.status.parent_path(), "updater", std::string(run::updater_version), "prod"));

  if (command.kind == Command::Apply && !command.other_flags.empty()) {
    std::string joined;
    for (const auto& f : command.other_flags) joined += (joined.empty() ? "" : " ") + f;
    log.line(clock.now(), fmt::format("--apply: ignored what this updater does not know: {}", joined));
  }
  if (prepared.error) {
    log.line(clock.now(), fmt::format("cannot run: {}", *prepared.error));
    // The window has quit to let this update happen. Even when nothing can run, it is waited for
    // and brought back before the error is returned.
    if (command.kind == Command::Apply) {
      await_window(platform, log, command.relaunch, clock);
      relaunch(platform, log, clock, command.activate);
    }
    return std::unexpected(*prepared.error);
  }
  // No source and no error means there is nothing to run, which the empty optional tells apart
  // from a failure.
  if (prepared.source == nullptr) return std::nullopt;
  auto& source = *prepared.source;
  auto go = [&](RunOptions options) { return run::run(platform, source, options, log); };

  switch (command.kind) {
    case Command::Run: {
      if (command.dry_run) {
        log.line(clock.now(), "a dry run is not dispatched");
        return std::unexpected(std::string("a dry run is not dispatched"));
      }
      // --now goes around both the random wait and the rule that skips a recent check.
      if (command.now) return go({.now = clock.now(), .repair = command.repair});
      // The wait lies between 0 and 300 s; a random number of 1000 gives 97. Sleeping in steps of
      // one second lets a kick end it within about a second.
      const std::uint64_t wait = random % 301;
      for (std::uint64_t i = 0; i < wait; ++i) {
        if (kicked()) break;
        clock.sleep(std::chrono::seconds(1));
      }
      // Asked once more because the loop does not look after its last sleep, nor at all when the
      // wait is 0. A kicked run does not skip a recent check, while an unkicked one does.
      if (kicked()) {
        log.line(clock.now(), "kicked: checking now");
        return go({.now = clock.now(), .repair = command.repair});
      }
      return go({.now = clock.now(), .repair = command.repair, .skip_if_recent = true});
    }
    case Command::Check: {
      const auto status = Status::read(paths.status);
      const auto now = clock.now();
      // A last check in the future, as after the clock was set back, is ignored; this also keeps
      // the subtraction from wrapping. With the last check at 1000 and now at 1045, w is 15.
      if (status.last_check && *status.last_check <= now && now - *status.last_check <= 60) {
        const auto w = *status.last_check + 60 - now;
        if (w > 0) {
          log.line(now, fmt::format("--check: waiting {} s (one check a minute)", w));
          clock.sleep(std::chrono::seconds(w));
        }
      }
      // The time stamp follows the wait, or the waited check stops as "checked N s ago".
      return go({.now = clock.now(), .skip_if_recent = true});
    }
    case Command::Apply: {
      await_window(platform, log, command.relaunch, clock);
      RunReport last;
      // At most 61 attempts with 60 pauses of 2 s between them, so 120 s of waiting besides the
      // runs. A report without an outcome is tried again; any outcome, a failure too, ends the
      // loop.
      for (int attempt = 0; attempt < 61; ++attempt) {
        if (attempt > 0) clock.sleep(std::chrono::seconds(2));
        last = go({.now = clock.now()});
        if (last.outcome) break;
      }
      if (last.outcome == Outcome::failed) {
        // Keep the window from handing the same staged update over again.
        auto lock = tandel_update::lock::RunLock::try_acquire(paths.work / "updater.lock");
        // Both an error and a lock held by another leave the status untouched. The lock lasts to
        // the end of this block, so reading, changing and writing happen under it.
        if (lock && *lock) {
          // Read afresh under the lock, so the fields not set below keep what was last written.
          auto status = Status::read(paths.status);
          status.staged_version.reset();
          status.last_result = Outcome::failed;
          status.last_check = clock.now();
          if (auto written = status.write_atomic(paths.status); !written)
            log.line(clock.now(), fmt::format("cannot write {}: {}", paths.status.string(), written.error().text));
        }
      }
      // Comes after the status is written, so the new window finds the staged version already
      // cleared, and comes whatever the outcome was.
      relaunch(platform, log, clock, command.activate);
      return last;
    }
    default:
      log.line(clock.now(), "not a run, --check or --apply");
      return std::unexpected(std::string("not a run, --check or --apply"));
  }
}

}  // namespace parvel_updater::cli
