// The updater's command line and the commands that lead to runs: the
// scheduled run's wait and kick, --check's one-a-minute rule, and the
// --apply hand-off around the window's exit and relaunch.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_updater/log.hpp"
#include "parvel_updater/platform.hpp"
#include "parvel_updater/run.hpp"

namespace parvel_updater::cli {

namespace fs = std::filesystem;

inline constexpr std::string_view usage =
    "usage: parvel-updater run [--now] [--repair] [--dry-run] | --check | --apply --relaunch <pid> [--activate] | "
    "status | task install|remove (Windows) | agent install|kick (macOS) | --version";

struct Command {
  enum Kind { Run, Check, Apply, ShowStatus, TaskInstall, TaskRemove, AgentInstall, Kick, TestSign, PrintVersion };
  Kind kind = Run;
  bool now = false;  // Run
  bool repair = false;
  bool dry_run = false;
  std::uint32_t relaunch = 0;  // Apply
  bool activate = false;
  std::vector<std::string> other_flags;
  std::string path;  // TestSign
  bool operator==(const Command&) const = default;
};

// The arguments after the program name; none when they do not parse.
std::optional<Command> parse_args(std::span<const std::string> args);

// Unix seconds and sleeping; tests give a fake one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t now() = 0;
  virtual void sleep(std::chrono::seconds duration) = 0;
};
class SystemClock : public Clock {
 public:
  std::uint64_t now() override;
  void sleep(std::chrono::seconds duration) override;
};

// The release source of the dispatch, or why there is none.
struct Prepared {
  platform::Source* source = nullptr;
  std::optional<std::string> error;
};

// Answers whether a kick arrived: the flag once set, else a kick file no more
// than 600 s old, which it then consumes.
class KickCheck {
 public:
  KickCheck(fs::path file, Clock& clock) : file_(std::move(file)), clock_(clock) {}
  bool operator()();
  bool kicked() const { return kicked_; }

 private:
  fs::path file_;
  Clock& clock_;
  bool kicked_ = false;
};

// Runs "run", "--check" and "--apply": a report, an error text, or nothing.
std::expected<std::optional<run::RunReport>, std::string> dispatch_kicked(platform::Platform& platform,
                                                                         const Command& command,
                                                                         const Prepared& prepared, const log::Log& log,
                                                                         Clock& clock, std::uint64_t random,
                                                                         const std::function<bool()>& kicked);

void await_window(platform::Platform& platform, const log::Log& log, std::uint32_t pid, Clock& clock);
void relaunch(platform::Platform& platform, const log::Log& log, Clock& clock, bool activate);

}  // namespace parvel_updater::cli
