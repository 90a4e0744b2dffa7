// What the indexer asks of the machine (battery, free disk, Lightroom's
// resident memory) and the watch that pauses indexing when Lightroom's memory
// has grown far beyond its usual size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "tandel_search/indexer/clock.hpp"

namespace tandel_search::indexer::machine {

using clock::Duration;
using clock::Instant;

class Machine {
 public:
  virtual ~Machine() = default;
  // None when the power source cannot be read.
  virtual std::optional<bool> on_battery() = 0;
  // Free bytes of the volume holding the path; none when unknown.
  virtual std::optional<std::uint64_t> free_bytes(const std::filesystem::path& path) = 0;
  // Lightroom Classic's resident memory in bytes; none when it is not running.
  virtual std::optional<std::uint64_t> lightroom_rss() = 0;
};

// The executable path that names Lightroom Classic's process.
inline constexpr std::string_view lightroom_executable_suffix =
    "/Adobe Lightroom Classic.app/Contents/MacOS/Adobe Lightroom Classic";

// Stands in for the macOS power-source and process-info calls: reads
// /sys/class/power_supply and /proc (roots injectable for tests).
class RealMachine final : public Machine {
 public:
  RealMachine() = default;
  RealMachine(std::filesystem::path power_supply_root, std::filesystem::path proc_root)
      : power_root_(std::move(power_supply_root)), proc_root_(std::move(proc_root)) {}

  // A discharging "Battery" with no online "Mains" or "USB" supply: true; any
  // supply otherwise: false; no supply at all: none.
  std::optional<bool> on_battery() override;
  std::optional<std::uint64_t> free_bytes(const std::filesystem::path& path) override;
  // VmRSS of the first process whose argv[0] ends with the Lightroom path.
  std::optional<std::uint64_t> lightroom_rss() override;

 private:
  std::filesystem::path power_root_ = "/sys/class/power_supply";
  std::filesystem::path proc_root_ = "/proc";
};

// ---- Lightroom's memory ---------------------------------------------------------

struct MemoryPaused {
  std::uint64_t growth = 0;  // bytes over the base
  std::uint64_t rss = 0;
  bool operator==(const MemoryPaused&) const = default;
};
struct MemoryResumed {
  bool operator==(const MemoryResumed&) const = default;
};
struct MemoryUnchanged {
  bool operator==(const MemoryUnchanged&) const = default;
};
using MemoryEvent = std::variant<MemoryUnchanged, MemoryPaused, MemoryResumed>;

struct MemoryWatch {
  bool base_known = false;
  std::uint64_t base = 0;
  Duration settle = std::chrono::seconds(600);
  std::optional<Instant> first_seen;
  std::uint64_t above = std::uint64_t{4} << 30;
  std::uint64_t absolute = std::uint64_t{8} << 30;
  bool paused = false;

  MemoryEvent observe(std::optional<std::uint64_t> rss, Instant now);
};

}  // namespace tandel_search::indexer::machine
