// Lightroom's own words for its panels, sliders, tools, menus and profile
// groups, in the language Lightroom shows. One shared glossary per process reads
// each language's translation file once; everything falls back to English.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "tandel_core/glossary/strings.hpp"
#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {

namespace keys {

struct Row {
  std::string_view own;        // "slider.exposure"
  std::string_view lightroom;  // "$$$/AgCameraRawUI/Exposure"
  std::string_view english;    // "Exposure"
};

// The built-in table of 287 words, in table order.
std::span<const Row> table();
// The row of an own key, or null.
const Row* find(std::string_view own);
// The English text of an own key, or the key itself when the table lacks it.
std::string_view english(std::string_view own);

}  // namespace keys

class Glossary {
 public:
  explicit Glossary(std::optional<Install> install = std::nullopt) : install_(std::move(install)) {}
  Glossary(const Glossary&) = delete;
  Glossary& operator=(const Glossary&) = delete;

  // The process-wide glossary, built on first use (callers wait while it is built).
  static const Glossary& system();
  static const Glossary& global() { return system(); }
  // Keeps the first hint given and builds the shared glossary on the "glossary" thread.
  static void warm_system(std::optional<std::filesystem::path> hint);

  const std::optional<Install>& install() const { return install_; }

  // The language's translation file, read once; none for English and on failure.
  std::shared_ptr<const Strings> strings(lang::Language language) const;
  // Lightroom's word for an own key, trimmed; none when anything is missing. Silent.
  std::optional<std::string> lookup(lang::Language language, std::string_view key) const;
  // Lightroom's word, else the English text (saying so once), else the key itself.
  std::string term(lang::Language language, std::string_view key) const;
  // Writes a message to standard error the first time its key is said.
  void say(std::string_view key, std::string_view message) const;

 private:
  std::optional<Install> install_;
  // Lock order: cache first, then said.
  mutable std::mutex cache_lock_;
  mutable std::map<lang::Language::Id, std::shared_ptr<const Strings>> cache_;
  mutable std::mutex said_lock_;
  mutable std::set<std::string, std::less<>> said_;
};

}  // namespace tandel_core::glossary
