// The web app's answers in the device sign-in: the code, the token and the
// OAuth error body of a refused request.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace tandel_base::json {
struct Error;
}

namespace tandel_protocol {

struct DeviceCode {
  std::string device_code;
  std::string user_code;
  std::string verification_uri;
  std::optional<std::string> verification_uri_complete;
  std::uint64_t expires_in = 0;
  std::uint64_t interval = 5;

  static std::expected<DeviceCode, tandel_base::json::Error> from_text(std::string_view text);
  // The page to open: the complete one when given.
  const std::string& sign_in_page() const {
    return verification_uri_complete ? *verification_uri_complete : verification_uri;
  }
};

struct TokenDevice {
  std::string id;
  std::string name;
  std::optional<std::string> client;
};

struct TokenUser {
  std::optional<std::string> email;
};

struct DeviceToken {
  std::string token;
  std::optional<TokenDevice> device;
  std::optional<TokenUser> user;

  static std::expected<DeviceToken, tandel_base::json::Error> from_text(std::string_view text);
};

struct OAuthError {
  std::string error;  // empty when absent
  std::optional<std::string> error_description;

  // Anything that is not such an object reads as the empty error.
  static OAuthError read(std::string_view body);
  // "error (description)", "error", or "HTTP status" when the error is empty.
  std::string words(std::uint16_t status) const;
};

}  // namespace tandel_protocol
