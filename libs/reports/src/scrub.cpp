// The scrubber works on decoded characters: each pass reads the previous
// pass's array and writes a new one, so the whole is linear in the text.
#include "tandel_reports/scrub.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <array>

#include "chars.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_reports::scrub {

namespace {

using Text = std::u32string;
using View = std::u32string_view;
namespace utf8 = tandel_base::utf8;

bool ascii_alnum(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
char32_t ascii_lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Alphabetic or numeric in Unicode.
bool alnum(char32_t c) {
  // Plain ASCII is answered without calling ICU.
  if (c < 0x80) return ascii_alnum(c);
  const auto u = static_cast<UChar32>(c);
  if (u_isUAlphabetic(u)) return true;
  const auto t = u_charType(u);
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

// The full lower-case mapping of one character.
std::u16string lower(char32_t c) {
  // One character needs up to two UTF-16 units. The target has room for more, because a full
  // mapping can yield several characters.
  std::array<UChar, 2> src{};
  int32_t len = 0;
  UBool err = false;
  U16_APPEND(src.data(), len, 2, static_cast<UChar32>(c), err);
  (void)err;
  std::array<UChar, 8> dst{};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = u_strToLower(dst.data(), static_cast<int32_t>(dst.size()), src.data(), len, "", &status);
  // If the mapping fails, the character stands for itself, so it still equals its own kind.
  if (U_FAILURE(status)) return std::u16string(src.data(), static_cast<std::size_t>(len));
  return std::u16string(dst.data(), static_cast<std::size_t>(n));
}

// Equal characters and ASCII pairs are settled first; only the rest pay for the ICU mapping.
bool same_folded(char32_t a, char32_t b) {
  if (a == b) return true;
  if (a < 0x80 && b < 0x80) return ascii_lower(a) == ascii_lower(b);
  return lower(a) == lower(b);
}

// ASCII case-insensitive match of `word` at `at`.
bool starts_ci(View s, std::size_t at, std::string_view word) {
  // The word must be given in lower case, since only the text's side is lowered. A word that would
  // run past the end does not match.
  if (at + word.size() > s.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (ascii_lower(s[at + i]) != static_cast<char32_t>(word[i])) return false;
  return true;
}

bool starts_exact(View s, std::size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (s[at + i] != static_cast<char32_t>(word[i])) return false;
  return true;
}

void put(Text& out, std::string_view ascii) {
  for (char c : ascii) out.push_back(static_cast<char32_t>(c));
}

bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Returns the index just after the longest stretch from `at` that satisfies the test, or `at`
// itself if the first character fails or the text has ended.
template <class Pred>
std::size_t run(View s, std::size_t at, Pred ok) {
  std::size_t end = at;
  while (end < s.size() && ok(s[end])) ++end;
  return end;
}

// ---- Pass 1: control characters.
void pass_controls(Text& s) {
  for (auto& c : s) {
    // Tab, line feed and carriage return stay. Other control characters are replaced one for one,
    // so the text keeps its length in characters.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F)) c = utf8::replacement;
  }
}

// ---- Pass 2: tokens and codes.
bool token_char(char32_t c) { return ascii_alnum(c) || c == '-' || c == '_'; }
bool query_char(char32_t c) { return ascii_alnum(c) || in(c, U"%+-./=_~"); }
bool bearer_char(char32_t c) { return ascii_alnum(c) || in(c, U"+-./=_~"); }

// Replaces secrets from left to right. At each position it tries the known prefixes, then the key
// forms, then "bearer"; if none applies, it copies one character and moves on.
Text pass_tokens(View s) {
  const std::string_view own = tandel_base::product::token_prefix;
  const std::string_view provider = tandel_base::product::provider_key_prefix;
  Text out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    // Own tokens and provider keys: the prefix and its run, whatever follows.
    if (starts_exact(s, i, own) || starts_exact(s, i, provider)) {
      const std::size_t len = starts_exact(s, i, own) ? own.size() : provider.size();
      i = run(s, i + len, token_char);
      put(out, "<token>");
      continue;
    }
    // key=value forms: kept key, replaced value of 8 or more characters.
    bool done = false;
    // The key is kept so that a reader can see what was there: "code=abcdefgh&x=1" becomes
    // "code=<token>&x=1", as '&' ends the value. A value under 8 characters stays, so "code=404"
    // survives.
    for (std::string_view key : {std::string_view("token="), std::string_view("code="), std::string_view("/link/")}) {
      if (!starts_ci(s, i, key)) continue;
      const std::size_t from = i + key.size();
      const std::size_t end = key == "/link/" ? run(s, from, token_char) : run(s, from, query_char);
      if (end - from >= 8) {
        out.append(s.substr(i, key.size()));
        put(out, "<token>");
        i = end;
        done = true;
      }
      // The three keys begin differently, so once one has matched the others cannot.
      break;
    }
    if (done) continue;
    // The word must not continue a longer one, must be followed by at least one blank or tab, and
    // needs 8 or more characters after that. Word and blanks are kept as written.
    if (starts_ci(s, i, "bearer") && (i == 0 || !alnum(s[i - 1]))) {
      const std::size_t blanks = run(s, i + 6, [](char32_t c) { return c == ' ' || c == '\t'; });
      if (blanks > i + 6) {
        const std::size_t end = run(s, blanks, bearer_char);
        if (end - blanks >= 8) {
          out.append(s.substr(i, blanks - i));
          put(out, "<token>");
          i = end;
          continue;
        }
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// ---- Pass 3: e-mail addresses.
bool local_char(char32_t c) { return ascii_alnum(c) || in(c, U"%+-._"); }
bool domain_char(char32_t c) { return ascii_alnum(c) || c == '-' || c == '.'; }

bool is_domain(View d) {
  if (d.empty() || d.front() == '.' || d.find(U'.') == View::npos || d.find(U"..") != View::npos) return false;
  const View last = d.substr(d.rfind(U'.') + 1);
  if (last.size() < 2) return false;
  for (char32_t c : last)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// Looks for each '@' and widens from it in both directions. `copied` marks how much of the input
// has been dealt with, and text between matches is copied in one piece.
Text pass_emails(View s) {
  Text out;
  out.reserve(s.size());
  std::size_t copied = 0;
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (s[at] != '@' || at < copied) continue;
    std::size_t local = at;
    while (local > 0 && local_char(s[local - 1])) --local;
    if (local == at) continue;
    std::size_t end = run(s, at + 1, domain_char);
    while (end > at + 1 && (s[end - 1] == '-' || s[end - 1] == '.')) --end;
    if (!is_domain(s.substr(at + 1, end - at - 1))) continue;
    if (local > copied) out.append(s.substr(copied, local - copied));
    put(out, "<email>");
    copied = end;
  }
  out.append(s.substr(std::min(copied, s.size())));
  return out;
}

// ---- Pass 4: user-folder names.
enum class Sep { none, slash, backslash };

// The separator at `at` and its length.
Sep separator(View s, std::size_t at, std::size_t& len) {
  if (at >= s.size()) return Sep::none;
  if (s[at] == '/') return len = 1, Sep::slash;
  if (s[at] == '\\') return len = 1, Sep::backslash;
  if (starts_ci(s, at, "%2f")) return len = 3, Sep::slash;
  if (starts_ci(s, at, "%5c")) return len = 3, Sep::backslash;
  return Sep::none;
}

// An ordinary space does not end a name, since user names may contain one: "/Users/Ann Lee/x"
// becomes "/Users/<user>/x". The caller must pass a position inside the text.
bool ends_name(View s, std::size_t at) {
  const char32_t c = s[at];
  if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') return true;
  if (in(c, U"\"')*,/:;<>?\\]`|}")) return true;
  if (starts_ci(s, at, "%2f") || starts_ci(s, at, "%5c")) return true;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Finds a separator, the word "users" or "home", another separator and a name, and replaces only
// the name. Everything before the name is copied as it was written.
Text pass_user_folders(View s) {
  Text out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t first_len = 0;
    const Sep first = separator(s, i, first_len);
    bool replaced = false;
    if (first != Sep::none) {
      for (std::string_view word : {std::string_view("users"), std::string_view("home")}) {
        const std::size_t w = i + first_len;
        if (!starts_ci(s, w, word)) continue;
        std::size_t second_len = 0;
        const Sep second = separator(s, w + word.size(), second_len);
        if (second == Sep::none) continue;
        // "home" is a commoner word, so it counts only between forward slashes, plain or encoded,
        // and not straight after a colon. "C:/home/ann" is left alone.
        if (word == "home" && (first != Sep::slash || second != Sep::slash || (i > 0 && s[i - 1] == ':'))) continue;
        std::size_t name = w + word.size() + second_len;
        // Skips repeated separators, so paths with doubled backslashes, as in JSON text, are
        // handled too.
        for (std::size_t len = 0; separator(s, name, len) != Sep::none;) name += len;
        std::size_t end = name;
        while (end < s.size() && !ends_name(s, end)) ++end;
        while (end > name && s[end - 1] == ' ') --end;
        // There is no name here when the text ends or a closing character follows. As '<' is one
        // of those, a name already replaced by "<user>" is left unchanged by a second scrub.
        if (end == name) continue;
        // The shared folder names no user. The length test keeps a longer name such as "sharedann"
        // from slipping through.
        if (word == "users" && end - name == 6 && starts_ci(s, name, "shared")) continue;
        out.append(s.substr(i, name - i));
        put(out, "<user>");
        i = end;
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(s[i++]);
  }
  return out;
}

bool sep_char(char32_t c) { return c == '/' || c == '\\'; }
bool name_char(char32_t c) { return alnum(c) || c == '-' || c == '.' || c == '_'; }

}  // namespace

}  // namespace tandel_reports::scrub

namespace tandel_reports::detail {
bool is_alnum(char32_t c) { return scrub::alnum(c); }

// Strips Unicode white space, not just ASCII blanks, so it has to decode the text first.
std::string trim(std::string_view text) {
  const auto s = tandel_base::utf8::decode(text);
  const auto space = [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; };
  std::size_t b = 0, e = s.size();
  while (b < e && space(s[b])) ++b;
  while (e > b && space(s[e - 1])) --e;
  return tandel_base::utf8::encode(std::u32string_view(s).substr(b, e - b));
}
}  // namespace tandel_reports::detail

namespace tandel_reports::scrub {

// Each pass works on the result of the one before. The placeholders hold no '@' and begin with
// '<', which ends a token run and a folder name, so later passes do not take them apart.
std::string scrub(std::string_view text) {
  Text s = utf8::decode(text);
  pass_controls(s);
  s = pass_tokens(s);
  s = pass_emails(s);
  s = pass_user_folders(s);
  return utf8::encode(s);
}

// Replaces each occurrence of the home folder by "~", whatever its separators and letter case:
// with the home folder "/Users/ann", "/users/Ann/x" becomes "~/x". The folder is split into its
// parts, which are then matched one after another.
std::string home(std::string_view text, std::string_view home_folder) {
  const Text h = utf8::decode(home_folder);
  std::vector<View> parts;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < h.size();) {
    const std::size_t end = run(h, i, [](char32_t c) { return !sep_char(c); });
    if (end > i) {
      // The parts are views into h, so h must stay alive and unchanged while they are used.
      parts.emplace_back(View(h).substr(i, end - i));
      chars += end - i;
    }
    i = end + 1;
  }
  // A folder with fewer than two characters besides separators, such as "/", would match far too
  // much, so the text is returned unchanged.
  if (chars < 2) return std::string(text);
  // True for "/Users/ann" but not for "C:\Users\ann", where the drive is simply the first part.
  const bool rooted = !h.empty() && sep_char(h.front());

  const Text s = utf8::decode(text);
  Text out;
  out.reserve(s.size());
  const auto match_at = [&](std::size_t at) -> std::size_t {  // end of the match, or 0
    // A match may not begin inside a longer name. For a rooted folder a colon before it also rules
    // it out, so "C:/Users/ann" is not taken for "/Users/ann".
    if (at > 0 && (name_char(s[at - 1]) || (rooted && s[at - 1] == ':'))) return 0;
    std::size_t p = at;
    if (rooted) {
      p = run(s, p, sep_char);
      if (p == at) return 0;
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (k > 0) {
        // One or more separators of either kind are accepted between parts, which covers escaped
        // backslashes.
        const std::size_t q = run(s, p, sep_char);
        if (q == p) return 0;
        p = q;
      }
      for (char32_t c : parts[k]) {
        if (p >= s.size() || !same_folded(s[p], c)) return 0;
        ++p;
      }
    }
    // The folder's last part must end here as well, or "/Users/anna" would match "/Users/ann" and
    // become "~a".
    if (p < s.size() && name_char(s[p])) return 0;
    return p;
  };
  for (std::size_t i = 0; i < s.size();) {
    // An end of 0 can safely mean no match, because a real match covers at least two characters.
    if (const std::size_t end = match_at(i)) {
      static constexpr View escaped = U"\\\\\\\\?\\\\";
      static constexpr View plain = U"\\\\?\\";
      if (View(out).ends_with(escaped)) out.resize(out.size() - escaped.size());
      else if (View(out).ends_with(plain)) out.resize(out.size() - plain.size());
      out.push_back('~');
      i = end;
    } else {
      out.push_back(s[i++]);
    }
  }
  return utf8::encode(out);
}

std::string cut(std::string_view text, std::size_t n) {
  const Text s = utf8::decode(text);
  if (s.size() <= n) return std::string(text);
  // The ellipsis counts as one of the n characters: "abcdef" cut to 4 gives "abc" and the
  // ellipsis.
  Text out(s.substr(0, n == 0 ? 0 : n - 1));
  out.push_back(U'\u2026');
  return utf8::encode(out);
}

std::string cut_bytes(std::string_view text, std::size_t n) {
  if (text.size() <= n) return std::string(text);
  // The ellipsis takes 3 bytes in UTF-8. Without room for it the result is empty, which also keeps
  // the subtraction below from wrapping.
  if (n < 3) return {};
  std::size_t keep = n - 3;
  // Back up to a character boundary (continuation bytes are 10xxxxxx).
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  // With n = 6 and "ab", a two-byte letter and more text, keep starts at 3, inside that letter,
  // and backs up to 2. The result is "ab" and the ellipsis, 5 bytes in all.
  return std::string(text.substr(0, keep)) + "\u2026";
}

}  // namespace tandel_reports::scrub
