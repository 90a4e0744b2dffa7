// The platform as this machine answers it, over the machine's queries, the
// artifact checks and the install by swap.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "parvel_updater/home.hpp"
#include "parvel_updater/machine.hpp"
#include "parvel_updater/platform.hpp"
#include "parvel_updater/processes.hpp"
#include "parvel_updater/tools.hpp"

namespace parvel_updater::macos {

namespace fs = std::filesystem;

// Holds what has to last between calls: the artifact that passed verification, for the install
// after it, and the window process met by a wait, for ending it later. Both live in the object, so
// the calls of one hand-off belong on the same instance.
class MacOs : public platform::Platform {
 public:
  // Members are initialized in declaration order, so paths_ reads home_ after the move has filled
  // it; home_ must stay declared above paths_. `tools` is kept by reference and must outlive this
  // object.
  MacOs(Home home, Tools& tools) : home_(std::move(home)), paths_(home_.paths()), tools_(tools) {}
  ~MacOs() override { forget_verified(); }
  MacOs(const MacOs&) = delete;
  MacOs& operator=(const MacOs&) = delete;

  // A dry run leaves aside copies where they lie and works in its own folder.
  bool dry_run = false;
  // Replaces the status, work and log paths only: locations derived from home_, such as the app
  // bundle, stay. References already returned by paths() see the new values.
  void set_paths(platform::Paths paths) { paths_ = std::move(paths); }
  const Home& home() const { return home_; }

  platform::PlatformKind kind() override { return platform::PlatformKind::Mac; }
  const platform::Paths& paths() override { return paths_; }
  std::optional<platform::Channel> channel() override;
  std::expected<platform::OsVersion, std::string> os_version() override;
  std::expected<platform::Arch, std::string> arch() override;
  bool signed_only() override { return true; }
  std::expected<std::optional<platform::Version>, std::string> window_version() override;
  std::expected<std::optional<platform::Version>, std::string> plugin_version() override;
  std::expected<bool, std::string> window_running() override;
  std::expected<bool, std::string> lightroom_running() override;
  std::expected<bool, std::string> window_broken() override;
  std::expected<void, std::string> verify_artifact(const fs::path& zip, const platform::Offer& offer) override;
  std::expected<bool, std::string> install(const fs::path& artifact, platform::InstallScope scope) override;
  bool wait_for_exit(std::uint32_t pid, std::chrono::seconds limit) override;
  std::expected<std::string, std::string> end_hung_window(std::uint32_t pid) override;
  std::expected<std::string, std::string> start_window(bool activate) override;

  void forget_verified();

 private:
  // swap::install wants the unpacked app while install() is given an artifact path, so the two are
  // remembered as a pair.
  struct Verified {
    fs::path zip;
    fs::path app;
  };
  Home home_;
  platform::Paths paths_;
  Tools& tools_;
  std::optional<Verified> verified_;
  std::optional<Handoff> handoff_;
};

}  // namespace parvel_updater::macos
