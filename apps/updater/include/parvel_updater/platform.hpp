// The updater's one interface to the machine, and where releases come from.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "parvel_updater/home.hpp"
#include "parvel_updater/swap.hpp"
#include "tandel_update/arch.hpp"
#include "tandel_update/manifest.hpp"
#include "tandel_update/version.hpp"

namespace parvel_updater::platform {

namespace fs = std::filesystem;
using tandel_update::arch::Arch;
using tandel_update::arch::PlatformKind;
using tandel_update::manifest::Artifact;
using tandel_update::manifest::Channel;
using tandel_update::manifest::Manifest;
using tandel_update::manifest::Offer;
using tandel_update::version::OsVersion;
using tandel_update::version::Version;
using InstallScope = swap::Scope;

// The machine as an update run sees it. Failures travel as the error text of std::expected, so a
// value of false or an empty optional is an answer and not a failure. Callers must test the outer
// result before reading the inner one.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual PlatformKind kind() = 0;
  // Returned by reference, so an implementation has to keep the paths in a member, not build them
  // per call.
  virtual const Paths& paths() = 0;
  // None: updates are off.
  virtual std::optional<Channel> channel() = 0;
  virtual std::expected<OsVersion, std::string> os_version() = 0;
  virtual std::expected<Arch, std::string> arch() = 0;
  virtual bool signed_only() = 0;
  // Two levels: an error means the query failed, an empty optional that no window is installed,
  // which run::shown words as "not installed".
  virtual std::expected<std::optional<Version>, std::string> window_version() = 0;
  virtual std::expected<std::optional<Version>, std::string> plugin_version() = 0;
  virtual std::expected<bool, std::string> window_running() = 0;
  virtual std::expected<bool, std::string> lightroom_running() = 0;
  virtual std::expected<bool, std::string> window_broken() = 0;
  // Success carries no value; a caller learns only that the zip passed, and the error text says
  // why it did not.
  virtual std::expected<void, std::string> verify_artifact(const fs::path& zip, const Offer& offer) = 0;
  // True: refused because the window runs.
  virtual std::expected<bool, std::string> install(const fs::path& artifact, InstallScope scope) = 0;
  // True: the process is gone.
  virtual bool wait_for_exit(std::uint32_t pid, std::chrono::seconds limit) = 0;
  // Only the id is passed, and ids are reused, so the implementation must itself know which
  // process was meant; the Mac one keeps a Handoff with the start time.
  virtual std::expected<std::string, std::string> end_hung_window(std::uint32_t pid) = 0;
  virtual std::expected<std::string, std::string> start_window(bool activate) = 0;
  // The free bytes of the volume holding `path`.
  virtual std::expected<std::uint64_t, std::string> free_space(const fs::path& path);
};

// Kept apart from Platform, and run::run takes the two separately, so releases can come from
// elsewhere without touching the machine's side.
class Source {
 public:
  virtual ~Source() = default;
  // None: the channel has no manifest (HTTP 403 or 404).
  virtual std::expected<std::optional<Manifest>, std::string> manifest(Channel channel) = 0;
  virtual std::expected<fs::path, std::string> download(const fs::path& work, const Artifact& artifact) = 0;
};

// The product's download host.
class Bucket : public Source {
 public:
  std::expected<std::optional<Manifest>, std::string> manifest(Channel channel) override;
  std::expected<fs::path, std::string> download(const fs::path& work, const Artifact& artifact) override;
};

}  // namespace parvel_updater::platform
