// Base64 in the standard alphabet with "=" padding (RFC 4648 section 4).
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace tandel_base::base64 {

std::string encode(std::string_view bytes);

// Strict: white space around the text is ignored, nothing else is. The length
// must be a multiple of four, padding is required, unused bits must be zero,
// and the URL-safe characters "-" and "_" are refused. Errors are English texts.
std::expected<std::string, std::string> decode(std::string_view text);

}  // namespace tandel_base::base64
