// parvel-window's start-up, in order: the informational options, the
// environment, the options, the single-instance lock, the server connection,
// the bridge, waiting requests and the network runtime; then the window.
#include "parvel_window/window.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <variant>

#include "parvel_ui/dock/settings.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/instance.hpp"
#include "parvel_ui/selfcheck.hpp"
#include "parvel_ui/start.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/quoted.hpp"
#include "tandel_core/bridge/live.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_reports/panic.hpp"
#include "tandel_reports/reporter.hpp"

namespace parvel_window {

namespace fs = std::filesystem;
namespace instance = parvel_ui::instance;
namespace portfile = bridge_client::portfile;

namespace {

// One diagnostic line; a failed write to standard error is ignored.
void window_say(std::string_view text) { fmt::print(stderr, "{}: {}\n", program, text); }

int usage_error(std::string_view message) {
  fmt::print(stderr, "{}: {}\n\n{}\n", program, message, usage_text);
  return 2;
}

std::uint64_t instance_unix_secs() {
  const double now = instance::now_seconds();
  return now > 0 ? static_cast<std::uint64_t>(now) : 0;
}

bool window_has_arg(const std::vector<std::string>& args, std::string_view name) {
  return std::ranges::find(args, name) != args.end();
}

}  // namespace

std::expected<std::optional<std::string>, std::string> take(std::vector<std::string>& args, std::string_view name) {
  auto at = std::ranges::find(args, name);
  if (at == args.end()) return std::optional<std::string>{};
  if (std::next(at) == args.end()) return std::unexpected(fmt::format("{} needs a value", name));
  std::string value = std::move(*std::next(at));
  args.erase(at, std::next(at, 2));
  return std::optional<std::string>{std::move(value)};
}

int run_window(CreatorInputs inputs) {
  parvel_ui::gui::RunOptions options;
  options.app_name = portfile::Env::current() == portfile::Env::Dev ? "Parvel Dev" : "Parvel";
  options.program = std::string(program);
  options.window.title = inputs.title;
  options.window.width = 560.0F;
  options.window.height = 760.0F;
  options.window.min_width = 320.0F;
  options.window.min_height = 300.0F;
  options.window.position = inputs.position;
  // A start in the background leaves the focus where it is.
  options.window.active = !inputs.background;
  options.ini_folder = inputs.support_dir;
  auto ran = parvel_ui::gui::run_native(options, parvel_ui::app::creator(std::move(inputs)));
  if (!ran) {
    window_say(ran.error().message);
    return 1;
  }
  return 0;
}

int main(std::vector<std::string> args) {
  if (window_has_arg(args, "--print-env")) {
    fmt::print("{}\n", build_env.display());
    return 0;
  }
  if (window_has_arg(args, "--self-check")) {
    auto checked = parvel_ui::selfcheck::run();
    if (!checked) {
      fmt::print(stderr, "{} {}: self-check failed: {}\n", program, window_version, checked.error());
      return 1;
    }
    fmt::print("{}\n", *checked);
    return 0;
  }

  tandel_reports::panic::install();
  if (window_has_arg(args, "--help") || window_has_arg(args, "-h")) {
    fmt::print("{}\n", usage_text);
    return 0;
  }

  auto env = portfile::Env::from_env();
  if (!env) {
    window_say(env.error());
    return 2;
  }
  // An explicit port file says where the settings are; the former folder is left alone.
  if (!window_has_arg(args, "--port-file")) portfile::adopt_legacy_support_dir_and_say(program);

  tandel_core::agent::session::AgentConfig config;
  config.client = tandel_protocol::ClientInfo::make(client_name, window_version);

  auto server = take(args, "--server");
  if (!server) return usage_error(server.error());
  auto model = take(args, "--model");
  if (!model) return usage_error(model.error());
  config.model = std::move(*model);
  auto effort = take(args, "--effort");
  if (!effort) return usage_error(effort.error());
  if (*effort) {
    auto level = anthropic::types::Effort::from_str(**effort);
    if (!level) return usage_error(level.error());
    config.effort = *level;
  }
  auto port_file = take(args, "--port-file");
  if (!port_file) return usage_error(port_file.error());
  auto data_dir = take(args, "--data-dir");
  if (!data_dir) return usage_error(data_dir.error());
  fs::path data;
  if (*data_dir) {
    data = **data_dir;
  } else {
    auto fallback = tandel_core::editor::default_data_dir();
    if (!fallback) return usage_error(fallback.error());
    data = std::move(*fallback);
  }
  // Request files are read from the support folder, never from the command line.
  std::erase_if(args, [](const std::string& a) { return instance::is_request_argument(a); });
  if (!args.empty()) return usage_error(fmt::format("unexpected argument {}", tandel_base::quoted_form(args.front())));

  const std::optional<fs::path> port_path = *port_file ? std::optional<fs::path>(**port_file) : std::nullopt;
  const auto support = instance::support_dir(port_path);
  std::optional<instance::Lock> lock;
  std::optional<fs::path> server_json;
  if (support) {
    auto acquired = instance::acquire(*support);
    if (!acquired) {
      window_say(fmt::format("cannot take the instance lock: {}", acquired.error().display()));
    } else if (std::holds_alternative<instance::HeldElsewhere>(*acquired)) {
      window_say(instance::second_process(*support) ? "Parvel is already open; a start with Lightroom, left as it is"
                                                    : "Parvel is already open");
      return 0;
    } else {
      lock.emplace(std::get<instance::Lock>(std::move(*acquired)));
    }
    tandel_reports::reporter::init(std::make_unique<tandel_reports::reporter::Reporter>(
        *support, "window", std::string(window_version), build_env.display()));
    server_json = *support / "server.json";
  }

  auto connection = tandel_api_client::settings::connect(std::move(*server), server_json);
  if (!connection) {
    window_say(connection.error());
    return 2;
  }
  auto client = connection->client();
  if (!client) {
    // The refusal quotes the address, which may hold a password.
    std::string text = client.error().display();
    if (const std::string shown = parvel_ui::environment::without_userinfo(connection->server); shown != connection->server)
      for (std::size_t at = 0; (at = text.find(connection->server, at)) != std::string::npos; at += shown.size())
        text.replace(at, connection->server.size(), shown);
    window_say(text);
    return 2;
  }
  // The addresses may carry a user and password; the line never shows them.
  auto shown = *connection;
  shown.server = parvel_ui::environment::without_userinfo(shown.server);
  window_say(fmt::format("{}; server {}; sign-in at {}", env->describe(build_env), shown.describe(),
                         parvel_ui::environment::without_userinfo(connection->web)));
  parvel_ui::account::SharedClient shared_client(std::move(*client));

  auto live = tandel_core::bridge::LiveBridge::create(port_path);
  if (!live) {
    window_say(live.error().display());
    return 1;
  }
  tandel_core::bridge::Shared bridge(std::move(*live));

  std::optional<std::int64_t> open_photo;
  std::optional<bool> started_with_lightroom;
  bool background = false;
  if (support) {
    // Judged as the running window judges the requests it picks up.
    if (auto open = instance::take_request(*support); open && open->fresh()) open_photo = open->photo_id;
    const auto start_at = instance::take_start_request(*support);
    const bool fresh_start = start_at && instance::StartRequest{*start_at}.fresh();
    const bool start_file = parvel_ui::start::exists(*support);
    if (fresh_start && !open_photo) {
      if (start_file) {
        started_with_lightroom = true;
        background = true;
      } else {
        started_with_lightroom = false;
        if (auto saved = parvel_ui::start::save(*support, true); !saved)
          window_say(fmt::format("could not write the Start with Lightroom setting: {}", saved.error().display()));
      }
    }
  }

  auto net = parvel_ui::net::Net::make();
  if (!net) {
    window_say(fmt::format("cannot start the network runtime: {}", net.error().display()));
    return 1;
  }

  std::optional<Relaunch> relaunch;
  std::optional<std::pair<float, float>> position;
  if (support) {
    relaunch = parvel_ui::updates::take_relaunch(*support, instance_unix_secs());
    // A relaunch hands its open request on; a fresh one from Lightroom wins over a quiet reopen.
    if (relaunch && open_photo && !relaunch->at_start) relaunch.reset();
    const auto dock = parvel_ui::dock::settings::DockSettings::load(*support);
    if (dock.free_frame) position = std::pair{static_cast<float>(dock.free_frame->x), static_cast<float>(dock.free_frame->y)};
  }
  if (relaunch && relaunch->background) background = true;

  auto tag = parvel_ui::environment::ServerTag::make(*env, connection->server, tandel_base::product::server_url);
  const std::string title = parvel_ui::environment::window_title();
  CreatorInputs inputs{
      .connection = std::move(*connection),
      .open_photo = open_photo,
      .agent_config = std::move(config),
      .data_dir = std::move(data),
      .support_dir = support,
      .server_json = std::move(server_json),
      .server_tag = std::move(tag),
      .client = std::move(shared_client),
      .net = std::move(*net),
      .bridge = std::move(bridge),
      .started_with_lightroom = started_with_lightroom,
      .relaunch = relaunch,
      .title = title,
      .background = background,
      .position = position,
  };
  const int status = run_window(std::move(inputs));
  // The lock goes with `lock` here; window.pid stays.
  return status;
}

}  // namespace parvel_window
