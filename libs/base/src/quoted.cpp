// Quoting of outside values shown in English texts, so that a stray quote,
// control character or lone combining mark cannot disguise what follows it.
#include "tandel_base/quoted.hpp"

#include <fmt/format.h>
#include <unicode/uchar.h>

#include "tandel_base/utf8.hpp"

namespace tandel_base {
namespace {

bool needs_escape(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  switch (u_charType(cp)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: break;
  }
  return u_hasBinaryProperty(cp, UCHAR_GRAPHEME_EXTEND) != 0;
}

}  // namespace

std::string quoted_form(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    switch (c) {
      case U'"': out += "\\\""; continue;
      case U'\\': out += "\\\\"; continue;
      case U'\t': out += "\\t"; continue;
      case U'\r': out += "\\r"; continue;
      case U'\n': out += "\\n"; continue;
      case U'\0': out += "\\0"; continue;
      default: break;
    }
    if (needs_escape(c)) {
      out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
    } else {
      tandel_base::utf8::append(out, c);
    }
  }
  out += '"';
  return out;
}

}  // namespace tandel_base
