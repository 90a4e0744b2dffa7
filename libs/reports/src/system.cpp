// System facts for reports.
#include "tandel_reports/system.hpp"

#include <cstdlib>

#include "chars.hpp"
#include "tandel_base/utf8.hpp"
#include "walk.hpp"

namespace tandel_reports::system {

namespace {

// The value of `key` in os-release text, quotes removed; none when missing or empty.
std::optional<std::string> release_value(std::string_view text, std::string_view key) {
  // The first line with the key decides: when its value is empty the answer is none, even if a
  // later line repeats the key.
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // The character right after the key must be '=', so a search for NAME passes over NAMES=x; the
    // size test keeps that index inside the line.
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=') continue;
    std::string value = detail::trim(line.substr(key.size() + 1));
    // The size test keeps a lone quote character from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

// PRETTY_NAME wins when it has a value; otherwise NAME=Foo with VERSION_ID=3 gives "Foo 3", and
// NAME alone gives "Foo".
std::optional<std::string> os_release_name(std::string_view text) {
  if (auto pretty = release_value(text, "PRETTY_NAME")) return pretty;
  const auto name = release_value(text, "NAME");
  if (!name) return std::nullopt;
  const auto version = release_value(text, "VERSION_ID");
  return version ? *name + " " + *version : *name;
}

std::string os() {
  const auto text = detail::read_whole("/etc/os-release").value_or("");
  return os_release_name(tandel_base::utf8::sanitize(text)).value_or("Linux");
}

// A plain text search, not an XML parse: the value is whatever stands in the first <string>
// element after the key.
std::optional<std::string> product_version(std::string_view plist) {
  const auto key = plist.find("<key>ProductVersion</key>");
  if (key == std::string_view::npos) return std::nullopt;
  const auto open = plist.find("<string>", key);
  if (open == std::string_view::npos) return std::nullopt;
  // 8 is the length of "<string>".
  const auto start = open + 8;
  const auto close = plist.find("</string>", start);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string version = detail::trim(plist.substr(start, close - start));
  if (version.empty() || version.size() > 16) return std::nullopt;
  for (char c : version)
    if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
  return version;
}

std::string_view arch() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#else
  return "unknown";
#endif
}

std::optional<std::string> home() {
  const char* value = std::getenv("HOME");
  if (value == nullptr || !tandel_base::utf8::valid(value)) return std::nullopt;
  // Fewer than two characters after trimming refuses an empty or blank value and a bare "/"; the
  // value returned below is the untrimmed one.
  if (tandel_base::utf8::length(detail::trim(value)) < 2) return std::nullopt;
  return std::string(value);
}

}  // namespace tandel_reports::system
