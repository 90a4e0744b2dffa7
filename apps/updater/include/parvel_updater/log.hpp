// The updater's own log, one line per event, and the reports a run files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace parvel_updater {

namespace log {

inline constexpr std::uint64_t rotate_above = 1048576;

struct Log {
  std::filesystem::path path;
  bool echo = false;
  // Never fails: a line that cannot be written is lost.
  void line(std::uint64_t now, std::string_view message) const;
};

// "2025-01-31T23:59:59Z message | with folded lines\n"
std::string format_line(std::uint64_t now, std::string_view message);

// Empties the file when it is larger than `limit`; never fails.
void truncate_if_large(const std::filesystem::path& path, std::uint64_t limit);

}  // namespace log

namespace reports {

// "a day" below two days, else "N days".
std::string low_disk_duration(std::uint64_t seconds);
// The digits right before the first " MB free" of a low-disk detail.
std::optional<std::uint64_t> free_mb_in(std::string_view detail);

// Both file into the report queue of the status file's folder.
void run_failed(const std::filesystem::path& status_path, std::string_view step, std::string_view detail,
                std::uint32_t consecutive, std::uint64_t now);
void low_disk(const std::filesystem::path& status_path, std::string_view detail, std::uint64_t seconds,
              std::uint64_t now);

}  // namespace reports
}  // namespace parvel_updater
