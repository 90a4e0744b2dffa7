// The window's language: the photographer's choice and the language Lightroom
// last reported, kept in "language.json", and the one locale tag they give.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/l10n/catalogue.hpp"
#include "tandel_base/io_error.hpp"

namespace parvel_ui::l10n::setting {

struct LanguageSetting {
  std::string choice = "automatic";      // "automatic" or a locale tag
  std::optional<std::string> lightroom;  // Lightroom's last reported language code

  // Never fails: anything but a well-formed file gives the default.
  static LanguageSetting load(const std::filesystem::path& support);
  static LanguageSetting parse(std::string_view text);
  // Pretty-printed JSON with a final line feed.
  std::string to_json() const;
  // Creates the support folder when missing and writes "language.json".
  std::expected<void, tandel_base::IoError> save(const std::filesystem::path& support) const;

  bool operator==(const LanguageSetting&) const = default;
};

struct Follow {
  LanguageSetting setting;
  std::optional<std::string> now;  // what Lightroom reports in this run

  // Takes Lightroom's code; true when the remembered one changed and is to be saved.
  bool lightroom_is(std::optional<std::string> code);
};

// Complete translations and English; never the pseudo-locale.
bool offered(const Locale& locale);
// The rows `offered` accepts, in table order: the languages the menu offers.
std::vector<const Locale*> choices();

using Accept = std::function<bool(const Locale&)>;
// The choice when it is an accepted tag, else Lightroom's language now, else
// the remembered one (each when accepted), else "en".
std::string_view resolve(std::string_view choice, std::optional<std::string_view> now,
                         std::optional<std::string_view> remembered, const Accept& accept);

}  // namespace parvel_ui::l10n::setting
