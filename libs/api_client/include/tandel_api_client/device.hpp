// Signing this computer in by a device code approved in the browser, signing
// it out, this computer's name, and the web app's addresses and the browser.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anthropic/cancel.hpp"
#include "anthropic/error.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_api_client/http.hpp"
#include "tandel_api_client/url.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/device.hpp"

namespace tandel_api_client::device {

using std::chrono::nanoseconds;

// Why a sign-in step failed. `why` is set for Unreachable and Failed, `wait`
// (the Retry-After) may be for TooMany.
struct SignInError {
  enum Kind { Unreachable, Expired, Denied, Invalid, TooMany, Failed, Cancelled };
  Kind kind = Failed;
  std::string why;
  std::optional<nanoseconds> wait;

  static SignInError failed(std::string why) { return {Failed, std::move(why), std::nullopt}; }
  static SignInError unreachable(std::string why) { return {Unreachable, std::move(why), std::nullopt}; }
  static SignInError of(Kind kind) { return {kind, {}, std::nullopt}; }
  // English words for diagnostics; the window words each kind itself.
  std::string display() const;
  bool operator==(const SignInError&) const = default;
};

// One web-app answer, whatever its status.
struct PostAnswer {
  std::uint16_t status = 0;
  std::string body;
  std::optional<nanoseconds> retry_after;
};

// The words of a transport failure: "no answer in time", "no connection" or
// the HTTP client's own.
SignInError transport(const http::Failure& failure);

// Only tests change these.
struct DeviceAuthSetup {
  std::optional<std::filesystem::path> ca_file;
  std::shared_ptr<Clock> clock;
  nanoseconds connect_timeout = std::chrono::seconds(10);
  nanoseconds whole_timeout = std::chrono::seconds(30);
};

// One per sign-in or sign-out. Follows no redirect: the revoke carries the token.
class DeviceAuth {
 public:
  using Setup = DeviceAuthSetup;

  static std::expected<DeviceAuth, anthropic::error::Error> create(std::string_view web_base,
                                                                   tandel_protocol::ClientInfo client_info,
                                                                   Setup setup = {});

  std::expected<Url, SignInError> url(std::string_view path) const;
  std::string page(std::string_view path) const;
  // {"name":…,"version":…}
  std::string client_object() const;

  std::expected<PostAnswer, SignInError> post(std::string_view path, std::optional<std::string> body,
                                              std::optional<std::string_view> token,
                                              const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::DeviceCode, SignInError> request_code(
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // Polls until the photographer approved the device; the token fires end it
  // within 100 ms, asleep or mid-request.
  std::expected<tandel_protocol::DeviceToken, SignInError> wait_for_token(const tandel_protocol::DeviceCode& code,
                                                                          std::string_view device_name,
                                                                          const anthropic::Cancel& cancel) const;
  std::expected<void, SignInError> revoke(std::string_view token,
                                          const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;

  const Url& web_base() const { return web_base_; }
  const tandel_protocol::ClientInfo& client_info() const { return client_info_; }

  nanoseconds slow_down_step = std::chrono::seconds(5);
  nanoseconds min_interval = std::chrono::seconds(1);

 private:
  DeviceAuth() = default;
  Url web_base_;
  std::string web_text_;
  tandel_protocol::ClientInfo client_info_;
  nanoseconds whole_timeout_{};
  std::shared_ptr<http::Session> http_;
  std::shared_ptr<Clock> clock_;
};

// ---- This computer's name ------------------------------------------------------

// Where the name comes from; tests point these at scripts of their own.
struct NamePrograms {
  std::string scutil = "/usr/sbin/scutil";
  std::string hostname = "/bin/hostname";
};
// The computer name, else the host name, else none.
std::optional<std::string> device_name(const NamePrograms& programs = {});
// Runs the program once (no shell); its output trimmed, or none when it cannot
// start, fails, prints no UTF-8 or only white space.
std::optional<std::string> unix_device_name(const std::string& program, const std::vector<std::string>& args);

// ---- Web-app addresses -------------------------------------------------------------

// Base and path joined by exactly one "/".
std::string web_page(std::string_view base, std::string_view path);
// "/de/account"; English (or no language) leaves "/account".
std::string localized_path(std::string_view path, std::optional<std::string_view> lang);
// The "lang" query parameter set to the language; English changes nothing.
std::string with_lang(std::string_view address, std::optional<std::string_view> lang);
// An address under the web app in the language; any other address unchanged.
std::string localized_url(std::string_view base, std::string_view address, std::optional<std::string_view> lang);
// A one-time sign-in link of this web app: same origin, "/link/" and 43 characters.
bool is_link_to(std::string_view base, std::string_view address);

// ---- The browser -----------------------------------------------------------------------

// Stands in for the system's "open" program: the desktop's opener on Linux.
inline constexpr std::string_view browser_program = "/usr/bin/xdg-open";

using Opener = std::function<std::expected<void, std::string>(const std::string& address)>;

// Asks the browser to open the address (https, or http on this computer).
std::expected<void, std::string> open_in_browser(const std::string& address,
                                                 const std::string& program = std::string(browser_program));

struct OpenedPage {
  std::string page;                          // the plain page address
  std::expected<void, std::string> opened;   // the opener's result
  std::optional<std::string> reason;         // why a signed-in link was asked for but not used
};

// Opens a web-app page, signed in through a one-time link when the client
// holds a device token; falls back to the plain page.
OpenedPage open_web_page_in(const Opener& opener, const Client* client, const tandel_protocol::ClientInfo& client_info,
                            std::string_view base, std::string_view path, std::optional<std::string_view> lang);

}  // namespace tandel_api_client::device
