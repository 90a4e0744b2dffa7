// Small text helpers of the client library.
#pragma once

#include <string>
#include <string_view>

namespace tandel_api_client::text {

// Without leading and trailing white space as Unicode defines it.
std::string_view trim(std::string_view s);
// Only visible ASCII (space included) and tabs: a header value we read.
bool visible_ascii(std::string_view s);
// At most `count` characters (code points) of a text, invalid bytes replaced.
std::string first_chars(std::string_view s, std::size_t count);

}  // namespace tandel_api_client::text
