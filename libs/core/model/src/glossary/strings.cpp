// Reading Lightroom's translation files and cleaning their strings for display.
#include "tandel_core/glossary/strings.hpp"

#include <unicode/uchar.h>

#include <fstream>
#include <iostream>
#include <iterator>

#include "tandel_base/utf8.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::glossary {

namespace utf8 = tandel_base::utf8;

// Loads translation files into a key-to-text map and turns the stored texts into what a user
// should see. Strings::read takes in the bytes, repairs bad UTF-8 and hands them to parse, which
// keeps the well-formed entries and resolves backslash escapes. Strings::display looks a key up
// and passes the raw text to the free display function. That one decodes caret codes first and
// then removes the ampersands that mark keyboard accelerators, working on whole code points.
Strings Strings::parse(std::string_view text) {
  Strings strings;
  // With the byte order mark left in, the first line would not begin with a quote and its entry
  // would be lost.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Trailing white space only; leading white space makes the line no entry.
    const auto trimmed = util::trim(line);
    // The new length is the leading white space plus the trimmed text: for two spaces, "a" in
    // quotes and one more space it is 2 + 3 = 5. The kept leading spaces then fail the quote test
    // below.
    if (!trimmed.empty()) line = line.substr(0, static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size());
    else line = {};
    // The size test rejects a lone quote, which would pass as both first and last character.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    const std::string_view inner = line.substr(1, line.size() - 2);
    if (!inner.starts_with("$$$/")) continue;
    // The first '=' splits the entry, so "$$$/A=x=y" has the key "$$$/A" and the value "x=y".
    const auto eq = inner.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view raw = inner.substr(eq + 1);
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // Both characters of a known escape are consumed together, so two backslashes and an n give
      // a backslash and an n, not a line break. An unknown escape or a final backslash is kept as
      // written.
      if (raw[i] == '\\' && i + 1 < raw.size()) {
        const char next = raw[i + 1];
        if (next == '"' || next == '\\') { value += next; ++i; continue; }
        if (next == 'n') { value += '\n'; ++i; continue; }
        if (next == 't') { value += '\t'; ++i; continue; }
      }
      value += raw[i];
    }
    // When a key occurs twice, the later line wins.
    strings.entries_.insert_or_assign(std::string(inner.substr(0, eq)), std::move(value));
  }
  return strings;
}

std::optional<Strings> Strings::read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  if (!utf8::valid(bytes)) {
    std::cerr << "glossary: " << path.string() << " is not all UTF-8; reading it with replacements\n";
    return parse(utf8::sanitize(bytes));
  }
  return parse(bytes);
}

// The pointer refers to the text inside this object and must not outlive it. Null means the key is
// missing, while an entry with no text gives an empty string.
const std::string* Strings::raw(std::string_view key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

std::optional<std::string> Strings::display(std::string_view key) const {
  const auto* value = raw(key);
  if (value == nullptr) return std::nullopt;
  // The qualified name is needed, as a bare "display" would find the member function here.
  return glossary::display(*value);
}

namespace {

// The codes are case-sensitive: "^E" and "^e" give different letters. 'U' has no entry because
// decode_carets reads its digits itself.
std::optional<char32_t> caret_char(char32_t c) {
  switch (c) {
    case U'!': return U'\u00AC';
    case U'#': return U'\u2318';
    case U'\'': return U'\u2019';
    case U'.': return U'\u2026';
    case U'B': return U'\u2022';
    case U'C': return U'\u00A9';
    case U'D': return U'\u00B0';
    case U'E': return U'\u00EA';
    case U'I': return U'\u2206';
    case U'L': return U'\\';
    case U'R': return U'\u00AE';
    case U'S': return U'\u2211';
    case U'T': return U'\u2122';
    case U'V': return U'|';
    case U'[': return U'\u201C';
    case U']': return U'\u201D';
    case U'^': return U'^';
    case U'`': return U'`';
    case U'd': return U'\u0394';
    case U'e': return U'\u00E9';
    case U'n': return U'\n';
    case U'r': return U'\r';
    case U'{': return U'\u2018';
    case U'}': return U'\u2019';
    default: return std::nullopt;
  }
}

int hex_digit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

std::u32string decode_carets(const std::u32string& in) {
  std::u32string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != U'^' || i + 1 >= in.size()) { out += in[i]; continue; }
    if (const auto c = caret_char(in[i + 1])) { out += *c; ++i; continue; }
    // The form is seven characters long, hence i + 6 must be in range. For "^U+00E9" the digits at
    // offsets 3 to 6 build 0, 0, 14, then 14 * 16 + 9 = 233, and i += 6 with the loop's own step
    // passes all seven.
    if (in[i + 1] == U'U' && i + 6 < in.size() && in[i + 2] == U'+') {
      char32_t code = 0;
      bool ok = true;
      for (std::size_t k = 3; k < 7; ++k) {
        const int d = hex_digit(in[i + k]);
        if (d < 0) { ok = false; break; }
        code = code * 16 + static_cast<char32_t>(d);
      }
      // Surrogates are not characters and cannot be encoded as UTF-8. For these and for bad digits
      // the caret is copied below and the rest follows unchanged.
      if (ok && !(code >= 0xD800 && code <= 0xDFFF)) { out += code; i += 6; continue; }
    }
    out += in[i];
  }
  return out;
}

bool upper(char32_t c) {
  if (c >= U'A' && c <= U'Z') return true;
  // No character from 0x80 to 0xBF is uppercase, so the ICU lookup starts at 0xC0.
  return c >= 0xC0 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

// The range test must come first: isalnum is undefined for values that do not fit an unsigned
// char.
bool ascii_alnum(char32_t c) { return (c < 0x80) && (std::isalnum(static_cast<int>(c)) != 0); }

// Decides for each ampersand whether it is text or a mark. The order of the tests matters, as the
// later ones read the neighbours that the earlier ones have shown to exist.
std::u32string drop_accelerators(const std::u32string& in) {
  std::u32string out;
  out.reserve(in.size());
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = in[i];
    // A bracketed accelerator goes as a whole, with the spaces before it: "Open (&O)..." becomes
    // "Open...".
    if (c == U'(' && i + 3 < n && in[i + 1] == U'&' && ascii_alnum(in[i + 2]) && in[i + 3] == U')') {
      while (!out.empty() && out.back() == U' ') out.pop_back();
      i += 3;
      continue;
    }
    if (c != U'&') { out += c; continue; }
    // A doubled ampersand stands for one literal ampersand.
    if (i + 1 < n && in[i + 1] == U'&') { out += U'&'; ++i; continue; }
    if (i + 1 == n) { out += c; continue; }
    // An ampersand before white space is text, as in "Cut & Paste".
    if (util::is_white_space(in[i + 1])) { out += c; continue; }
    // A leading ampersand has no character before it, so it is dropped before in[i - 1] is read.
    if (i == 0) continue;
    // Between two capitals it is text: "R&D" stays, while "Save &As" becomes "Save As" because a
    // space comes before the mark.
    if (upper(in[i - 1]) && upper(in[i + 1])) { out += c; continue; }
    // Any other ampersand marks the next letter as the accelerator: dropped.
  }
  return out;
}

}  // namespace

// For example, "^U+0026File" becomes "&File" in the first pass and "File" in the second.
std::string display(std::string_view raw) {
  // Most strings hold neither mark and are copied as they are.
  const bool caret = raw.find('^') != std::string_view::npos;
  if (!caret && raw.find('&') == std::string_view::npos) return std::string(raw);
  std::u32string chars = utf8::decode(raw);
  if (caret) chars = decode_carets(chars);
  // "^U+0026" makes an ampersand, so the second pass looks at the first one's result.
  if (chars.find(U'&') != std::u32string::npos) chars = drop_accelerators(chars);
  return utf8::encode(chars);
}

}  // namespace tandel_core::glossary
