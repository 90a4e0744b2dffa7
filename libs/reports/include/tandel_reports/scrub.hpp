// Scrubbing of personal data from texts that leave the computer in a report
// or a rating: home folders, user names, e-mail addresses, tokens and codes,
// and control characters. Pure text processing; never fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tandel_reports::scrub {

// Four passes: control characters, tokens and codes, e-mail addresses,
// user-folder names.
std::string scrub(std::string_view text);

// Every occurrence of the home folder (any letter case, any separators) as "~".
std::string home(std::string_view text, std::string_view home_folder);

// At most n characters; a longer text is cut to n - 1 and ends in "…".
std::string cut(std::string_view text, std::size_t n);

// At most n bytes of UTF-8, never splitting a character; ends in "…" when cut.
std::string cut_bytes(std::string_view text, std::size_t n);

}  // namespace tandel_reports::scrub
