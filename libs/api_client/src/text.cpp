// Small text helpers of the client library.
#include "text.hpp"

#include <string>

#include "tandel_base/utf8.hpp"

namespace tandel_api_client::text {

namespace {

// Handles text by code point, with utf8::next moving a position past each character. trim uses
// white to find both ends, and first_chars counts characters, so neither cuts one in half.
bool white(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

}  // namespace

// Returns a view into the caller's text, which must outlive it; text that is all white space gives
// an empty view.
std::string_view trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t pos = begin;
    if (!white(tandel_base::utf8::next(s, pos))) break;
    begin = pos;
  }
  s.remove_prefix(begin);
  // Walk forward and remember where the last non-white character ended.
  std::size_t end = 0, pos = 0;
  // White space inside the text survives: for "a b " end moves to 1, stays there over the space,
  // then moves to 3, giving "a b".
  while (pos < s.size()) {
    if (!white(tandel_base::utf8::next(s, pos))) end = pos;
  }
  return s.substr(0, end);
}

bool visible_ascii(std::string_view s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u != '\t' && (u < 0x20 || u > 0x7e)) return false;
  }
  return true;
}

std::string first_chars(std::string_view s, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < s.size(); ++n) tandel_base::utf8::next(s, pos);
  return tandel_base::utf8::sanitize(s.substr(0, pos));
}

}  // namespace tandel_api_client::text
