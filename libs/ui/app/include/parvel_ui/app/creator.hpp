// The window's set-up on the UI thread: what start-up hands over, once, and
// the creator the native runner calls when the window and its GUI context
// exist. It starts the worker threads and returns the App.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/environment.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/bridge/shared.hpp"

namespace parvel_ui::app {

// Everything start-up hands to the window, moved in once.
struct CreatorInputs {
  tandel_api_client::settings::Connection connection;
  std::optional<std::int64_t> open_photo;
  tandel_core::agent::session::AgentConfig agent_config;
  std::filesystem::path data_dir;
  std::optional<std::filesystem::path> support_dir;
  std::optional<std::filesystem::path> server_json;
  std::optional<environment::ServerTag> server_tag;
  account::SharedClient client;
  std::shared_ptr<net::Net> net;
  tandel_core::bridge::Shared bridge;
  std::optional<bool> started_with_lightroom;
  std::optional<updates::Relaunch> relaunch;
  // Not from the command line: how the window is to open.
  std::string title;
  bool background = false;
  // The free window's saved outer top-left corner; none: the system places it.
  std::optional<std::pair<float, float>> position;
};

// The creator holding the inputs; the runner calls it once.
gui::Creator creator(CreatorInputs inputs);

}  // namespace parvel_ui::app
