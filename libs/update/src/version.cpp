// Version texts: strict for what the updater installs, lenient for announcements.
#include "tandel_update/version.hpp"

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_update/arch.hpp"

namespace tandel_update {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  // The loop variable must be unsigned: as a signed char, a UTF-8 byte would be negative, pass the
  // test for below 0x20 and be escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) out += fmt::format("\\u{{{:x}}}", c);
        else out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

namespace version {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// A non-empty run of ASCII digits that fits 32 bits.
std::optional<std::uint32_t> number(std::string_view piece, bool leading_zero_ok) {
  if (piece.empty()) return std::nullopt;
  // A lone "0" passes; "01" does not, unless the caller allows leading zeros.
  if (!leading_zero_ok && piece.size() > 1 && piece[0] == '0') return std::nullopt;
  std::uint64_t n = 0;
  for (char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so n is at most 4294967295 before the next step and the 64-bit sum
    // cannot wrap, however long the text. 4294967295 is accepted, 4294967296 is not.
    if (n > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(n);
}

}  // namespace

std::string BadVersion::message() const { return "not a version X.Y.Z (no leading zeros): " + tandel_update::quoted(text); }

// Takes exactly three numbers and trims nothing, so " 1.2.3" fails. The error carries the whole
// text, not just the piece that failed.
std::expected<Version, BadVersion> Version::from_str(std::string_view text) {
  std::uint32_t n[3];
  std::string_view rest = text;
  for (int i = 0; i < 3; ++i) {
    const auto dot = rest.find('.');
    const bool last = i == 2;
    if (last != (dot == std::string_view::npos)) return std::unexpected(BadVersion{std::string(text)});
    const auto piece = rest.substr(0, dot);
    const auto v = number(piece, false);
    if (!v) return std::unexpected(BadVersion{std::string(text)});
    n[i] = *v;
    if (!last) rest = rest.substr(dot + 1);
  }
  return Version{n[0], n[1], n[2]};
}

std::optional<Version> Version::parse(std::string_view text) {
  auto v = from_str(text);
  if (!v) return std::nullopt;
  return *v;
}

// Drops everything from the first '-' or '+' and parses the rest strictly: "1.12.0-rc.1+5" gives
// 1.12.0, but "1.12-rc" still fails.
std::optional<Version> Version::parse_lenient(std::string_view text) {
  const auto cut = text.find_first_of("-+");
  return parse(text.substr(0, cut));
}

std::string Version::to_string() const { return fmt::format("{}.{}.{}", major, minor, patch); }

std::string Version::debug() const {
  return fmt::format("Version {{ major: {}, minor: {}, patch: {} }}", major, minor, patch);
}

std::expected<Version, tandel_base::json::Error> from_json(const tandel_base::json::Value& value) {
  if (!value.is_string()) return std::unexpected(tandel_base::json::invalid_type(value, "a string"));
  auto v = Version::from_str(value.get_ref<const std::string&>());
  if (!v) return std::unexpected(tandel_base::json::Error{v.error().message()});
  return *v;
}

// Takes one to four numbers, with outer white space and leading zeros allowed. " 10.0.19041" gives
// the parts 10, 0, 19041 and len 3.
std::expected<OsVersion, BadVersion> OsVersion::from_str(std::string_view text) {
  OsVersion out;
  std::string_view rest = trim(text);
  std::size_t count = 0;
  for (;;) {
    // Tested before the write, so a fifth number is refused instead of being stored past the
    // fourth part.
    if (count == 4) return std::unexpected(BadVersion{std::string(text)});
    const auto dot = rest.find('.');
    const auto v = number(rest.substr(0, dot), true);
    if (!v) return std::unexpected(BadVersion{std::string(text)});
    out.parts[count++] = *v;
    if (dot == std::string_view::npos) break;
    rest = rest.substr(dot + 1);
  }
  out.len = count;
  return out;
}

// Prints as many parts as were read, so "15" stays "15" and "13.0" keeps its zero.
std::string OsVersion::to_string() const {
  std::string out = fmt::format("{}", parts[0]);
  for (std::size_t i = 1; i < len && i < 4; ++i) out += fmt::format(".{}", parts[i]);
  return out;
}

std::string OsVersion::debug() const {
  return fmt::format("OsVersion {{ parts: [{}, {}, {}, {}], len: {} }}", parts[0], parts[1], parts[2], parts[3], len);
}

}  // namespace version

namespace arch {

std::string_view manifest_name(Arch a) { return a == Arch::Arm64 ? "arm64" : "x86_64"; }
std::string_view debug_name(Arch a) { return a == Arch::Arm64 ? "Arm64" : "X86_64"; }

// Stands in for the macOS sysctl "sysctl.proc_translated": Linux runs natively, so
// the processor is the one the program was built for.
std::expected<Arch, std::string> this_mac() {
#if defined(__aarch64__)
  return Arch::Arm64;
#else
  return Arch::X86_64;
#endif
}

}  // namespace arch
}  // namespace tandel_update
