// The photographer's photo-search settings in "search.json" of the support
// folder: read leniently (anything unreadable gives the defaults, so search
// starts off) and written whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "tandel_search/error.hpp"

namespace tandel_search::settings {

enum class Speed : std::uint8_t { gentle, normal, fast };
std::string_view word(Speed speed);

inline constexpr std::string_view settings_file = "search.json";

struct SearchSettings {
  bool enabled = false;
  Speed speed = Speed::normal;
  bool paid_indexing = false;
  bool pause_on_battery = true;

  // Never fails: a missing or unreadable file gives the defaults.
  static SearchSettings load(const std::filesystem::path& settings_folder);
  // Reads the file's text; what `load` does after reading.
  static SearchSettings read(std::string_view text);
  // The bytes `store` writes.
  std::string text() const;
  // Writes "search.json" atomically; the folder must exist.
  StoreResult<void> store(const std::filesystem::path& settings_folder) const;

  bool operator==(const SearchSettings&) const = default;
};

}  // namespace tandel_search::settings
