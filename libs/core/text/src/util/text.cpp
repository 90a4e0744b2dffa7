// Small text helpers over UTF-8: trimming, cutting, case.
#include "tandel_core/util/text.hpp"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "tandel_base/utf8.hpp"

namespace tandel_core::util {

// Trims, lowercases, cuts and compares UTF-8 text. The trimming functions test whole decoded
// characters against this white-space set and return views into the caller's buffer, which must
// outlive them; lowercasing and cutting return strings of their own.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_start(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t pos = begin;
    if (!is_white_space(tandel_base::utf8::next(text, pos))) break;
    begin = pos;
  }
  return text.substr(begin);
}

std::string_view trim(std::string_view text) {
  text = trim_start(text);
  // The end of the last character that is not white space.
  std::size_t end = 0, pos = 0;
  // The decoder moves pos past the character it reads, so end lands between characters, and an
  // empty remainder leaves it at 0.
  while (pos < text.size())
    if (!is_white_space(tandel_base::utf8::next(text, pos))) end = pos;
  return text.substr(0, end);
}

std::string to_lower(std::string_view text) {
  // ASCII needs no trip through UTF-16.
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string out;
  if (ascii) {
    out.assign(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toLower(icu::Locale::getRoot());
  u.toUTF8String(out);
  return out;
}

Cut first_chars(std::string_view text, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Continuation bytes are skipped above, so the cut falls on a character's first byte: "aéb"
    // with max 2 stops at byte 3 and gives "aé". Text of exactly max characters comes back uncut.
    if (chars == max) return {std::string(text.substr(0, i)), true};
    ++chars;
  }
  return {std::string(text), false};
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes are compared first because this form of std::equal reads as many bytes from b as a
  // holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

}  // namespace tandel_core::util
