// The start-with-Lightroom setting.
#include "parvel_ui/start.hpp"

#include "parvel_ui/reports.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::start {

namespace fs = std::filesystem;

// Reads and writes one boolean stored as a small JSON object. Only a real boolean counts, so the
// string "true" or the number 1 gives no value, just like a missing file or broken JSON.
std::optional<bool> parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  auto value = tandel_base::json::parse(text);
  if (!value || !value->is_object()) return std::nullopt;
  auto found = value->find("withLightroom");
  if (found == value->end() || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

std::optional<bool> load(const fs::path& dir) {
  auto text = tandel_reports::files::read_whole(dir / file_name);
  if (!text) return std::nullopt;
  return parse(*text);
}

std::expected<void, tandel_base::IoError> save(const fs::path& dir, bool with_lightroom) {
  return reports::write_settings(dir / file_name, with_lightroom ? "{\"withLightroom\":true}\n"
                                                                  : "{\"withLightroom\":false}\n");
}

// A damaged file gives true here but no value from load(), which tells it from a setting never
// saved; a failed lookup gives false instead of throwing.
bool exists(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / file_name, ec);
}

}  // namespace parvel_ui::start
