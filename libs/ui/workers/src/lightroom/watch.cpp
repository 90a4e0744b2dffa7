// The watch that notices Lightroom Classic quitting. One "not running" answer
// is not trusted (the system answers so for a moment while Lightroom restarts
// its windows); a quit needs answers over 4 s, and a process that still exists
// is never taken for a quit.
#include <cerrno>

#include <fmt/format.h>

#include "parvel_ui/lightroom.hpp"

namespace parvel_ui::lightroom {

Watch Watch::armed(bool armed) {
  Watch watch;
  watch.seen_running = armed;
  return watch;
}

void Watch::reset() {
  pid.reset();
  missing_since.reset();
  misses = 0;
  seen_running = false;
  told_running = false;
}

CheckResult Watch::check(const System& system, Instant now) {
  next_check = now + interval;
  const Answer answer = system.lightroom();
  if (const auto* running = std::get_if<Running>(&answer)) {
    seen_running = true;
    if (running->pid) pid = *running->pid;
    missing_since.reset();
    misses = 0;
    told_running = false;
    return check::Nothing{};
  }
  if (std::holds_alternative<Unknown>(answer) || !seen_running) return check::Nothing{};

  if (!missing_since) missing_since = now;
  ++misses;
  if (misses < 2) return check::FirstMiss{};
  const auto missing_for = now - *missing_since;
  if (missing_for < patience) return check::Nothing{};

  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(missing_for).count();
  const std::string counted = fmt::format("{} \"not running\" answers over {} s", misses, seconds);
  std::string reason;
  if (!pid) {
    reason = fmt::format("{}; no pid was known", counted);
  } else if (*pid <= 0) {
    reason = fmt::format("{}; process {} could not be looked at", counted, *pid);
  } else {
    const int error = system.signal_zero(*pid);
    if (error == 0 || error == EPERM) {
      if (told_running) return check::Nothing{};
      told_running = true;
      return check::StillRunning{*pid};
    }
    if (error == ESRCH) {
      reason = fmt::format("{}, and process {} is gone", counted, *pid);
    } else {
      reason = fmt::format("{}; process {} could not be looked at", counted, *pid);
    }
  }
  reset();
  return check::Quit{std::move(reason)};
}

}  // namespace parvel_ui::lightroom
