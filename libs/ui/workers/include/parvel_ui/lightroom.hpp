// Whether Lightroom Classic runs, and the watch that notices it quitting.
// Linux stand-in for the system's list of running applications: the process
// is found in /proc by its name, and `kill(pid, 0)` tells whether it exists.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace parvel_ui::lightroom {

using Instant = std::chrono::steady_clock::time_point;

// What the system says about Lightroom Classic.
struct Running {
  std::optional<std::uint32_t> pid;
  bool operator==(const Running&) const = default;
};
struct NotRunning {
  bool operator==(const NotRunning&) const = default;
};
struct Unknown {  // the platform cannot ask
  bool operator==(const Unknown&) const = default;
};
using Answer = std::variant<Running, NotRunning, Unknown>;

// The system as the watch asks it; tests script it.
class System {
 public:
  virtual ~System() = default;
  virtual Answer lightroom() const = 0;
  // `kill(pid, 0)`: 0 when the process may be signalled, else the errno
  // (ESRCH: gone; EPERM: exists but belongs to someone else).
  virtual int signal_zero(std::int64_t pid) const = 0;
};

// The running system: /proc and kill.
const System& system();

// The executable of the running Lightroom Classic, when it runs.
std::optional<std::string> app_path();

// What one check of the watch found.
namespace check {
struct Nothing {
  bool operator==(const Nothing&) const = default;
};
struct FirstMiss {
  bool operator==(const FirstMiss&) const = default;
};
// Lightroom answered "not running" but its process exists.
struct StillRunning {
  std::int64_t pid = 0;
  bool operator==(const StillRunning&) const = default;
};
struct Quit {
  std::string reason;
  bool operator==(const Quit&) const = default;
};
}  // namespace check
using CheckResult = std::variant<check::Nothing, check::FirstMiss, check::StillRunning, check::Quit>;

// Notices Lightroom Classic quitting: checked every 2 s; a first "not running"
// answer is only noted, and a quit needs misses over at least 4 s.
struct Watch {
  static constexpr std::chrono::seconds interval{2};
  static constexpr std::chrono::seconds patience{4};

  std::optional<std::int64_t> pid;  // as last seen while it ran
  std::optional<Instant> missing_since;
  std::optional<Instant> next_check;  // none: at once
  std::uint32_t misses = 0;
  bool seen_running = false;  // armed
  bool told_running = false;  // the "not a quit" line was written for this run of misses

  // Armed from the start when the window was started on Lightroom's request.
  static Watch armed(bool armed);

  CheckResult check(const System& system, Instant now);
  void reset();
};

}  // namespace parvel_ui::lightroom
