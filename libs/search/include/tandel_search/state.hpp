// "state.json" of a catalogue's folder: the Lightroom sources shown before
// search results were first shown, kept until the photographer goes back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tandel_search/error.hpp"

namespace tandel_search::state {

inline constexpr std::string_view state_file = "state.json";

struct SavedSources {
  std::vector<nlohmann::json> sources;  // the plug-in's own form, never read
  std::optional<std::int64_t> photo_id;
  std::optional<std::string> module;

  // An object with "sources" (required), "photoId" and "module" (absent or
  // null reads as none), or the array of those three; none when it does not read.
  static std::optional<SavedSources> from_value(const nlohmann::json& value);
  bool operator==(const SavedSources&) const = default;
};

struct SearchState {
  std::optional<SavedSources> saved;
  std::optional<std::int64_t> saved_at;  // Unix seconds

  // Never fails: a missing or unreadable file gives the empty state.
  static SearchState load(const std::filesystem::path& catalog_folder);
  static SearchState read(std::string_view text);
  // Compact JSON and one line feed.
  std::string text() const;
  // Makes the folder when missing, then writes "state.json" atomically.
  StoreResult<void> store(const std::filesystem::path& catalog_folder) const;

  bool operator==(const SearchState&) const = default;
};

}  // namespace tandel_search::state
