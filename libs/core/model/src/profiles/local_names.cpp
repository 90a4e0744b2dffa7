// Profile and group names as the photographer's Lightroom shows them, rebuilt
// from Lightroom's own translation strings.
#include <unicode/uchar.h>

#include <algorithm>
#include <array>

#include "tandel_base/utf8.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/profiles/local_names.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::profiles {
namespace utf8 = tandel_base::utf8;

namespace {

// Rows whose translations may open a profile name, as "modern" opens "Modern 01". The four group
// keys also match the "profile.group." prefix in make, so their text lands in both groups and
// parts; the camera key lands in parts alone.
constexpr std::array<std::string_view, 5> PART_KEYS{"profile.group.bw", "profile.group.modern", "profile.group.vintage",
                                                    "profile.group.artistic", "profile.part.camera"};

// A missing string and one that is blank after trimming both give nullopt, so make never stores an
// empty name. The result is a copy because the trimmed view points into a local.
std::optional<std::string> translation(const glossary::Strings& strings, std::string_view key) {
  const auto shown = strings.display(key);
  if (!shown) return std::nullopt;
  const auto trimmed = util::trim(*shown);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// "AdobeColor" reads "Adobe Color": a space before an upper-case letter that follows a lower-case one.
std::string split_words(std::string_view segment) {
  std::string out;
  std::size_t pos = 0;
  char32_t previous = 0;
  while (pos < segment.size()) {
    const char32_t c = utf8::next(segment, pos);
    // A previous of 0 means no letter has been read yet. A run of capitals stays whole, since no
    // lower-case letter stands before the later ones: "AILook" is left as it is.
    if (previous != 0 && u_isULowercase(static_cast<UChar32>(previous)) && u_isUUppercase(static_cast<UChar32>(c))) {
      out += ' ';
    }
    utf8::append(out, c);
    previous = c;
  }
  return out;
}

// The empty check is needed because all_of is true for an empty range.
bool all_digits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads whole characters, so white space longer than one byte also splits. The views point into
// text, which must outlive them.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  std::size_t start = std::string_view::npos;
  while (pos < text.size()) {
    const std::size_t at = pos;
    const char32_t c = utf8::next(text, pos);
    if (util::is_white_space(c)) {
      if (start != std::string_view::npos) words.push_back(text.substr(start, at - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = at;
    }
  }
  if (start != std::string_view::npos) words.push_back(text.substr(start));
  return words;
}

}  // namespace

// Builds three lookups, each keyed by the normalized English: groups and parts come from the
// glossary table, names from the keys of the translation strings themselves.
LocalNames LocalNames::make(const glossary::Strings& strings, lang::Language language) {
  LocalNames local;
  local.language = std::string(language.english_name());
  for (const auto& row : glossary::keys::table()) {
    const bool group = row.own.starts_with("profile.group.");
    const bool part = std::find(PART_KEYS.begin(), PART_KEYS.end(), row.own) != PART_KEYS.end();
    if (!group && !part) continue;
    const auto text = translation(strings, row.lightroom);
    if (!text) continue;
    if (group) local.groups.emplace_back(params::normalize(row.english), *text);
    if (part) local.parts.emplace_back(params::normalize(row.english), *text);
  }
  std::vector<std::pair<bool, std::string_view>> keys;
  for (const auto& [key, value] : strings.entries()) {
    for (const std::string_view prefix : {"$$$/CRaw/Style/Look/", "$$$/CRaw/Style/Profile/Postfix/"}) {
      if (key.starts_with(prefix)) {
        // The flag is true when a further slash follows the prefix, which means the key sits in a
        // deeper folder.
        keys.emplace_back(key.find('/', prefix.size()) != std::string::npos, key);
        break;
      }
    }
  }
  // False sorts before true, so shallow keys come first and ties go by key text. The loop below
  // relies on this order: with try_emplace, ".../Look/Warm" claims "Warm" before
  // ".../Look/Set/Warm" can.
  std::sort(keys.begin(), keys.end());
  for (const auto& [deeper, key] : keys) {
    const auto text = translation(strings, key);
    // A key with a blank translation is passed over before it claims the name, so a later key may
    // still supply it.
    if (!text) continue;
    const auto segment = key.substr(key.rfind('/') + 1);
    local.names.try_emplace(params::normalize(split_words(segment)), *text);
  }
  return local;
}

std::optional<std::string> LocalNames::group(std::string_view english) const {
  const auto key = params::normalize(english);
  for (const auto& [name, local] : groups) {
    if (name != key) continue;
    // A translation that reads the same as the English counts as none, which keeps callers from
    // printing the name twice.
    if (params::normalize(local) == key) return std::nullopt;
    return local;
  }
  return std::nullopt;
}

// Splits a name into an opening word, a middle and a numbered tail. The opening and middle are
// translated, the tail is kept as written, and one missing translation of the middle gives up the
// whole name. For "Modern 01" the opening is "Modern", the middle is empty and the tail is "01".
std::optional<std::string> LocalNames::localize(std::string_view english) const {
  const std::string_view name = util::trim(english);
  std::vector<std::string> output;
  std::string_view rest = name;
  if (name.starts_with("Adobe ")) {
    output.emplace_back("Adobe");
    rest = util::trim_start(name.substr(6));
  } else {
    for (const auto& [word, local] : parts) {
      // Counted in characters, not bytes, because the normalized word and the name as written may
      // differ in byte length.
      const std::size_t chars = utf8::length(word);
      std::size_t pos = 0;
      std::size_t taken = 0;
      while (taken < chars && pos < name.size()) {
        utf8::next(name, pos);
        ++taken;
      }
      if (taken < chars) continue;
      if (params::normalize(name.substr(0, pos)) != word) continue;
      // The opening must end at a space or at the end of the name, so "modern" does not match the
      // start of "Modernist".
      if (pos < name.size() && name[pos] != ' ') continue;
      output.push_back(local);
      rest = util::trim_start(name.substr(pos));
      break;
    }
  }
  auto words = words_of(rest);
  std::vector<std::string_view> tail;
  // Accepts "V2" or "v2"; a lone "V" is too short and stays in the middle.
  while (!words.empty()) {
    const auto last = words.back();
    const bool version = last.size() >= 2 && (last[0] == 'V' || last[0] == 'v') && all_digits(last.substr(1));
    if (!all_digits(last) && !version) break;
    // Words are taken from the back, so inserting at the front keeps their order: "Look 01 V2"
    // gives the tail "01", "V2".
    tail.insert(tail.begin(), last);
    words.pop_back();
  }
  if (words.empty()) {
    // The name was nothing but numbers, or empty, so there is nothing to translate.
    if (output.empty()) return std::nullopt;
  } else {
    std::string joined;
    for (const auto word : words) {
      if (!joined.empty()) joined += ' ';
      joined += word;
    }
    const auto found = names.find(params::normalize(joined));
    if (found == names.end()) return std::nullopt;
    output.push_back(found->second);
  }
  std::string result;
  for (const auto& part : output) {
    if (!result.empty()) result += ' ';
    result += part;
  }
  for (const auto word : tail) {
    if (!result.empty()) result += ' ';
    result += word;
  }
  if (params::normalize(result) == params::normalize(english)) return std::nullopt;
  return result;
}

}  // namespace tandel_core::profiles
