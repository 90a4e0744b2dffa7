// Processes of this machine, read from /proc (the Mac asks the kernel through
// proc_listallpids, proc_pidpath and proc_pidinfo).
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parvel_updater::macos {

// When a process started, as the kernel's record gives it; a reused id has another.
struct StartTime {
  std::uint64_t seconds = 0;
  std::uint64_t micros = 0;
  auto operator<=>(const StartTime&) const = default;
};

// The executable a process runs (the "exe" link without " (deleted)"); none
// when it cannot be read (gone, or another user's).
std::optional<std::filesystem::path> process_path(std::uint32_t pid);
// Field 22 of the process's stat record; none when it cannot be read.
std::optional<StartTime> process_start(std::uint32_t pid);

// Ids of the processes running `exe` (compared as given, then canonical).
std::expected<std::vector<std::uint32_t>, std::string> processes_at(const std::filesystem::path& exe);

// SIGKILL to `pid` only when it still runs `exe` and started at `start`; the
// error says why nothing was sent or what kill answered.
std::expected<void, std::string> kill_exact(std::uint32_t pid, const std::filesystem::path& exe, StartTime start);

}  // namespace parvel_updater::macos
