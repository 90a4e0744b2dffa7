// Where updates come from: the download base and the trusted keys. Built in;
// a test build (TANDEL_UPDATER_TEST_SOURCE) may take them from its environment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_update::source {

// "https://host", no trailing slash.
std::string download_base();

struct TrustedKey {
  std::string id;                      // 8 lowercase hex digits
  std::array<std::uint8_t, 32> key{};  // compressed ed25519 point

  bool operator==(const TrustedKey&) const = default;
};

// The built-in table (one key).
std::vector<TrustedKey> trusted_keys();

// The PEM roots server certificates are checked against.
std::string_view ca_bundle();

}  // namespace tandel_update::source
