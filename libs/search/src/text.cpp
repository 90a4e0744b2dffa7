// Text normalisation for the full-text tables: lower-casing with ICU, the
// British-to-American word table, the separator word and FTS5 phrases.
#include "tandel_search/text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>

#include "tandel_base/utf8.hpp"

namespace tandel_search::text {

namespace utf8 = tandel_base::utf8;

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  const auto cp = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(cp, UCHAR_ALPHABETIC)) return true;
  const auto type = u_charType(cp);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool is_white_space(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0; }

bool is_combining_mark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

namespace {

bool ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
bool ascii_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string_view trim(std::string_view text) {
  // ASCII ends are the common case; anything else is decoded.
  while (!text.empty() && ascii_white(text.front())) text.remove_prefix(1);
  while (!text.empty() && ascii_white(text.back())) text.remove_suffix(1);
  if (text.empty() || (static_cast<unsigned char>(text.front()) < 0x80 && static_cast<unsigned char>(text.back()) < 0x80))
    return text;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t pos = begin;
    if (!is_white_space(utf8::next(text, pos))) break;
    begin = pos;
  }
  std::size_t end = begin;
  for (std::size_t pos = begin; pos < text.size();) {
    if (!is_white_space(utf8::next(text, pos))) end = pos;
  }
  return text.substr(begin, end - begin);
}

std::string lower(std::string_view text) {
  // Most stored text is ASCII, whose full lower-casing is the ASCII one.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  auto u = icu::UnicodeString::fromUTF8(text);
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> american{{
    {"grey", "gray"},
    {"greys", "grays"},
    {"greyish", "grayish"},
    {"colour", "color"},
    {"colours", "colors"},
    {"coloured", "colored"},
    {"colourful", "colorful"},
    {"harbour", "harbor"},
    {"harbours", "harbors"},
}};

// Calls word(run) for each maximal run of characters that `in_word` accepts
// and other(chars) for the text between runs.
template <class InWord, class Word, class Other>
void runs(std::string_view text, InWord in_word, Word word, Other other) {
  std::size_t start = 0;
  bool inside = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const bool w = in_word(utf8::next(text, pos));
    if (w != inside) {
      if (at > start) {
        if (inside) word(text.substr(start, at - start));
        else other(text.substr(start, at - start));
      }
      start = at;
      inside = w;
    }
  }
  if (text.size() > start) {
    if (inside) word(text.substr(start));
    else other(text.substr(start));
  }
}

}  // namespace

std::string normalize(std::string_view text) {
  std::string low = lower(text);
  if (ascii(low)) {
    // Only the table's words change, and each is at least four letters.
    for (std::size_t i = 0; i < low.size();) {
      if (!ascii_alnum(low[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < low.size() && ascii_alnum(low[end])) ++end;
      const std::string_view w(low.data() + i, end - i);
      const auto* hit = std::find_if(american.begin(), american.end(), [&](const auto& e) { return e.first == w; });
      if (hit != american.end()) {
        low.replace(i, end - i, hit->second);
        end = i + hit->second.size();
      }
      i = end;
    }
    return low;
  }
  std::string out;
  out.reserve(low.size());
  runs(
      low, is_alphanumeric,
      [&](std::string_view w) {
        const auto* hit = std::find_if(american.begin(), american.end(), [&](const auto& e) { return e.first == w; });
        out += hit == american.end() ? w : hit->second;
      },
      [&](std::string_view o) { out += o; });
  return out;
}

namespace {

struct SpoofCloser {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker per thread: opening one loads ICU's confusables data.
USpoofChecker* spoof_checker() {
  thread_local const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* opened = uspoof_open(&status);
    if (U_FAILURE(status)) {
      if (opened) uspoof_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<USpoofChecker, SpoofCloser>(opened);
  }();
  return checker.get();
}

// The one ASCII letter (lower-cased) that the confusable skeleton of the text
// is once its combining marks are dropped, or 0.
char skeleton_letter(USpoofChecker* checker, const UChar* in, int32_t length) {
  UChar out[32];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = uspoof_getSkeleton(checker, 0, in, length, out, 32, &status);
  if (U_FAILURE(status)) return 0;
  char letter = 0;
  for (int32_t i = 0; i < n; ++i) {
    const char32_t u = out[i];
    if (is_combining_mark(u)) continue;
    const char32_t lowered = u >= 'A' && u <= 'Z' ? u + 32 : u;
    if (letter != 0 || lowered < 'a' || lowered > 'z') return 0;
    letter = static_cast<char>(lowered);
  }
  return letter;
}

char skeleton_letter(USpoofChecker* checker, UChar32 c) {
  UChar in[U16_MAX_LENGTH];
  int32_t length = 0;
  U16_APPEND_UNSAFE(in, length, c);
  return skeleton_letter(checker, in, length);
}

std::uint8_t letter_bit(char letter) {
  const auto at = separator.find(letter);
  return at == std::string_view::npos ? 0 : static_cast<std::uint8_t>(1u << at);
}

// The separator's letters a character outside ASCII stands for, as bits by
// their first place in the word: those that it, or its other case, looks like
// by ICU's confusable skeleton (Cyrillic "х", Greek "Ρ", "é"), that its
// compatibility form looks like (full-width "ｑ"), or that it folds to as the
// tokenizer folds case ("ſ"); the separator itself is matched in either case.
// Without ICU's data every character stands for every letter, as the safe side.
std::uint8_t separator_letters(char32_t c) {
  USpoofChecker* checker = spoof_checker();
  if (!checker) return 0xff;
  const auto cp = static_cast<UChar32>(c);
  std::uint8_t bits = 0;
  const UChar32 forms[] = {cp, u_foldCase(cp, U_FOLD_CASE_DEFAULT), u_toupper(cp)};
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    if (std::find(forms, forms + i, forms[i]) != forms + i) continue;
    bits |= letter_bit(skeleton_letter(checker, forms[i]));
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  icu::UnicodeString compatible;
  if (U_SUCCESS(status) && nfkd->getDecomposition(cp, compatible))
    bits |= letter_bit(skeleton_letter(checker, compatible.getBuffer(), compatible.length()));
  return bits;
}

// Documents repeat their characters: each is looked up in ICU once per thread.
bool stands_for(char32_t c, char letter) {
  thread_local std::unordered_map<char32_t, std::uint8_t> seen;
  auto it = seen.find(c);
  if (it == seen.end()) {
    if (seen.size() >= 8192) seen.clear();
    it = seen.emplace(c, separator_letters(c)).first;
  }
  return (it->second & letter_bit(letter)) != 0;
}

}  // namespace

bool could_be_separator(std::string_view word) {
  // The ASCII letters and the length decide most words; only then are the
  // other characters looked up.
  std::size_t n = 0;
  bool other = false;
  for (std::size_t pos = 0; pos < word.size();) {
    const char32_t c = utf8::next(word, pos);
    if (is_combining_mark(c)) continue;
    if (n >= separator.size()) return false;
    if (c < 0x80) {
      const char lowered = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      if (lowered != separator[n]) return false;
    } else {
      other = true;
    }
    ++n;
  }
  if (n != separator.size()) return false;
  if (!other) return true;
  n = 0;
  for (std::size_t pos = 0; pos < word.size();) {
    const char32_t c = utf8::next(word, pos);
    if (is_combining_mark(c)) continue;
    if (c >= 0x80 && !stands_for(c, separator[n])) return false;
    ++n;
  }
  return true;
}

std::string without_separator(std::string_view text) {
  if (ascii(text)) {
    // A run of seven letters is the only thing that may go.
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
      if (!ascii_alnum(out[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < out.size() && ascii_alnum(out[end])) ++end;
      if (end - i == separator.size() && could_be_separator(std::string_view(out).substr(i, end - i))) {
        out.replace(i, end - i, " ");
        end = i + 1;
      }
      i = end;
    }
    return out;
  }
  std::string out;
  out.reserve(text.size());
  runs(
      text, [](char32_t c) { return is_alphanumeric(c) || is_combining_mark(c); },
      [&](std::string_view w) {
        if (could_be_separator(w)) out += ' ';
        else out += w;
      },
      [&](std::string_view o) { out += o; });
  return out;
}

bool has_word(std::string_view text) {
  if (ascii(text)) return std::any_of(text.begin(), text.end(), ascii_alnum);
  for (std::size_t pos = 0; pos < text.size();) {
    if (is_alphanumeric(utf8::next(text, pos))) return true;
  }
  return false;
}

std::optional<std::string> phrase(std::string_view text) {
  const std::string inner = without_separator(normalize(trim(text)));
  if (!has_word(inner)) return std::nullopt;
  std::string out = "\"";
  for (const char c : inner) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::vector<std::string> compound_forms(std::string_view text) {
  std::vector<std::string> forms{std::string(text)};
  if (text.find('-') != std::string_view::npos) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    forms.push_back(std::move(spaced));
  }
  if (trim(text).find(' ') != std::string_view::npos) {
    std::string hyphened;
    runs(
        text, [](char32_t c) { return !is_white_space(c); },
        [&](std::string_view segment) {
          if (!hyphened.empty()) hyphened += '-';
          hyphened += segment;
        },
        [](std::string_view) {});
    forms.push_back(std::move(hyphened));
  }
  return forms;
}

std::vector<std::string> with_compound_forms(const std::vector<std::string>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) {
    auto forms = compound_forms(item);
    std::move(forms.begin(), forms.end(), std::back_inserter(out));
  }
  return out;
}

std::optional<std::string> any_of(const std::vector<std::string>& items) {
  std::vector<std::string> phrases;
  for (const auto& item : items) {
    if (auto p = phrase(item)) phrases.push_back(std::move(*p));
  }
  if (phrases.empty()) return std::nullopt;
  std::sort(phrases.begin(), phrases.end());
  phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
  std::string out = "(";
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if (i > 0) out += " OR ";
    out += phrases[i];
  }
  out += ')';
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    std::string kept = without_separator(normalize(trim(item)));
    if (!has_word(kept)) continue;
    if (!first) {
      out += ' ';
      out += separator;
      out += ' ';
    }
    out += kept;
    first = false;
  }
  return out;
}

}  // namespace tandel_search::text
