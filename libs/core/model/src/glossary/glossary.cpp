// The glossary: the built-in key table, the per-language cache of Lightroom's
// translation files and the shared instance warmed up on its own thread.
#include "tandel_core/glossary.hpp"

#include <pthread.h>

#include <algorithm>
#include <iostream>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "tandel_core/util/text.hpp"

namespace tandel_core::glossary {

// Turns glossary keys into display words, taken from Lightroom's translation files with built-in
// English as the fallback. The embedded text is parsed once into rows, and a row links a key to
// its Lightroom string name and its English word. Glossary::term finds the row, asks strings() for
// the language's table, which is read on first use and then cached, and falls back to English with
// one notice per problem. The shared instance is built on first use, so warm_system has to store
// its hint before anything calls system().
std::string_view embedded_keys_text();

namespace keys {

namespace {

// The rows are slices of the given text, which must outlive them. Blank lines and lines starting
// with '#' are skipped, and a row needs two tabs.
std::vector<Row> parse_table(std::string_view text) {
  std::vector<Row> rows;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = line.find('\t', tab1 + 1);
    // For "a\tb\tc" the tabs are at 1 and 3, so the middle field starts at 2 and is 3 - 1 - 1 = 1
    // long.
    rows.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  return rows;
}

}  // namespace

std::span<const Row> table() {
  static const std::vector<Row> rows = parse_table(embedded_keys_text());
  return rows;
}

// A linear scan in which the first of two equal keys wins. The pointer stays valid because the
// static table does not change after it is built.
const Row* find(std::string_view own) {
  for (const auto& row : table()) {
    if (row.own == own) return &row;
  }
  return nullptr;
}

// An unknown key comes back as itself, so the result may point into the caller's memory.
std::string_view english(std::string_view own) {
  const auto* row = find(own);
  return row == nullptr ? own : row->english;
}

}  // namespace keys

namespace {

std::mutex hint_lock;
std::optional<std::filesystem::path> system_hint;
// Kept apart from the hint because an empty hint also counts as stored.
bool hint_stored = false;

}  // namespace

const Glossary& Glossary::system() {
  static const Glossary shared([] {
    std::optional<std::filesystem::path> hint;
    {
      // The lock covers just the copy, since Install::find may wait seconds for Spotlight.
      const std::lock_guard lock(hint_lock);
      hint = system_hint;
    }
    return Install::find(hint);
  }());
  return shared;
}

void Glossary::warm_system(std::optional<std::filesystem::path> hint) {
  {
    const std::lock_guard lock(hint_lock);
    // The first call wins, even with an empty hint.
    if (!hint_stored) {
      hint_stored = true;
      system_hint = std::move(hint);
    }
  }
  try {
    std::thread thread([] {
      pthread_setname_np(pthread_self(), "glossary");
      (void)Glossary::system();
    });
    thread.detach();
  } catch (const std::system_error&) {
    // The first user builds it instead.
  }
}

// The lock is held while reading, so two threads do not load the same file twice. A null result
// means English or no readable file.
std::shared_ptr<const Strings> Glossary::strings(lang::Language language) const {
  if (language == lang::Language::En) return nullptr;
  const std::lock_guard lock(cache_lock_);
  if (const auto found = cache_.find(language.id()); found != cache_.end()) return found->second;
  std::string reason = "Lightroom not found";
  if (install_) {
    const auto path = install_->strings_path(language);
    // The path has a value here: strings_path is empty only for English, which returned above.
    if (auto read = Strings::read(*path)) {
      auto shared = std::make_shared<const Strings>(std::move(*read));
      cache_.emplace(language.id(), shared);
      return shared;
    }
    reason = path->string();
  }
  say(language.lightroom_folder(),
      fmt::format("glossary: no {} strings from Lightroom ({}); using English", language.english_name(), reason));
  // The failure is cached too, so later calls do not try the disk again.
  cache_.emplace(language.id(), nullptr);
  return nullptr;
}

std::optional<std::string> Glossary::lookup(lang::Language language, std::string_view key) const {
  const auto* row = keys::find(key);
  if (row == nullptr) return std::nullopt;
  const auto strings = this->strings(language);
  if (!strings) return std::nullopt;
  const auto shown = strings->display(row->lightroom);
  if (!shown) return std::nullopt;
  const auto trimmed = util::trim(*shown);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::string Glossary::term(lang::Language language, std::string_view key) const {
  const auto* row = keys::find(key);
  if (row == nullptr) return std::string(key);
  // A missing table was already reported by strings(), so no message per term follows.
  if (language == lang::Language::En || !strings(language)) return std::string(row->english);
  if (auto word = lookup(language, key)) return std::move(*word);
  // Folder plus string name makes the notice appear once per language and term.
  say(fmt::format("{} {}", language.lightroom_folder(), row->lightroom),
      fmt::format("glossary: {} has no {} ({}); using English", language.english_name(), row->lightroom, row->own));
  return std::string(row->english);
}

void Glossary::say(std::string_view key, std::string_view message) const {
  const std::lock_guard lock(said_lock_);
  if (said_.insert(std::string(key)).second) std::cerr << message << '\n';
}

}  // namespace tandel_core::glossary
