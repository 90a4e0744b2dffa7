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
#include "parvel_ui/app/creator.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/product.hpp"

namespace parvel_window {

inline constexpr std::string_view program = "parvel-window";
inline constexpr std::string_view window_version = tandel_base::product::version;
inline constexpr std::string_view client_name = "ziv-tandel-window";
// The environment this build was made for.
inline constexpr bridge_client::portfile::Env build_env = bridge_client::portfile::Env::Prod;

extern const std::string_view usage_text;

// A quiet relaunch after an update hand-off, and everything start-up hands
// to the window.
using Relaunch = parvel_ui::updates::Relaunch;
using CreatorInputs = parvel_ui::app::CreatorInputs;

// The first `name` in `args` and the argument after it, both removed; nothing
// when `name` is absent; "{name} needs a value" when it is the last argument.
std::expected<std::optional<std::string>, std::string> take(std::vector<std::string>& args, std::string_view name);

// Opens the window on the native runner and runs it until it quits; the
// exit status (1 when the window could not open).
int run_window(CreatorInputs inputs);

// The whole start-up; the exit status. The caller ends the process with it.
int main(std::vector<std::string> args);

}  // namespace parvel_window
