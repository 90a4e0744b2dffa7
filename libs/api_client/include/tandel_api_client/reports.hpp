// What the report, rating and web-link calls share with their callers: which
// pages a one-time link may be asked for, and the host of an address for display.
// The calls themselves are members of `Client` (client.hpp).
#pragma once

#include <string_view>

namespace tandel_api_client {

// Exactly "/account", "/pricing" or "/account/devices", byte for byte.
bool is_web_link_path(std::string_view path);
// The host part of an address (port kept, a leading "www." dropped); may be empty.
std::string_view web_host(std::string_view address);

}  // namespace tandel_api_client
