// The quoted form of a value given by the agent or a user inside an English
// text: between double quotes, with backslash and double quote escaped, tab,
// carriage return, line feed and NUL as \t \r \n \0, and other unprintable or
// combining characters as \u{hex}.
#pragma once

#include <string>
#include <string_view>

namespace tandel_base {

std::string quoted_form(std::string_view text);

}  // namespace tandel_base
