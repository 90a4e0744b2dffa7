// What the report queue and the rating queue share: walking a queue folder
// (leftovers of interrupted writes removed, files named by a UUID read),
// removing files by id, and the oldest-first order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tandel_base/uuid.hpp"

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

// The whole file, or none when it cannot be read.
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
