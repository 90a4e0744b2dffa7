// The built-in origin of updates: download base, release key, root certificates.
#include "tandel_update/source.hpp"

#include <cstdlib>
#include <optional>

#include "tandel_base/product.hpp"
#include "test_source.hpp"
#include "update_build.hpp"

#if TANDEL_UPDATER_TEST_SOURCE
#include <mutex>

#include "tandel_reports/files.hpp"
#endif

namespace tandel_update::source {

namespace {

// Supplies the download base, the accepted signing keys and the root certificates to the rest of
// the updater. The values are built in, but a build with TANDEL_UPDATER_TEST_SOURCE lets an
// environment variable, looked up on each call, replace each of them. key_from_hex serves both key
// sources and refuses anything but exactly 64 hex digits.
std::optional<std::array<std::uint8_t, 32>> key_from_hex(std::string_view hex) {
  if (hex.size() != 64) return std::nullopt;
  std::array<std::uint8_t, 32> out{};
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < 32; ++i) {
    const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit is the upper half: "1f" gives 1 << 4 | 15 = 31.
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return out;
}

}  // namespace

std::string download_base() {
#if TANDEL_UPDATER_TEST_SOURCE
  if (const char* v = std::getenv(test::download_base_var)) return v;
#endif
  return std::string(tandel_base::product::download_url);
}

std::vector<TrustedKey> trusted_keys() {
#if TANDEL_UPDATER_TEST_SOURCE
  // The form is id:hex,id:hex. A set variable replaces the built-in key even when no entry in it
  // is usable.
  if (const char* v = std::getenv(test::keys_var)) {
    std::vector<TrustedKey> table;
    std::string_view rest = v;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const auto entry = rest.substr(0, comma);
      // Without a comma the entry was all that remained, so the last one needs no comma after it.
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      const auto colon = entry.find(':');
      if (colon == std::string_view::npos) continue;
      if (auto key = key_from_hex(entry.substr(colon + 1))) table.push_back({std::string(entry.substr(0, colon)), *key});
    }
    return table;
  }
#endif
  // The build checks the setting is 64 hex digits; a bad one leaves the table empty.
  auto key = key_from_hex(build::public_key_hex);
  if (!key) return {};
  return {TrustedKey{std::string(build::public_key_id), *key}};
}

std::string_view ca_bundle() {
#if TANDEL_UPDATER_TEST_SOURCE
  if (const char* v = std::getenv(test::ca_file_var)) {
    // Read once per path; the string lives as long as the process.
    static std::mutex mutex;
    static std::string path, pem;
    std::lock_guard lock(mutex);
    // A file that cannot be read gives an empty bundle, which is kept until the path changes.
    if (path != v) {
      path = v;
      pem = tandel_reports::files::read_whole(path).value_or(std::string());
    }
    return pem;
  }
#endif
  return build::ca_bundle();
}

}  // namespace tandel_update::source
