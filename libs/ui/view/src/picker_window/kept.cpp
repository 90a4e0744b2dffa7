// "picker.json": the picker window's frame between runs. Read leniently (an
// array of the four numbers is taken too) and used only when it can place a
// window: four finite numbers and a size above zero.
#include <cmath>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/reports/filing.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::picker_window {

namespace {

namespace json = tandel_base::json;

// Missing members and values of another type both become nullopt; integers are accepted and
// converted.
std::optional<double> picker_number(const json::Value* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

}  // namespace

// Accepts the object that to_text writes, ignoring additional keys, or an array in the order x, y,
// w, h. An array of another length or any other JSON value leaves the four numbers unset and is
// refused below.
std::optional<Kept> parse(std::string_view text) {
  auto value = json::parse(text);
  if (!value) return std::nullopt;
  std::optional<double> x, y, w, h;
  if (value->is_object()) {
    // The pointer refers into value, so it must not outlive it.
    auto member = [&](const char* key) -> const json::Value* {
      auto it = value->find(key);
      return it == value->end() ? nullptr : &*it;
    };
    x = picker_number(member("x"));
    y = picker_number(member("y"));
    w = picker_number(member("w"));
    h = picker_number(member("h"));
  } else if (value->is_array() && value->size() == 4) {
    x = picker_number(&(*value)[0]);
    y = picker_number(&(*value)[1]);
    w = picker_number(&(*value)[2]);
    h = picker_number(&(*value)[3]);
  }
  // One bad number rejects the whole frame; no default is filled in.
  if (!x || !y || !w || !h) return std::nullopt;
  const Kept kept{*x, *y, *w, *h};
  if (!std::isfinite(kept.x) || !std::isfinite(kept.y) || !std::isfinite(kept.w) || !std::isfinite(kept.h))
    return std::nullopt;
  // Only the size has to be positive: x and y may be negative, as on a display left of or above
  // the main one.
  if (!(kept.w > 0) || !(kept.h > 0)) return std::nullopt;
  return kept;
}

// An unreadable file and an unusable one look the same to the caller, which then places the window
// as if nothing had been kept.
std::optional<Kept> load(const std::filesystem::path& support_dir) {
  auto text = tandel_reports::files::read_whole(support_dir / file_name);
  if (!text) return std::nullopt;
  return parse(*text);
}

// The ordered type keeps the members in the order they are added here.
std::string to_text(const Kept& kept) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["x"] = kept.x;
  doc["y"] = kept.y;
  doc["w"] = kept.w;
  doc["h"] = kept.h;
  return json::pretty(doc) + "\n";
}

std::expected<void, tandel_base::IoError> save(const std::filesystem::path& support_dir, const Kept& kept) {
  std::error_code ec;
  // The folder must exist before the file is written. One that is already there is no error, and
  // the error_code overload reports failures without throwing.
  std::filesystem::create_directories(support_dir, ec);
  if (ec) return std::unexpected(tandel_base::IoError::from_errno(ec.value()));
  return reports::write_settings(support_dir / file_name, to_text(kept));
}

// Without a support folder nothing is written or reported. A failed save goes to stderr only, so
// the caller carries on.
void save_or_report(const std::optional<std::filesystem::path>& support_dir, const Kept& kept) {
  if (!support_dir) return;
  if (auto saved = save(*support_dir, kept); !saved)
    std::fputs(fmt::format("parvel-window: could not keep where the picker window was: {}\n", saved.error().text).c_str(),
               stderr);
}

}  // namespace parvel_ui::picker_window
