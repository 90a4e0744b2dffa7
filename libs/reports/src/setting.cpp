// The report setting.
#include "tandel_reports/setting.hpp"

#include <cstdlib>

#include "chars.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/queue.hpp"
#include "walk.hpp"

namespace tandel_reports::setting {

namespace json = tandel_base::json;

// Trims the text and lowercases its ASCII letters before comparing, so " ON " gives true; other
// text, such as "1", gives none, which enabled() treats like an unset variable.
std::optional<bool> from_env(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  std::string v = detail::trim(*value);
  for (char& c : v)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (v == "on") return true;
  if (v == "off") return false;
  return std::nullopt;
}

// Reports are off here only when `send` can be read as false: a missing file, text that does not
// parse or an unreadable `send` all give true.
bool stored(const std::filesystem::path& support) {
  const auto text = detail::read_whole(support / "reports.json");
  if (!text) return true;
  const auto value = json::parse(*text);
  if (!value) return true;
  const auto obj = json::Object::of(*value, "struct Stored");
  if (!obj) return true;
  const auto send = obj->required<bool>("send");
  return send.value_or(true);
}

bool enabled(const std::filesystem::path& support) {
  const char* raw = std::getenv("ZIV_TANDEL_REPORTS");
  std::optional<std::string_view> value;
  if (raw != nullptr && tandel_base::utf8::valid(raw)) value = raw;
  if (const auto env = from_env(value)) return *env;
  return stored(support);
}

std::expected<void, tandel_base::IoError> store(const std::filesystem::path& support, bool send) {
  // The queue is cleared before the choice is written, so an error returned from here speaks of
  // the stored choice and not of the queue.
  if (!send) queue::Queue::in_support(support).clear();
  return files::write_atomic(support / "reports.json", send ? "{\"send\":true}\n" : "{\"send\":false}\n");
}

}  // namespace tandel_reports::setting
