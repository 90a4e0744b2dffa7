// The language table and the reading of locale tags.
#include "tandel_core/lang/language.hpp"

#include <string>
#include <vector>

#include "tandel_core/util/text.hpp"

namespace tandel_core::lang {
namespace {

struct Row {
  std::string_view tag, folder, native, english;
  unsigned script;
};

// Rows must stand in the order of `Language::Id`, because the accessors index by id: `PtBr` is 6
// and so the seventh row. A missing row would still compile and leave an empty one at the end.
constexpr std::array<Row, Language::count> rows{{
    {"en", "en", "English", "English", 0},
    {"de", "de", "Deutsch", "German", 1},
    {"es", "es", "Español", "Spanish", 1},
    {"fr", "fr", "Français", "French", 1},
    {"it", "it", "Italiano", "Italian", 1},
    {"nl", "nl", "Nederlands", "Dutch", 1},
    {"pt-BR", "pt", "Português (Brasil)", "Portuguese (Brazil)", 1},
    {"ru", "ru", "Русский", "Russian", 1},
    {"sv", "sv", "Svenska", "Swedish", 1},
    {"nb", "nb", "Norsk", "Norwegian", 1},
    {"pl", "pl", "Polski", "Polish", 1},
    {"ja", "ja", "日本語", "Japanese", 2},
    {"zh-Hans", "zh_cn", "简体中文", "Chinese (Simplified)", 2},
    {"zh-Hant", "zh_tw", "繁體中文", "Chinese (Traditional)", 2},
    {"ko", "ko", "한국어", "Korean", 2},
    {"th", "th", "ไทย", "Thai", 2},
}};

}  // namespace

// Brings the tag to lower case with dashes, drops encoding and modifier, and splits it into
// pieces. The first piece picks the language; later pieces matter only for Chinese.
std::optional<Language> Language::from_tag(std::string_view tag) {
  std::string text(util::trim(tag));
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = '-';
  }
  // de_DE.UTF-8 and de_DE@euro both name German of Germany.
  text = text.substr(0, text.find_first_of("@."));

  // The pieces are views into `text`, which must not change from here on.
  std::vector<std::string_view> pieces;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t dash = rest.find('-');
    const std::string_view piece = rest.substr(0, dash);
    // Empty pieces are skipped, so a leading or doubled dash does no harm: "de--AT" reads as
    // German.
    if (!piece.empty()) pieces.push_back(piece);
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  if (pieces.empty()) return std::nullopt;

  const std::string_view primary = pieces.front();
  // Any region of Portuguese gets the Brazilian row, the only one there is.
  if (primary == "pt") return PtBr;
  if (primary == "nb" || primary == "no" || primary == "nn") return Nb;
  if (primary == "zh") {
    bool traditional = false, simplified = false;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      const std::string_view p = pieces[i];
      if (p == "hans") simplified = true;
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") traditional = true;
    }
    // A simplified script tag outweighs the region: "zh-Hans-TW" is simplified, "zh-TW"
    // traditional. Bare "zh" is simplified.
    return traditional && !simplified ? ZhHant : ZhHans;
  }
  // Portuguese, Norwegian and Chinese are left out because they returned above; the tags of the
  // others are a single lower-case piece, so plain equality is enough.
  for (const Language language : {En, De, Es, Fr, It, Nl, Ru, Sv, Pl, Ja, Ko, Th})
    if (language.tag() == primary) return language;
  return std::nullopt;
}

std::optional<Language> Language::from_lightroom(std::string_view tag) { return from_tag(tag); }

Language Language::from_hello(std::optional<std::string_view> tag) {
  if (!tag) return En;
  return from_tag(*tag).value_or(En);
}

// The index is not checked: this relies on `id_` being one of the enum's values.
std::string_view Language::tag() const { return rows[id_].tag; }
std::string_view Language::lightroom_folder() const { return rows[id_].folder; }
std::string_view Language::native_name() const { return rows[id_].native; }
std::string_view Language::english_name() const { return rows[id_].english; }
unsigned Language::script_class() const { return rows[id_].script; }

}  // namespace tandel_core::lang
