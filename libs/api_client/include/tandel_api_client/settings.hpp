// Which server, web app and token this run uses, and server.json, the small
// file that remembers them between runs.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_api_client/client.hpp"

namespace tandel_api_client::settings {

struct ServerSettings {
  std::optional<std::string> server;
  std::optional<std::string> web;
  std::optional<std::string> token;
  std::optional<std::string> signed_in_at;

  bool empty() const { return !server && !web && !token && !signed_in_at; }
  bool operator==(const ServerSettings&) const = default;

  // None when the file does not exist; a damaged file is an error, never defaults.
  static std::expected<std::optional<ServerSettings>, std::string> read(const std::filesystem::path& path);
  static std::expected<ServerSettings, std::string> parse(std::string_view text);
  std::string to_text() const;
  // Owner-only, synced, renamed over the target.
  std::expected<void, std::string> write(const std::filesystem::path& path) const;
  // Read, change, store; a record left empty deletes the file.
  static std::expected<ServerSettings, std::string> update(const std::filesystem::path& path,
                                                           const std::function<void(ServerSettings&)>& change);
};

enum class Source { CommandLine, Environment, ServerJson, BuiltIn };
std::string_view display(Source source);

struct Connection {
  std::string server;
  Source server_source = Source::BuiltIn;
  std::string web;
  Source web_source = Source::BuiltIn;
  std::optional<std::string> token;
  std::optional<Source> token_source;
  std::optional<std::int64_t> signed_in_at;

  static Connection resolve(std::optional<std::string> server_option, std::optional<std::string> env_server,
                            std::optional<std::string> env_token, std::optional<std::string> env_web,
                            const std::optional<ServerSettings>& file);
  std::expected<Client, Error> client(Client::Setup setup = {}) const;
  // "https://… (from server.json; with a token)"
  std::string describe() const;
  // The sign-in change.
  void store(ServerSettings& record, std::optional<std::string> token) const;
};

// The sign-out change.
void sign_out(ServerSettings& record);

std::expected<Connection, std::string> connect(std::optional<std::string> server_option,
                                               const std::optional<std::filesystem::path>& settings_path);

std::optional<std::string> trimmed(std::optional<std::string> text);
std::int64_t unix_now();
// Lenient: any RFC 3339 date-time with its offset, fractions dropped.
std::optional<std::int64_t> unix_seconds(std::string_view text);

}  // namespace tandel_api_client::settings
