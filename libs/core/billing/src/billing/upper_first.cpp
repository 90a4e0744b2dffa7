// The first character in upper case, through ICU's full case mapping.
#include "tandel_core/billing/upper_first.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace tandel_core::billing {

// Decodes one character from UTF-8, maps it as UTF-16 and puts the result before the untouched
// bytes that follow. A failure at any step returns the input unchanged.
std::string upper_first(std::string_view text) {
  if (text.empty()) return {};
  // Four bytes hold the longest UTF-8 character, and the small bound fits the 32-bit index however
  // long the text is.
  const auto head = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
  std::int32_t used = 0;
  UChar32 c = 0;
  U8_NEXT(text.data(), used, head, c);
  if (c < 0) return std::string(text);

  UChar one[2];
  std::int32_t one_len = 0;
  U16_APPEND_UNSAFE(one, one_len, c);
  UChar upper[16];
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t upper_len = u_strToUpper(upper, 16, one, one_len, "", &status);
  if (U_FAILURE(status)) return std::string(text);

  char bytes[64];
  std::int32_t bytes_len = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(bytes, sizeof bytes, &bytes_len, upper, upper_len, &status);
  if (U_FAILURE(status)) return std::string(text);

  std::string out(bytes, static_cast<std::size_t>(bytes_len));
  // used counts input bytes, not output ones: "ß" skips two and writes "SS".
  out.append(text.substr(static_cast<std::size_t>(used)));
  return out;
}

}  // namespace tandel_core::billing
