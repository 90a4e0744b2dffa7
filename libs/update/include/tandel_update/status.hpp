// status.json: the updater's memory between runs and its report to the window.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"
#include "tandel_update/manifest.hpp"
#include "tandel_update/version.hpp"

namespace tandel_update::status {

using manifest::Channel;
using version::Version;

enum class Outcome {
  up_to_date,
  arch_unsupported,
  unsigned_,
  os_too_old,
  low_disk,
  installed,
  repaired,
  staged,
  deferred,
  failed,
};
std::string_view text(Outcome outcome);
std::optional<Outcome> outcome_from_text(std::string_view text);

struct Serials {
  std::optional<std::uint64_t> stable;
  std::optional<std::uint64_t> canary;

  std::optional<std::uint64_t> get(Channel c) const { return c == Channel::Stable ? stable : canary; }
  // Raises the channel's slot (never lowers it); the slot's new value.
  std::uint64_t accept(Channel c, std::uint64_t serial);
  bool operator==(const Serials&) const = default;
};

inline constexpr std::uint64_t fallback_after_seconds = 259200;  // three days

struct Status {
  std::optional<Version> window_version;
  std::optional<Version> plugin_version;
  Serials highest_serial;
  Channel channel;
  std::optional<std::uint64_t> last_check;
  std::optional<Outcome> last_result;
  std::optional<std::string> last_detail;
  std::optional<std::uint64_t> failing_since;
  std::uint32_t consecutive_failures = 0;
  std::optional<Version> staged_version;
  std::optional<Version> updater_version;
  std::optional<std::uint64_t> low_disk_since;

  // Never fails: a missing, unreadable or damaged file gives the default.
  static Status read(const std::filesystem::path& path);
  static Status from_json(std::string_view bytes);
  std::string to_json() const;
  std::expected<void, tandel_base::IoError> write_atomic(const std::filesystem::path& path) const;

  void record_success(std::uint64_t now, Outcome outcome, std::string detail);
  std::uint32_t record_failure(std::uint64_t now, std::string detail);

  // Whether the window should stop counting on the updater.
  bool fallback_due(std::uint64_t now) const;

  // Writer temporaries beside the file older than 600 s; how many were removed.
  static std::size_t sweep_leftovers(const std::filesystem::path& path, std::chrono::system_clock::time_point now);

  bool operator==(const Status&) const = default;
};

}  // namespace tandel_update::status
