// Reading and writing "search.json".
#include "tandel_search/settings.hpp"

#include <optional>

#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_search::settings {

namespace {

using tandel_base::json::Value;

// Reads and writes the search settings as JSON and falls back to defaults wherever the text cannot
// be used. load passes the file's bytes to read, which takes an object by key or an array by
// position and gives each value to take_setting. store writes what text produces. The order of
// these keys is shared by the slots of take_setting and the array form, so it must change in all
// of them together.
constexpr std::string_view settings_keys[] = {"enabled", "speed", "paid_indexing", "pause_on_battery"};

// Case matters: "Fast" is not recognised, and speed_of then falls back to normal.
std::optional<Speed> speed_of_word(std::string_view w) {
  if (w == "gentle") return Speed::gentle;
  if (w == "normal") return Speed::normal;
  if (w == "fast") return Speed::fast;
  return std::nullopt;
}

// The word, or the one-key object {"word": null} that an enum may also be written as.
Speed speed_of(const Value& v) {
  if (v.is_string()) return speed_of_word(v.get_ref<const std::string&>()).value_or(Speed::normal);
  // The size is tested before begin is dereferenced, so an empty object goes to the fallback.
  if (v.is_object() && v.size() == 1 && v.begin().value().is_null())
    return speed_of_word(v.begin().key()).value_or(Speed::normal);
  return Speed::normal;
}

// A value of the wrong type falls to a fixed side: "yes" turns enabled and paid_indexing off but
// leaves pause_on_battery on, which only a plain false turns off.
void take_setting(SearchSettings& s, std::size_t slot, const Value& v) {
  switch (slot) {
    case 0: s.enabled = v.is_boolean() && v.get<bool>(); break;
    case 1: s.speed = speed_of(v); break;
    case 2: s.paid_indexing = v.is_boolean() && v.get<bool>(); break;
    default: s.pause_on_battery = !(v.is_boolean() && !v.get<bool>()); break;
  }
}

}  // namespace

// These words must stay the ones speed_of_word accepts, or a stored speed would read back as
// normal.
std::string_view word(Speed speed) {
  switch (speed) {
    case Speed::gentle: return "gentle";
    case Speed::fast: return "fast";
    case Speed::normal: break;
  }
  return "normal";
}

SearchSettings SearchSettings::read(std::string_view text) {
  SearchSettings s;
  // The core's reader refuses a repeated key, which makes the whole file unreadable.
  auto value = tandel_base::json::parse(text);
  if (!value) return {};
  if (value->is_array()) {
    // A longer array is refused whole, while a shorter one leaves later settings at their
    // defaults: [true, "fast"] sets only enabled and speed.
    if (value->size() > std::size(settings_keys)) return {};
    for (std::size_t i = 0; i < value->size(); ++i) take_setting(s, i, (*value)[i]);
    return s;
  }
  if (!value->is_object()) return {};
  for (std::size_t i = 0; i < std::size(settings_keys); ++i) {
    // Only known keys are looked up, so others are ignored, and they are lost at the next store.
    auto it = value->find(std::string(settings_keys[i]));
    if (it != value->end()) take_setting(s, i, *it);
  }
  return s;
}

SearchSettings SearchSettings::load(const std::filesystem::path& settings_folder) {
  auto bytes = tandel_reports::files::read_whole(settings_folder / settings_file);
  // A file that cannot be read gives the defaults, and the caller sees no error.
  if (!bytes) return {};
  return read(*bytes);
}

// Built by hand without escaping, which works because the values are only true, false and fixed
// speed words. The key names must match settings_keys.
std::string SearchSettings::text() const {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  std::string out = "{\n  \"enabled\": ";
  out += flag(enabled);
  out += ",\n  \"speed\": \"";
  out += word(speed);
  out += "\",\n  \"paid_indexing\": ";
  out += flag(paid_indexing);
  out += ",\n  \"pause_on_battery\": ";
  out += flag(pause_on_battery);
  out += "\n}\n";
  return out;
}

StoreResult<void> SearchSettings::store(const std::filesystem::path& settings_folder) const {
  auto written = tandel_reports::files::write_atomic(settings_folder / settings_file, text());
  if (!written) return std::unexpected(StoreError(written.error()));
  return {};
}

}  // namespace tandel_search::settings
