// The language setting and its file.
#include "parvel_ui/l10n/setting.hpp"

#include <system_error>

#include "parvel_ui/l10n/check.hpp"
#include "parvel_ui/reports/filing.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::l10n::setting {

namespace json = tandel_base::json;

// Reads, writes and interprets the saved language choice, together with the last language code
// reported by Lightroom. Loading goes from the file's text through the parser to a plain setting,
// and missing or unusable input ends as a default setting, not an error. Saving runs the other way
// and does report failure. Resolving a tag is separate: it works from the values passed in and the
// locale table, so it touches no file.
LanguageSetting LanguageSetting::parse(std::string_view text) {
  auto value = json::parse(text);
  if (!value || !value->is_object()) return {};
  LanguageSetting out;
  for (const auto& [key, member] : value->items()) {
    if (key == "choice") {
      // A wrong type drops the whole setting, including a field already read; unknown keys are
      // just passed over.
      if (!member.is_string()) return {};
      out.choice = member.get<std::string>();
    } else if (key == "lightroom") {
      if (member.is_null()) continue;
      if (!member.is_string()) return {};
      out.lightroom = member.get<std::string>();
    }
  }
  return out;
}

LanguageSetting LanguageSetting::load(const std::filesystem::path& support) {
  auto text = tandel_reports::files::read_whole(support / "language.json");
  if (!text) return {};
  return parse(*text);
}

std::string LanguageSetting::to_json() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["choice"] = choice;
  if (lightroom) doc["lightroom"] = *lightroom;
  return json::pretty(doc) + "\n";
}

std::expected<void, tandel_base::IoError> LanguageSetting::save(const std::filesystem::path& support) const {
  std::error_code ec;
  std::filesystem::create_directories(support, ec);
  if (ec) return std::unexpected(tandel_base::IoError::from_errno(ec.value()));
  return reports::write_settings(support / "language.json", to_json());
}

// A missing code clears `now` but keeps the remembered one. True means the remembered code
// changed; nothing is written to disk here.
bool Follow::lightroom_is(std::optional<std::string> code) {
  now = code;
  if (!code) return false;
  if (setting.lightroom == code) return false;
  setting.lightroom = std::move(code);
  return true;
}

bool offered(const Locale& locale) {
  if (locale.pseudo) return false;
  for (const auto& [tag, complete] : check::complete())
    if (tag == locale.tag) return complete;
  return false;
}

std::vector<const Locale*> choices() {
  std::vector<const Locale*> out;
  for (const auto& row : LOCALES)
    if (offered(row)) out.push_back(&row);
  return out;
}

namespace {

const Locale* row_for_code(std::string_view code) {
  auto language = Language::from_lightroom(code);
  if (!language) return nullptr;
  for (const auto& row : LOCALES)
    if (!row.pseudo && row.language == *language) return &row;
  return nullptr;
}

}  // namespace

// Tries the choice, then the current code, then the remembered one; a row that `accept` refuses
// falls through to the next. The final "en" is returned without asking `accept`.
std::string_view resolve(std::string_view choice, std::optional<std::string_view> now,
                         std::optional<std::string_view> remembered, const Accept& accept) {
  if (const auto* row = Locale::find(choice); row && accept(*row)) return row->tag;
  for (auto code : {now, remembered})
    if (code)
      if (const auto* row = row_for_code(*code); row && accept(*row)) return row->tag;
  return "en";
}

}  // namespace parvel_ui::l10n::setting
