// The updater's queries of the machine, built on the tools and /proc: system
// version, installed versions, running processes, the window's signature,
// starting the window and ending one that hangs in its exit.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "parvel_updater/processes.hpp"
#include "parvel_updater/tools.hpp"
#include "tandel_update/version.hpp"

namespace parvel_updater::macos {

// sw_vers -productVersion, parsed whatever its exit status.
std::expected<tandel_update::version::OsVersion, std::string> os_version(Tools& tools);

// The app's version: none when nothing is there, 0.0.0 when it cannot be read.
std::optional<tandel_update::version::Version> bundle_version(Tools& tools, const std::filesystem::path& app);
// The plug-in folder's version by its Info.lua, the same way.
std::optional<tandel_update::version::Version> plugin_folder_version(const std::filesystem::path& plugin);

std::expected<bool, std::string> window_running(const std::filesystem::path& window_exe);
// pgrep for Lightroom Classic of this user, within 120 s.
std::expected<bool, std::string> lightroom_running(Tools& tools);
// codesign of the installed app: broken when it exits non-zero.
std::expected<bool, std::string> window_broken(Tools& tools, const std::filesystem::path& app);

// The window process met when the hand-off began.
struct Handoff {
  std::uint32_t pid = 0;
  StartTime start;
};
// Waits until `pid` is gone (true) or the limit passes (false); remembers the
// process in `handoff` the first time, never replacing it.
bool wait_for_exit(std::uint32_t pid, std::chrono::milliseconds limit, std::optional<Handoff>& handoff);
// SIGKILL for the hand-off's window only: same id, same executable, same start.
std::expected<std::string, std::string> end_hung_window(const std::optional<Handoff>& handoff, std::uint32_t pid,
                                                        const std::filesystem::path& window_exe);
// open [-g] of the app: "{app} (open)" or "{app} (open -g)".
std::expected<std::string, std::string> start_window(Tools& tools, const std::filesystem::path& app, bool activate);

// Free bytes of the volume holding `path`, or "free space on {}: {}".
std::expected<std::uint64_t, std::string> free_bytes(const std::filesystem::path& path);

}  // namespace parvel_updater::macos
