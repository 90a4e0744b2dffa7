// The installed updater beside the window's executable, starting it detached,
// and the system's idle time (X screen-saver extension, standing in for the
// Mac's HID idle time).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/updater/host.hpp"
#include "parvel_ui/updater/switches.hpp"
#include "tandel_base/io_error.hpp"

namespace parvel_ui::updater::platform {

// One process to start.
struct Launch {
  std::filesystem::path program;
  std::vector<std::string> args;
  bool operator==(const Launch&) const = default;
};

// <exe dir>/../Helpers/parvel-updater; none when the path has no parent folder.
std::optional<std::filesystem::path> updater_beside(const std::filesystem::path& exe);

class Installed final : public Host {
 public:
  // Only when the updater path is a regular file (a link is followed).
  static std::optional<Installed> at(const std::filesystem::path& exe, const std::filesystem::path& support_dir);
  // The running executable and the production support folder.
  static std::optional<Installed> find();

  Launch check_launch() const;
  Launch hand_off_launch(std::uint32_t pid, bool front) const;

  const std::filesystem::path& updater() const { return updater_; }
  const std::filesystem::path& status_path() const { return status_; }

  tandel_update::status::Status read_status() override;
  std::expected<void, tandel_base::IoError> trigger() override;
  std::expected<void, tandel_base::IoError> hand_off(std::uint32_t pid, bool front) override;
  switches::ChannelStore& channel_store() override { return store_; }

 private:
  Installed(std::filesystem::path updater, std::filesystem::path status, switches::FileChannel store)
      : updater_(std::move(updater)), status_(std::move(status)), store_(std::move(store)) {}
  std::filesystem::path updater_;
  std::filesystem::path status_;
  switches::FileChannel store_;
};

// Starts the program in a session of its own with its standard streams on
// /dev/null; a thread "updater" waits for it so it leaves no zombie.
std::expected<void, tandel_base::IoError> spawn_detached(const Launch& launch);

// Whole seconds since the last input anywhere on the display; none without X
// or without the screen-saver extension.
std::optional<std::uint64_t> system_idle_secs();
// The same question asked of one display over a connection of its own.
std::optional<std::uint64_t> idle_secs_on(const std::string& display_name);

}  // namespace parvel_ui::updater::platform
