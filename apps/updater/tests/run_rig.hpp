// A scripted platform and release source for running whole update runs in
// process, with a fixed clock.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_updater/platform.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/download.hpp"

namespace parvel_updater::testing {

namespace fs = std::filesystem;
using platform::Version;

// Plays the computer and the release source of an update run from fields that a test sets
// beforehand. An accepted verify_artifact keeps the path and the offered version; install demands
// that same path and then moves `window` and `plugin` to that version, so a later run over the
// same object finds them updated. The `calls` list keeps the order in which the broken-window
// check, verify and install were asked for. The source hands out one preset manifest answer and,
// on download, writes its `bytes` into the work folder.
class ScriptedPlatform : public platform::Platform {
 public:
  platform::Paths where;
  std::optional<platform::Channel> channel_answer = platform::Channel::Stable;
  std::optional<Version> window = Version{1, 0, 0};
  std::optional<Version> plugin = Version{1, 0, 0};
  bool broken = false;
  // Answers of window_running and lightroom_running in turn; the last repeats.
  std::deque<bool> window_open{false};
  // Must keep at least one answer, as next() reads the front without a check; the same holds for
  // window_open.
  std::deque<bool> lightroom_open{false};
  std::optional<std::string> look_error;  // os_version fails with it
  // Needs a value unless free_error is set, because free_space dereferences it. The default is 1
  // TiB, far above what a test download needs.
  std::optional<std::uint64_t> free = std::uint64_t{1} << 40;
  std::optional<std::string> free_error;
  std::optional<std::string> verify_error;
  std::optional<std::string> install_error;
  // Makes install return true, the answer for a window that opened meanwhile, and leaves both
  // versions as they were. install_error is looked at first and wins over it.
  bool install_refuses = false;
  // What the installed app reads afterwards; none: the offered version.
  std::optional<Version> window_after_install;
  std::vector<std::string> calls;
  std::optional<fs::path> verified;

  platform::PlatformKind kind() override { return platform::PlatformKind::Mac; }
  const platform::Paths& paths() override { return where; }
  std::optional<platform::Channel> channel() override { return channel_answer; }
  std::expected<platform::OsVersion, std::string> os_version() override {
    if (look_error) return std::unexpected(*look_error);
    return platform::OsVersion::from_str("14.2").value();
  }
  std::expected<platform::Arch, std::string> arch() override { return platform::Arch::Arm64; }
  bool signed_only() override { return true; }
  std::expected<std::optional<Version>, std::string> window_version() override { return window; }
  std::expected<std::optional<Version>, std::string> plugin_version() override { return plugin; }
  std::expected<bool, std::string> window_running() override { return next(window_open); }
  std::expected<bool, std::string> lightroom_running() override { return next(lightroom_open); }
  std::expected<bool, std::string> window_broken() override {
    // Recorded so that a test can tell whether the run asked at all.
    calls.push_back("window_broken");
    return broken;
  }
  std::expected<void, std::string> verify_artifact(const fs::path& zip, const platform::Offer& offer) override {
    calls.push_back(fmt::format("verify {}", zip.filename().string()));
    if (verify_error) return std::unexpected(*verify_error);
    // Set after the error check, so an artifact that was refused does not become installable.
    verified = zip;
    offered = offer.version;
    return {};
  }
  std::expected<bool, std::string> install(const fs::path& artifact, platform::InstallScope scope) override {
    calls.push_back(fmt::format("install {}", scope == platform::InstallScope::Both         ? "both"
                                              : scope == platform::InstallScope::WindowOnly ? "window"
                                                                                            : "plugin"));
    // An empty `verified` differs from every path, so an install without an earlier verify fails
    // here too.
    if (verified != artifact) return std::unexpected(fmt::format("{} was not verified before its install", artifact.string()));
    if (install_error) return std::unexpected(*install_error);
    if (install_refuses) return true;
    // With window_after_install set to 1.0.0 and 2.0.0 offered, the install succeeds yet the
    // window still reads 1.0.0.
    if (scope != platform::InstallScope::PluginOnly) window = window_after_install.value_or(offered);
    if (scope != platform::InstallScope::WindowOnly) plugin = offered;
    return false;
  }
  bool wait_for_exit(std::uint32_t, std::chrono::seconds) override { return true; }
  std::expected<std::string, std::string> end_hung_window(std::uint32_t) override { return std::string(); }
  std::expected<std::string, std::string> start_window(bool) override { return std::string(); }
  std::expected<std::uint64_t, std::string> free_space(const fs::path&) override {
    if (free_error) return std::unexpected(*free_error);
    return *free;
  }

 private:
  // Takes answers from the front but keeps the last: {false, true} gives false, true, true and so
  // on.
  static bool next(std::deque<bool>& answers) {
    const bool answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    return answer;
  }
  Version offered;
};

class ScriptedSource : public platform::Source {
 public:
  // Has three states: an error, a success holding no manifest (nothing published, the default),
  // and a success holding one.
  std::expected<std::optional<platform::Manifest>, std::string> answer = std::optional<platform::Manifest>();
  std::optional<std::string> download_error;
  std::string bytes = "the zip of a release";
  int downloads = 0;

  std::expected<std::optional<platform::Manifest>, std::string> manifest(platform::Channel) override { return answer; }
  std::expected<fs::path, std::string> download(const fs::path& work, const platform::Artifact& artifact) override {
    // Counted before the error check, so failed attempts count as well.
    ++downloads;
    if (download_error) return std::unexpected(*download_error);
    // The file name comes from the artifact's URL, which is how the tests get Parvel-2.0.0.zip in
    // the work folder.
    auto to = tandel_update::download::destination(work, artifact.url).value();
    tandel_testing::write_file(to, bytes);
    return to;
  }
};

}  // namespace parvel_updater::testing
