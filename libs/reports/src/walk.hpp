// What the report queue and the rating queue share: walking a queue folder
// (leftovers of interrupted writes removed, files named by a UUID read),
// removing files by id, and the oldest-first order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/lock.hpp"

namespace tandel_reports::detail {

inline constexpr std::uint64_t temporary_max_age = 600;

// One readable file "<uuid>.json" of a queue folder.
struct QueueFile {
  std::filesystem::path path;
  std::string stem;  // the name before ".json"
  std::string bytes;
};

// Lists the folder (nothing when it cannot be listed), removes temporary files
// older than 600 s and reads the UUID-named JSON files. Unreadable files and
// foreign names are left alone.
std::vector<QueueFile> walk(const std::filesystem::path& folder, std::uint64_t now);

// The entries `read` makes of the folder's files (path, stem, bytes, now ->
// optional entry); a file it refuses is damaged or stale and is removed.
template <class Read>
auto read_entries(const std::filesystem::path& folder, std::uint64_t now, Read read) {
  std::vector<typename std::invoke_result_t<Read, const std::filesystem::path&, std::string_view, std::string_view,
                                            std::uint64_t>::value_type>
      out;
  for (auto& file : walk(folder, now)) {
    if (auto entry = read(file.path, file.stem, file.bytes, now)) {
      out.push_back(std::move(*entry));
    } else {
      std::error_code ec;
      std::filesystem::remove(file.path, ec);
    }
  }
  return out;
}

// The folder's lock for a change (the folder is made when missing); held
// elsewhere past the wait it is a would-block error with `busy_text`.
std::expected<lock::Held, tandel_base::IoError> lock_to_change(const std::filesystem::path& folder,
                                                               std::string_view busy_text);

// The folder's lock for reading it whole; none when the folder is missing (it
// is not made), busy or cannot be locked.
std::optional<lock::Held> lock_to_read(const std::filesystem::path& folder);

// A record's compact JSON and a line break, written atomically; the number of
// bytes written. A record that cannot be written as JSON is an error of kind other.
template <class Record>
std::expected<std::uint64_t, tandel_base::IoError> write_record(const std::filesystem::path& path,
                                                                const Record& record) {
  std::string text;
  try {
    record.write_json(text);
  } catch (const std::exception& e) {
    return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::other, e.what()));
  }
  text.push_back('\n');
  if (auto written = files::write_atomic(path, text); !written) return std::unexpected(std::move(written).error());
  return text.size();
}

// The whole file when it is a regular one, or none when it cannot be read.
std::optional<std::string> read_whole(const std::filesystem::path& path);

// now - then, or 0 when `then` is later.
inline std::uint64_t age(std::uint64_t now, std::uint64_t then) { return now > then ? now - then : 0; }

// Removes "<id>.json" for each id under the folder's lock when it can be had
// within 250 ms, and without it otherwise. A missing folder is left missing.
void remove_ids(const std::filesystem::path& folder, std::span<const tandel_base::Uuid> ids);

// Stable sort, oldest first: by time, ties by path.
template <class Entry>
void sort_oldest(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.path < b.path;
  });
}

}  // namespace tandel_reports::detail
