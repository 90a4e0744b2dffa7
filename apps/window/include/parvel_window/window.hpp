// parvel-window's start: the command line, the informational options, the
// single-instance lock and everything resolved before the window opens.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/account/client.hpp"
#include "parvel_ui/environment.hpp"
#include "parvel_ui/net.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/bridge/shared.hpp"

namespace parvel_window {

inline constexpr std::string_view program = "parvel-window";
inline constexpr std::string_view window_version = "1.11.3";
inline constexpr std::string_view client_name = "ziv-tandel-window";
// The environment this build was made for.
inline constexpr bridge_client::portfile::Env build_env = bridge_client::portfile::Env::Prod;

extern const std::string_view usage_text;

// A quiet relaunch after an update hand-off.
struct Relaunch {
  bool collapsed = false;
  bool background = false;
  bool at_start = false;
};

// Everything start-up hands to the window, moved in once.
struct CreatorInputs {
  tandel_api_client::settings::Connection connection;
  std::optional<std::int64_t> open_photo;
  tandel_core::agent::session::AgentConfig agent_config;
  std::filesystem::path data_dir;
  std::optional<std::filesystem::path> support_dir;
  std::optional<std::filesystem::path> server_json;
  std::optional<parvel_ui::environment::ServerTag> server_tag;
  parvel_ui::account::SharedClient client;
  std::shared_ptr<parvel_ui::net::Net> net;
  tandel_core::bridge::Shared bridge;
  std::optional<bool> started_with_lightroom;
  std::optional<Relaunch> relaunch;
  // Not from the command line: how the window is to open.
  std::string title;
  bool background = false;
};

// The first `name` in `args` and the argument after it, both removed; nothing
// when `name` is absent; "{name} needs a value" when it is the last argument.
std::expected<std::optional<std::string>, std::string> take(std::vector<std::string>& args, std::string_view name);

// Opens the window and runs it until it quits; the exit status.
int run_window(CreatorInputs inputs);

// The whole start-up; the exit status. The caller ends the process with it.
int main(std::vector<std::string> args);

}  // namespace parvel_window
