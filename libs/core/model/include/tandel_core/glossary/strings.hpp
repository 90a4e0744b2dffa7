// Lightroom's installation and its translation files ("TranslatedStrings.txt"):
// finding the installation, naming a language's file, reading it into a map of
// Lightroom's string keys, and the on-screen form of a raw Lightroom string.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {

// Where Install::find looks besides the hint. Tests point both elsewhere.
struct FindPlaces {
  std::filesystem::path bundle = "/Applications/Adobe Lightroom Classic/Adobe Lightroom Classic.app";
  // Spotlight's command-line search; absent on Linux, which counts as "cannot be started".
  std::filesystem::path spotlight = "/usr/bin/mdfind";
};

inline constexpr std::string_view BUNDLE_ID = "com.adobe.LightroomClassicCC7";

struct Install {
  std::filesystem::path resources;  // the folder holding the language folders
  bool bare_folders = false;        // "de" rather than "de.lproj"

  // The hint is the running Lightroom's path, when known. May take about three
  // seconds when it has to ask Spotlight.
  static std::optional<Install> find(const std::optional<std::filesystem::path>& hint,
                                     const FindPlaces& places = {});
  // None for English; the file need not exist.
  std::optional<std::filesystem::path> strings_path(lang::Language language) const;

  bool operator==(const Install&) const = default;
};

// The application bundles Spotlight's output names: its non-blank lines, as they stand.
std::vector<std::string> spotlight_apps(std::string_view output);

// One parsed translation file: Lightroom string key ("$$$/...") to its value,
// escapes resolved but not yet cleaned for display.
class Strings {
 public:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

  static std::optional<Strings> read(const std::filesystem::path& path);
  static Strings parse(std::string_view text);

  const std::string* raw(std::string_view key) const;
  std::optional<std::string> display(std::string_view key) const;
  const Map& entries() const { return entries_; }

 private:
  Map entries_;
};

// A raw Lightroom string as the screen shows it: caret escapes decoded,
// keyboard-accelerator ampersands removed. Not trimmed.
std::string display(std::string_view raw);

}  // namespace tandel_core::glossary
