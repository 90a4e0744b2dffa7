// The user's folders as the updater uses them, all below the home folder.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace parvel_updater {

namespace platform {
// The three paths of a run.
struct Paths {
  std::filesystem::path status;
  std::filesystem::path work;
  std::filesystem::path log;
};
}  // namespace platform

namespace macos {

inline constexpr std::string_view agent_label = "com.olvank.lrctandel.updater";

struct Home {
  std::filesystem::path home;

  // HOME when set, absolute and not empty; else the password database's entry
  // of the real user; else "no home folder: HOME is not set and the user has none".
  static std::expected<Home, std::string> from_env();

  std::filesystem::path app_bundle() const { return home / "Applications/Parvel.app"; }
  std::filesystem::path window_exe() const { return app_bundle() / "Contents/MacOS/parvel-window"; }
  std::filesystem::path updater_in_app() const { return app_bundle() / "Contents/Helpers/parvel-updater"; }
  std::filesystem::path installed_plugin() const {
    return home / "Library/Application Support/Adobe/Lightroom/Modules/Parvel.lrplugin";
  }
  std::filesystem::path support_dir() const { return home / "Library/Application Support/Parvel"; }
  std::filesystem::path updater_dir() const { return support_dir() / "Updater"; }
  std::filesystem::path channel_file() const { return updater_dir() / "channel"; }
  std::filesystem::path log_dir() const { return home / "Library/Logs/Parvel"; }
  std::filesystem::path launchd_log() const { return log_dir() / "updater-launchd.log"; }
  std::filesystem::path launch_agent() const {
    return home / "Library/LaunchAgents" / (std::string(agent_label) + ".plist");
  }
  platform::Paths paths() const {
    return {support_dir() / "status.json", updater_dir() / "work", log_dir() / "updater.log"};
  }
};

}  // namespace macos
}  // namespace parvel_updater
