// UTF-8 decoding and encoding with replacement of invalid sequences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandel_base::utf8 {

inline constexpr char32_t replacement = U'\uFFFD';

// Decodes one character at `pos`, advancing it; an invalid or truncated sequence
// (overlong forms and surrogates included) yields U+FFFD and skips its maximal
// invalid prefix, as the Unicode recommendation for replacement describes.
char32_t next(std::string_view text, std::size_t& pos);

std::u32string decode(std::string_view text);
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view chars);

// The text with every invalid sequence replaced by U+FFFD.
std::string sanitize(std::string_view text);
bool valid(std::string_view text);

// Number of characters (invalid sequences count as one each).
std::size_t length(std::string_view text);

}  // namespace tandel_base::utf8
