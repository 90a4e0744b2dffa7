// One update run: under the run lock, from the status file through manifest,
// decision, free space, download and verification to the install or staging,
// recorded in the status file and one log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "parvel_updater/log.hpp"
#include "parvel_updater/platform.hpp"
#include "tandel_base/product.hpp"
#include "tandel_update/decide.hpp"
#include "tandel_update/status.hpp"

namespace parvel_updater::run {

namespace fs = std::filesystem;
using tandel_update::decide::Decision;
using tandel_update::decide::PluginAction;
using tandel_update::decide::Situation;
using tandel_update::decide::WindowAction;
using tandel_update::status::Outcome;

inline constexpr std::string_view updater_version = tandel_base::product::version;

struct RunOptions {
  std::uint64_t now = 0;
  bool repair = false;
  bool dry_run = false;
  bool skip_if_recent = false;
};

struct RunReport {
  std::string detail;
  std::optional<Decision> decision;
  std::optional<Outcome> outcome;  // none for the early stops
};

RunReport run(platform::Platform& platform, platform::Source& source, const RunOptions& options, const log::Log& log);

// The words of the log line: "up to date", "installed" ...
std::string_view outcome_word(Outcome outcome);

std::string describe(const Situation& situation, const Decision& decision, const WindowAction& window,
                     const PluginAction& plugin, bool dry_run);

// "not installed", or the version.
std::string shown(const std::optional<tandel_update::version::Version>& version);

// Removes the work folder's regular files but the run's own and `keep`.
void clean(const fs::path& work, const std::optional<fs::path>& keep);

// Writes the time into the repair-checked file; errors ignored.
void mark_repair_checked(const fs::path& path, std::uint64_t now);

}  // namespace parvel_updater::run
