// UTF-8 decoding that never fails: bad bytes become U+FFFD.
#include "tandel_base/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tandel_base::utf8 {

// Needs pos < s.size(). Each call moves pos forward by at least one byte, good or bad, so the
// loops built on it come to an end.
char32_t next(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int need;
  char32_t c;
  unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
  // C0 and C1 are left out because they could only begin a two-byte spelling of an ASCII
  // character.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2, c = b0 & 0x0F;
    // A lower second byte would spell a character below U+0800, which has a shorter form. The F0
    // bound does the same for U+10000, and the F4 bound stops at U+10FFFF.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3, c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++pos;
    return replacement;
  }
  std::size_t i = pos + 1;
  for (int k = 0; k < need; ++k, ++i) {
    // A sequence cut off by the end of the text counts as one bad character, not one per byte.
    if (i >= s.size()) {
      pos = i;
      return replacement;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    const unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
    if (b < l || b > h) {
      // Stops on the offending byte without consuming it, so it is decoded afresh: E2 82 41 gives
      // U+FFFD and then "A".
      pos = i;
      return replacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  pos = i;
  return c;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  // No character takes less than one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(next(text, pos));
  return out;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // Surrogates have no UTF-8 form; the replacement also takes three bytes, so the lines below
    // still fit.
    if (c >= 0xD800 && c <= 0xDFFF) c = replacement;
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    append(out, replacement);
  }
}

std::string encode(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) append(out, c);
  return out;
}

bool valid(std::string_view text) {
  const std::size_t n = text.size();
  for (std::size_t pos = 0; pos < n;) {
    // Plain ASCII eight bytes at a time: the common case of JSON and streamed text.
    while (pos + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + pos, 8);
      // A high bit in any byte marks non-ASCII; the byte steps below then walk up to it.
      if (word & 0x8080808080808080ull) break;
      pos += 8;
    }
    if (pos >= n) break;
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t at = pos;
    if (next(text, pos) == replacement) {
      // A literal U+FFFD (EF BF BD) is valid; anything else that decodes to it is not.
      if (pos - at != 3 || text.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
  }
  return true;
}

std::string sanitize(std::string_view text) {
  if (valid(text)) return std::string(text);
  std::string out;
  // The result can outgrow the input, as a single bad byte becomes the three bytes of U+FFFD.
  out.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();) append(out, next(text, pos));
  return out;
}

// Counts code points, not bytes: "é" as C3 A9 is one, and so is each bad sequence.
std::size_t length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) next(text, pos);
  return n;
}

}  // namespace tandel_base::utf8
