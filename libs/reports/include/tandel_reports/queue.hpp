// The on-disk queue of error reports between filing and sending: one JSON file
// per report in the support folder's "reports", scrubbed and checked, same-day
// repeats merged, at most 20 new files a day, 50 files and 256 KiB in all,
// seven days at most.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_reports/report.hpp"

namespace tandel_reports::queue {

using tandel_base::IoError;

inline constexpr std::uint32_t daily_limit = 20;
inline constexpr std::size_t max_files = 50;
inline constexpr std::uint64_t max_bytes = 262144;
inline constexpr std::uint32_t max_count = 10000;
inline constexpr std::uint64_t max_age = 604800;
inline constexpr std::size_t message_chars = 1000;
inline constexpr std::size_t context_chars = 200;
inline constexpr std::size_t backtrace_bytes = 8192;

// The context keys a stored report may carry (and the reporter's ambient keys).
inline constexpr std::array<std::string_view, 15> allowed_keys = {
    "code",     "size",      "keys",      "phase",       "errno",         "method",        "module",        "thread",
    "free_mb",  "location",  "lightroom", "backtrace",   "consecutive",   "render_source", "plugin_version"};
bool allowed_key(std::string_view key);

// The 11 kinds the server takes.
inline constexpr std::array<std::string_view, 11> kinds = {
    "panic",         "turn_failed",     "plugin_error",    "write_failed",     "update_failed",      "index_damaged",
    "blank_preview", "journal_damaged", "index_disk_full", "partial_settings", "index_refusal_storm"};

enum class AddOutcome { Written, Merged, Dropped };

// "day.json": the counters of one UTC day.
struct Day {
  std::string day;  // YYYY-MM-DD; empty when unknown
  std::uint32_t new_files = 0;
  std::uint32_t dropped = 0;
  bool operator==(const Day&) const = default;
};

struct Entry {
  std::filesystem::path path;
  Report report;
  std::uint64_t size = 0;
  std::uint64_t time = 0;  // occurred_at in Unix seconds
};

// Repeats of one fault share this: kind, source, version, folded message and,
// for "panic" only, the location.
struct Key {
  std::string kind, source, source_version, message, location;
  bool operator==(const Key&) const = default;
};

class Queue {
 public:
  explicit Queue(std::filesystem::path folder) : folder_(std::move(folder)) {}
  static Queue in_support(const std::filesystem::path& support) { return Queue(support / "reports"); }
  const std::filesystem::path& folder() const { return folder_; }

  // Cleans and stores the report; refusals are invalid-input errors, a queue
  // locked elsewhere a would-block error "the report queue is busy".
  std::expected<AddOutcome, IoError> add(Report report, std::optional<std::string_view> home,
                                         std::uint64_t now) const;
  // Every queued report, oldest first; never fails (nothing on any failure).
  std::vector<Report> pending(std::uint64_t now) const;
  void remove(std::span<const tandel_base::Uuid> ids) const;
  // Removes the whole folder.
  void clear() const;
  // The readable entries in listing order; stale and damaged files are removed.
  std::vector<Entry> entries(std::uint64_t now) const;

  static void write_day(const std::filesystem::path& folder, const Day& day);
  static Day read_day(const std::filesystem::path& folder);

 private:
  std::filesystem::path folder_;
};

Key key(const Report& report);
// Digit runs become "#", closed quoted parts two double quotes.
std::string fold(std::string_view text);
// Keeps the newest 50 files of at most 256 KiB; removes the others.
void bound(std::vector<Entry> entries);
// Scrubs and trims the report in place; a refusal text when it cannot be sent.
std::optional<std::string> clean(Report& report, std::optional<std::string_view> home, std::uint64_t now);
// Compact JSON and a line break; the number of bytes written.
std::expected<std::uint64_t, IoError> write(const std::filesystem::path& path, const Report& report);
// Nothing when the server takes the report as it is, else the refusal text.
std::optional<std::string> sendable(const Report& report);
// What `entries` makes of one report file's bytes: an entry, or none when the
// file is damaged or stale and goes.
std::optional<Entry> read_entry(const std::filesystem::path& path, std::string_view stem, std::string_view bytes,
                                std::uint64_t now);
// "YYYY-MM-DD" of a Unix time.
std::string utc_date(std::uint64_t seconds);

}  // namespace tandel_reports::queue
