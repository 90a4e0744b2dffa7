// Readers of the device sign-in answers.
#include "tandel_protocol/device.hpp"

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_protocol {

namespace json = tandel_base::json;

namespace {

// Reads the JSON answers of the device sign-in into records, and the error body of a refused
// request into words. The readers of the code and the token parse the text, require an object,
// then take members one by one, passing the first failure to the caller. The error reader works
// the other way: it reports no failure and falls back to an empty error, which words() turns into
// the HTTP status.
std::expected<TokenDevice, json::Error> read_token_device(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct TokenDevice"));
  TokenDevice d;
  d.id = TANDEL_TRY(obj.required<std::string>("id"));
  d.name = TANDEL_TRY(obj.required<std::string>("name"));
  d.client = TANDEL_TRY(obj.optional<std::string>("client"));
  return d;
}

std::expected<TokenUser, json::Error> read_token_user(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct TokenUser"));
  TokenUser u;
  u.email = TANDEL_TRY(obj.optional<std::string>("email"));
  return u;
}

}  // namespace

std::expected<DeviceCode, json::Error> DeviceCode::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct DeviceCode"));
  DeviceCode c;
  c.device_code = TANDEL_TRY(obj.required<std::string>("device_code"));
  c.user_code = TANDEL_TRY(obj.required<std::string>("user_code"));
  c.verification_uri = TANDEL_TRY(obj.required<std::string>("verification_uri"));
  c.verification_uri_complete = TANDEL_TRY(obj.optional<std::string>("verification_uri_complete"));
  c.expires_in = TANDEL_TRY(obj.required<std::uint64_t>("expires_in"));
  // An absent interval keeps the default of 5. A null is not treated as absent here: it goes
  // through json::as like other values.
  if (const json::Value* i = obj.find("interval"); i != nullptr) c.interval = TANDEL_TRY(json::as<std::uint64_t>(*i));
  return c;
}

std::expected<DeviceToken, json::Error> DeviceToken::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct DeviceToken"));
  DeviceToken t;
  t.token = TANDEL_TRY(obj.required<std::string>("token"));
  // A null device or user counts as absent. One that is present must read in full, since its
  // failure fails the whole token.
  if (const json::Value* d = obj.find("device"); d != nullptr && !d->is_null()) t.device = TANDEL_TRY(read_token_device(*d));
  if (const json::Value* u = obj.find("user"); u != nullptr && !u->is_null()) t.user = TANDEL_TRY(read_token_user(*u));
  return t;
}

OAuthError OAuthError::read(std::string_view body) {
  auto value = json::parse(body);
  if (!value || !value->is_object()) return {};
  const auto obj = json::Object::of(*value, "struct OAuthError");
  if (!obj) return {};
  OAuthError e;
  auto error = obj->optional<std::string>("error");
  auto description = obj->optional<std::string>("error_description");
  // If either member fails to read, both are dropped, so a usable error beside an unreadable
  // description is lost too and words() shows the status.
  if (!error || !description) return {};
  e.error = error->value_or("");
  e.error_description = std::move(*description);
  return e;
}

std::string OAuthError::words(std::uint16_t status) const {
  // The error decides alone: a description without an error is not shown, and status 400 gives
  // "HTTP 400".
  if (error.empty()) return fmt::format("HTTP {}", status);
  if (error_description) return fmt::format("{} ({})", error, *error_description);
  return error;
}

}  // namespace tandel_protocol
