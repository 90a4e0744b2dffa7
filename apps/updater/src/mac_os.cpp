// The platform's queries as this machine answers them: folders below the home,
// installed versions, processes, the hand-off's window, and the release source.
#include "parvel_updater/mac_os.hpp"


#include <fmt/format.h>

#include "parvel_updater/names.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/channel.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/signature.hpp"

namespace parvel_updater {

namespace platform {

// Connects the platform interface to the code that does the work, mostly by passing on stored
// tools, paths and home folders and turning typed errors into text. Bucket fetches manifests and
// downloads artifacts. MacOs carries state between calls in two places: verified_, set by
// verify_artifact and required by install, and handoff_, passed to wait_for_exit and then needed
// by end_hung_window. Both pairs must therefore be called in that order on the same object.
std::expected<std::uint64_t, std::string> Platform::free_space(const fs::path& path) {
  return macos::free_bytes(path);
}

std::expected<std::optional<Manifest>, std::string> Bucket::manifest(Channel channel) {
  auto fetched = tandel_update::download::net::fetch_manifest(channel);
  if (!fetched) {
    const auto& e = fetched.error();
    // Status 403 or 404 counts as no manifest for this channel, an empty success. Other failures
    // are errors, so a network fault is not mistaken for having nothing to offer.
    if (e.kind == tandel_update::download::DownloadError::Http && (e.status == 403 || e.status == 404))
      return std::nullopt;
    return std::unexpected(e.display());
  }
  // The fetched bytes are not returned as they are; the caller gets only what open makes of them
  // with the signature and channel.
  auto opened = tandel_update::signature::open(fetched->manifest, fetched->signature, channel);
  if (!opened) return std::unexpected(opened.error().display());
  return std::optional<Manifest>(std::move(*opened));
}

std::expected<fs::path, std::string> Bucket::download(const fs::path& work, const Artifact& artifact) {
  auto saved = tandel_update::download::net::download(work, artifact);
  if (!saved) return std::unexpected(saved.error().display());
  return *saved;
}

}  // namespace platform

namespace macos {

std::optional<platform::Channel> MacOs::channel() {
  auto text = tandel_reports::files::read_whole(home_.channel_file());
  // A channel file that cannot be read is parsed as empty text, so parse alone decides what that
  // means.
  return tandel_update::channel::parse(text ? *text : std::string());
}

std::expected<platform::OsVersion, std::string> MacOs::os_version() { return macos::os_version(tools_); }

std::expected<platform::Arch, std::string> MacOs::arch() { return tandel_update::arch::this_mac(); }

std::expected<std::optional<platform::Version>, std::string> MacOs::window_version() {
  // Restoring and clearing up come before the version is read, so the answer describes the bundle
  // after any restore. They change the disk, which a dry run must not do.
  if (!dry_run) {
    swap::restore_aside(home_.app_bundle());
    swap::remove_leftovers(home_.app_bundle());
  }
  return bundle_version(tools_, home_.app_bundle());
}

std::expected<std::optional<platform::Version>, std::string> MacOs::plugin_version() {
  // Same order as in window_version, for the plugin folder.
  if (!dry_run) {
    swap::restore_aside(home_.installed_plugin());
    swap::remove_leftovers(home_.installed_plugin());
  }
  return plugin_folder_version(home_.installed_plugin());
}

std::expected<bool, std::string> MacOs::window_running() { return macos::window_running(home_.window_exe()); }

std::expected<bool, std::string> MacOs::lightroom_running() { return macos::lightroom_running(tools_); }

std::expected<bool, std::string> MacOs::window_broken() { return macos::window_broken(tools_, home_.app_bundle()); }

std::expected<void, std::string> MacOs::verify_artifact(const fs::path& zip, const platform::Offer& offer) {
  // The earlier result goes first, so a check that fails leaves nothing that install would accept.
  forget_verified();
  auto app = extract_and_check(tools_, paths_.work, zip, offer.version);
  if (!app) return std::unexpected(app.error());
  verified_ = Verified{zip, *app};
  return {};
}

// Drops the record together with its extracted app. With nothing verified it does nothing, so it
// can be called repeatedly.
void MacOs::forget_verified() {
  if (!verified_) return;
  remove_extraction(verified_->app);
  verified_.reset();
}

std::expected<bool, std::string> MacOs::install(const fs::path& artifact, platform::InstallScope scope) {
  // path equality compares component by component.
  if (!verified_ || verified_->zip != artifact)
    return std::unexpected(fmt::format("{} was not verified before its install", artifact.string()));
  const swap::Targets targets{home_.app_bundle(), home_.installed_plugin()};
  // The hooks capture this, so they must not be kept beyond the life of this object.
  const swap::InstallHooks hooks{
      .window_running = [this] { return window_running(); },
      .verify_copy = [this](const fs::path& copy) -> std::expected<void, std::string> {
        // Two failures are kept apart: codesign could not be run, or it ran and refused the copy.
        // The second quotes the end of its output.
        auto out = codesign_verify(tools_, copy);
        if (!out) return std::unexpected(out.error());
        if (!out->success)
          return std::unexpected(
              fmt::format("the copy of the app made across volumes does not verify: {}", tail(out->std_err, 2)));
        return {};
      },
      .forget_verified = [this] { forget_verified(); },
  };
  return swap::install(verified_->app, scope, targets, hooks);
}

bool MacOs::wait_for_exit(std::uint32_t pid, std::chrono::seconds limit) {
  // handoff_ is passed by reference so the callee can note which process was seen, for
  // end_hung_window to compare later.
  return macos::wait_for_exit(pid, limit, handoff_);
}

std::expected<std::string, std::string> MacOs::end_hung_window(std::uint32_t pid) {
  return macos::end_hung_window(handoff_, pid, home_.window_exe());
}

std::expected<std::string, std::string> MacOs::start_window(bool activate) {
  return macos::start_window(tools_, home_.app_bundle(), activate);
}

}  // namespace macos
}  // namespace parvel_updater
