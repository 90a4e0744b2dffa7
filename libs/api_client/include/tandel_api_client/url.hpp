// Absolute http(s) addresses: our own small parser, the address rules of the
// server client, and which hosts are on this computer.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "anthropic/error.hpp"

namespace tandel_api_client {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // lower case; IPv6 in brackets
  std::optional<std::uint16_t> port;  // none when absent or the scheme's default
  std::string path_and_query;         // begins with "/"

  // "scheme://host[:port]/path?query"
  std::string text() const;
  // "scheme://host[:port]", the default port left out.
  std::string origin() const;

  static std::expected<Url, std::string> parse(std::string_view text);
};

// An address the client accepts: https anywhere, http only on this computer.
std::expected<Url, anthropic::error::Error> check_url(std::string_view text);
bool is_loopback_host(const Url& url);
bool is_loopback_url(std::string_view text);

}  // namespace tandel_api_client
