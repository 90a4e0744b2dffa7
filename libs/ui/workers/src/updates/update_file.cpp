// update.json: read field by field, written whole in a fixed order; every
// change loads the whole file first so the others' fields stay.
#include <cctype>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "parvel_ui/reports.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_api_client/client.hpp"

namespace parvel_ui::updates {

namespace {

using tandel_base::IoError;
using tandel_base::json::Value;

// Gives the number only when the JSON value is an unsigned integer no larger than max. A string, a
// fraction, a negative number or a larger value gives nullopt, so the caller's field stays unset
// instead of taking a truncated value.
std::optional<std::uint64_t> update_file_unsigned(const Value& v, std::uint64_t max) {
  if (!v.is_number_unsigned()) return std::nullopt;
  // The value is read at full 64-bit width before the compare, so a number beyond 32 bits is
  // caught by max and not cut down first.
  const auto n = v.get<std::uint64_t>();
  if (n > max) return std::nullopt;
  return n;
}

// Only a JSON true or false counts. A 0, a 1 or the string "true" gives nullopt, which leaves the
// field unset.
std::optional<bool> update_file_flag(const Value& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

std::optional<std::string> update_file_text(const Value& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

}  // namespace

// Never reports an error: text that does not parse, or whose top level is not an object, gives an
// UpdateFile with no field read from it. One field of the wrong type costs only that field.
// Unknown keys are skipped here and to_text does not write them, so a load followed by a save
// drops them.
UpdateFile UpdateFile::from_text(std::string_view bytes) {
  UpdateFile file;
  auto value = tandel_base::json::parse(bytes);
  if (!value || !value->is_object()) return file;
  // The timestamps may use the whole 64-bit range, so for them only the type test in
  // update_file_unsigned can fail.
  constexpr auto any = std::numeric_limits<std::uint64_t>::max();
  for (const auto& [key, v] : value->items()) {
    if (key == "dismissed") file.dismissed = update_file_text(v);
    else if (key == "handoff_version") file.handoff_version = update_file_text(v);
    else if (key == "handoff_at") file.handoff_at = update_file_unsigned(v, any);
    else if (key == "handoff_failures") {
      // The limit makes the cast to 32 bits lossless: 4294967295 is kept, while 4294967296 gives
      // nullopt and leaves handoff_failures as it was.
      if (auto n = update_file_unsigned(v, std::numeric_limits<std::uint32_t>::max())) file.handoff_failures = static_cast<std::uint32_t>(*n);
    } else if (key == "handoff_counted") file.handoff_counted = update_file_flag(v);
    else if (key == "relaunch_at") file.relaunch_at = update_file_unsigned(v, any);
    else if (key == "relaunch_collapsed") file.relaunch_collapsed = update_file_flag(v);
    else if (key == "relaunch_background") file.relaunch_background = update_file_flag(v);
    else if (key == "relaunch_at_start") file.relaunch_at_start = update_file_flag(v);
  }
  return file;
}

// A file that cannot be read gives the same empty result as a damaged one. Callers cannot tell the
// two apart, and a save after such a load writes only the fields they set themselves.
UpdateFile UpdateFile::load(const std::filesystem::path& support_dir) {
  auto text = tandel_reports::files::read_whole(support_dir / file_name);
  if (!text) return {};
  return from_text(*text);
}

// Unset fields are left out, not written as null, so from_text finds them unset again. A field
// added to the struct needs a line here and one in from_text. Without both, the next load and save
// loses it.
std::string UpdateFile::to_text() const {
  std::string out;
  tandel_base::json::Writer w(out);
  w.begin_object();
  if (dismissed) w.member("dismissed", *dismissed);
  if (handoff_version) w.member("handoff_version", *handoff_version);
  if (handoff_at) w.member("handoff_at", *handoff_at);
  if (handoff_failures) w.member("handoff_failures", *handoff_failures);
  if (handoff_counted) w.member("handoff_counted", *handoff_counted);
  if (relaunch_at) w.member("relaunch_at", *relaunch_at);
  if (relaunch_collapsed) w.member("relaunch_collapsed", *relaunch_collapsed);
  if (relaunch_background) w.member("relaunch_background", *relaunch_background);
  if (relaunch_at_start) w.member("relaunch_at_start", *relaunch_at_start);
  w.end_object();
  out.push_back('\n');
  return out;
}

// Creates the folder first, so a first save works where the folder does not exist yet. A folder
// that is already there is no error for create_directories.
std::expected<void, tandel_base::IoError> UpdateFile::save(const std::filesystem::path& support_dir) const {
  std::error_code ec;
  std::filesystem::create_directories(support_dir, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  return reports::write_settings(support_dir / file_name, to_text());
}

// Records a relaunch for take_relaunch to pick up. All four relaunch fields are set together, so
// no flag from an earlier record survives beside the new time.
std::expected<void, tandel_base::IoError> save_relaunch(const std::filesystem::path& support_dir,
                                                        const Relaunch& relaunch, std::uint64_t unix_now) {
  UpdateFile file = UpdateFile::load(support_dir);
  file.relaunch_at = unix_now;
  file.relaunch_collapsed = relaunch.collapsed;
  file.relaunch_background = relaunch.background;
  file.relaunch_at_start = relaunch.at_start;
  return file.save(support_dir);
}

// Reads the relaunch record and clears it in one go, so that a record counts for one start only.
// relaunch_at decides whether there is a record at all; missing flags count as false.
std::optional<RelaunchState> take_relaunch(const std::filesystem::path& support_dir, std::uint64_t unix_now) {
  UpdateFile file = UpdateFile::load(support_dir);
  if (!file.relaunch_at) return std::nullopt;
  const std::uint64_t at = *file.relaunch_at;
  // The flags are copied out before the resets below, which would otherwise turn them all into
  // false.
  const RelaunchState state{file.relaunch_collapsed.value_or(false), file.relaunch_background.value_or(false),
                            file.relaunch_at_start.value_or(false)};
  // The record is cleared before its age is checked, so an expired one is removed from the file
  // too. The other fields, such as dismissed, are written back as loaded.
  file.relaunch_at.reset();
  file.relaunch_collapsed.reset();
  file.relaunch_background.reset();
  file.relaunch_at_start.reset();
  // A failed save is only printed. The caller still gets the state, and the old record stays on
  // disk for the next call to find.
  if (auto saved = file.save(support_dir); !saved)
    fmt::print(stderr, "parvel-window: could not clear the relaunch record: {}\n", saved.error().text);
  // A time in the future is refused first, which also keeps the unsigned subtraction from
  // wrapping: at 1000 and unix_now 900 stops at the first test. An age of exactly
  // relaunch_max_age_secs still counts.
  if (at > unix_now || unix_now - at > relaunch_max_age_secs) return std::nullopt;
  return state;
}

// A stored text that parse_version rejects counts as nothing dismissed, so a hand-edited or
// damaged value cannot reach the caller as a version.
std::optional<std::string> load_dismissed(const std::filesystem::path& support_dir) {
  auto file = UpdateFile::load(support_dir);
  if (!file.dismissed || !tandel_api_client::parse_version(*file.dismissed)) return std::nullopt;
  return file.dismissed;
}

// The version is stored as given, without a check. load_dismissed does the parsing, so a malformed
// one is saved here but read back as nullopt.
std::expected<void, tandel_base::IoError> save_dismissed(const std::filesystem::path& support_dir,
                                                         std::string_view version) {
  UpdateFile file = UpdateFile::load(support_dir);
  file.dismissed = std::string(version);
  return file.save(support_dir);
}

// Turns the setting's text into a forced choice: true for on, false for off, nullopt for no say.
// Surrounding white space and letter case do not matter, so " ON " becomes "on" and gives true,
// while "1", "yes" and an empty text give nullopt.
std::optional<bool> forced_by(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  std::string_view v = *value;
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  std::string lower(v);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold for non-ASCII bytes. The isspace calls above cast
  // for the same reason.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "on") return true;
  if (lower == "off") return false;
  return std::nullopt;
}

// The environment is read anew at each call. A variable that is unset or not valid UTF-8 is
// treated alike: nothing is forced.
std::optional<bool> forced() {
  const char* value = std::getenv("ZIV_TANDEL_UPDATE_CHECK");
  if (value == nullptr || !tandel_base::utf8::valid(value)) return std::nullopt;
  return forced_by(std::string_view(value));
}

}  // namespace parvel_ui::updates
