// The address parser: absolute addresses only, user information refused (it
// would carry a password), host lower-cased, IPv4 and bracketed IPv6 checked.
#include "tandel_api_client/url.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace tandel_api_client {

namespace {

// Only ASCII letters change, whatever the locale; other bytes, such as those of UTF-8 text, pass
// through as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// For a scheme without a known port this gives none, which differs from each number, so parse()
// then keeps the port as written.
std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return std::nullopt;
}

// A colon is not in the set, so "a:b:80", split at its last colon, leaves the host "a:b" and is
// refused. A percent sign passes but is never decoded.
bool host_char(char c) {
  return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// Such a host has to be a full IPv4 address: "1.2.3" is refused and not taken for a name.
bool all_digits_and_dots(std::string_view h) {
  return !h.empty() && std::all_of(h.begin(), h.end(), [](char c) { return is_digit(c) || c == '.'; });
}

// The argument is unsigned so that bytes from 0x80 up compare as large numbers and fail the upper
// bound. Spaces, control characters and non-ASCII text must arrive percent-encoded.
bool path_char(unsigned char c) { return c > 0x20 && c < 0x7f && c != '#' && c != '\\'; }

}  // namespace

std::string Url::origin() const {
  return port ? fmt::format("{}://{}:{}", scheme, host, *port) : fmt::format("{}://{}", scheme, host);
}

std::string Url::text() const { return origin() + path_and_query; }

std::expected<Url, std::string> Url::parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  // The first colon ends the scheme. "localhost:8080" therefore reads as scheme "localhost" with
  // path "8080", which check_url refuses for its scheme.
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(text[0])) return std::unexpected("relative URL without a base");
  Url url;
  for (char c : text.substr(0, colon)) {
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::unexpected("invalid scheme");
    url.scheme.push_back(lower(c));
  }
  std::string_view rest = text.substr(colon + 1);
  if (!rest.starts_with("//")) {
    if (url.scheme == "http" || url.scheme == "https") return std::unexpected("empty host");
    // An address without an authority has no host; the caller refuses it.
    url.path_and_query = std::string(rest);
    return url;
  }
  rest.remove_prefix(2);
  // Cutting the authority off first keeps the user information test away from the path, where an @
  // is allowed.
  const auto end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  if (authority.find('@') != std::string_view::npos) return std::unexpected("user information is not allowed");
  std::string_view host = authority, port_text;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::unexpected("invalid IPv6 address");
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return std::unexpected("invalid port number");
      port_text = after.substr(1);
    }
    std::string inner(host.substr(1, host.size() - 2));
    in6_addr addr{};
    if (inet_pton(AF_INET6, inner.c_str(), &addr) != 1) return std::unexpected("invalid IPv6 address");
    char buf[INET6_ADDRSTRLEN] = {};
    // Writing the address back from its bytes gives one spelling for each address: "0:0::1"
    // becomes "::1", which is_loopback_host relies on.
    inet_ntop(AF_INET6, &addr, buf, sizeof buf);
    url.host = fmt::format("[{}]", buf);
  } else {
    const auto c = authority.rfind(':');
    if (c != std::string_view::npos) {
      host = authority.substr(0, c);
      port_text = authority.substr(c + 1);
    }
    if (host.empty()) return std::unexpected("empty host");
    for (char ch : host) {
      if (!host_char(ch)) return std::unexpected("invalid domain character");
      url.host.push_back(lower(ch));
    }
    if (all_digits_and_dots(url.host)) {
      in_addr addr{};
      if (inet_pton(AF_INET, url.host.c_str(), &addr) != 1) return std::unexpected("invalid IPv4 address");
    }
  }
  if (!port_text.empty()) {
    unsigned value = 0;
    const auto [p, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), value);
    if (ec != std::errc() || p != port_text.data() + port_text.size() || value > 65535 ||
        !std::all_of(port_text.begin(), port_text.end(), is_digit))
      return std::unexpected("invalid port number");
    if (default_port(url.scheme) != value) url.port = static_cast<std::uint16_t>(value);
  }
  // The fragment never goes to the server.
  if (const auto hash = tail.find('#'); hash != std::string_view::npos) tail = tail.substr(0, hash);
  for (unsigned char ch : tail) {
    if (!path_char(ch)) return std::unexpected("invalid character in the path");
  }
  url.path_and_query = tail.empty() || tail[0] != '/' ? "/" + std::string(tail) : std::string(tail);
  return url;
}

// Decides from the text alone, without a name lookup, so a name that merely resolves to this
// computer does not count.
bool is_loopback_host(const Url& url) {
  std::string_view h = url.host;
  if (h.empty()) return false;
  if (h.starts_with('[')) h.remove_prefix(1);
  if (h.ends_with(']')) h.remove_suffix(1);
  if (h == "localhost") return true;  // already lower case
  if (h == "::1") return true;
  in_addr addr{};
  std::string v4(h);
  if (inet_pton(AF_INET, v4.c_str(), &addr) == 1) return (ntohl(addr.s_addr) >> 24) == 127;
  return false;
}

bool is_loopback_url(std::string_view text) {
  const auto url = Url::parse(text);
  return url && is_loopback_host(*url);
}

// The checks run in order and the first failure names the reason. Errors carry the text as given,
// before trimming.
std::expected<Url, anthropic::error::Error> check_url(std::string_view text) {
  using anthropic::error::Error;
  auto url = Url::parse(text);
  if (!url) return std::unexpected(Error(Error::ServerUrl{std::string(text), url.error()}));
  if (url->scheme == "http" && !is_loopback_host(*url))
    return std::unexpected(Error(Error::ServerUrl{std::string(text), "plain http is only for a server on this computer; use https://"}));
  if (url->scheme != "http" && url->scheme != "https")
    return std::unexpected(Error(Error::ServerUrl{std::string(text), "the server URL must start with https://"}));
  if (url->host.empty()) return std::unexpected(Error(Error::ServerUrl{std::string(text), "no host"}));
  return std::move(*url);
}

}  // namespace tandel_api_client
