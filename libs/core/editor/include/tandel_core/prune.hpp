// Keeping the agent data folder bounded: chats and undo journals untouched for
// 90 days go, the oldest go while the folder holds more than 500 MiB, stray
// step and temporary files go, and half-done removals are finished. Folders the
// open chat uses stay. One clean-up at a time, through a lock on "prune.lock".
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tandel_core::prune {

using Time = std::chrono::system_clock::time_point;

struct Policy {
  std::uint64_t max_bytes = 524'288'000;
  std::chrono::seconds max_age{7'776'000};
  std::chrono::seconds grace{3'600};
};

enum class Kind : std::uint8_t { Chat, Journal };

struct Item {
  std::filesystem::path path;
  Time modified;
  std::uint64_t size = 0;
  Kind kind = Kind::Chat;
};

struct Orphan {
  std::filesystem::path path;
  Time modified;
  std::uint64_t size = 0;
};

struct Listing {
  std::vector<Item> items;
  std::vector<Orphan> orphans;
  std::vector<std::filesystem::path> leftovers;
  std::vector<std::string> problems;
};

enum class Why : std::uint8_t { TooOld, OverLimit };

struct Removal {
  Item item;
  Why why = Why::TooOld;
};

struct Plan {
  std::vector<Removal> removals;
  std::vector<Orphan> orphans;
  std::vector<std::filesystem::path> leftovers;
  std::uint64_t total = 0;
  std::uint64_t left = 0;
};

struct PruneReport {
  std::vector<std::string> failures;
  std::optional<std::string> skipped;
  std::uint64_t chats = 0;
  std::uint64_t journals = 0;
  std::uint64_t unnamed = 0;
  std::uint64_t leftovers = 0;
  std::uint64_t freed = 0;
  std::uint64_t left = 0;

  std::string display() const;
};

struct Tree {
  std::uint64_t size = 0;
  std::optional<Time> newest;
};

PruneReport prune(const std::filesystem::path& data_dir, const std::vector<std::filesystem::path>& keep, Time now);
PruneReport prune_with(const std::filesystem::path& data_dir, const std::vector<std::filesystem::path>& keep,
                       Time now, const Policy& policy);

Listing list(const std::filesystem::path& data_dir);
// The sub-folders to consider (real folders only, never links), sorted by path.
std::vector<std::filesystem::path> folders(const std::filesystem::path& folder, Listing& listing);
// Size and newest modification time of a folder tree, links not followed.
Tree tree(const std::filesystem::path& folder, std::vector<std::string>& problems);
// Stray step files (when the journal was readable) and temporary files of one photo folder.
std::vector<Orphan> unnamed(const std::filesystem::path& folder, const std::optional<std::vector<std::string>>& referenced);
Plan decide(const Listing& listing, const std::vector<std::filesystem::path>& keep, Time now, const Policy& policy);

}  // namespace tandel_core::prune
