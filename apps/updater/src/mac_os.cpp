// The platform's queries as this machine answers them: folders below the home,
// installed versions, processes, the hand-off's window, and the release source.
#include "parvel_updater/mac_os.hpp"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "parvel_updater/names.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_reports/disk.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/channel.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/signature.hpp"

namespace parvel_updater {

namespace platform {

std::expected<std::uint64_t, std::string> free_bytes(const fs::path& path) {
  auto free = tandel_reports::disk::free_bytes(path);
  if (!free) return std::unexpected(fmt::format("free space on {}: {}", path.string(), free.error().text));
  return *free;
}

std::expected<std::uint64_t, std::string> Platform::free_space(const fs::path& path) { return free_bytes(path); }

std::expected<std::optional<Manifest>, std::string> Bucket::manifest(Channel channel) {
  auto fetched = tandel_update::download::net::fetch_manifest(channel);
  if (!fetched) {
    const auto& e = fetched.error();
    if (e.kind == tandel_update::download::DownloadError::Http && (e.status == 403 || e.status == 404))
      return std::nullopt;
    return std::unexpected(e.display());
  }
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

namespace {

std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

bool exists_nofollow(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// "[\"a\", \"b\"]", as the debug form of an argument list reads.
std::string debug_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + tandel_update::quoted(items[i]);
  return out + "]";
}

}  // namespace

std::expected<Home, std::string> Home::from_env() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return Home(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return Home(found->pw_dir);
  return std::unexpected(std::string("no home folder: HOME is not set and the user has none"));
}

std::optional<platform::Channel> MacOs::channel() {
  auto text = tandel_reports::files::read_whole(tandel_update::channel::mac_channel_file(home_.support()));
  return tandel_update::channel::parse(text ? *text : std::string());
}

std::expected<platform::OsVersion, std::string> MacOs::os_version() {
  const std::vector<std::string> args{"-productVersion"};
  auto out = tools_.run(tool::sw_vers, args, tool_limit_s);
  if (!out) return std::unexpected(out.error());
  auto parsed = platform::OsVersion::from_str(trim(out->std_out));
  if (!parsed) return std::unexpected(fmt::format("sw_vers: {}", parsed.error().message()));
  return *parsed;
}

std::expected<platform::Arch, std::string> MacOs::arch() { return tandel_update::arch::this_mac(); }

std::expected<std::optional<platform::Version>, std::string> MacOs::window_version() {
  const auto app = home_.app_bundle();
  if (!dry_run) swap::restore_aside(app);
  if (!exists_nofollow(app)) return std::nullopt;
  // Installed but unreadable counts as older than every release.
  platform::Version version;
  if (auto xml = read_plist_xml(tools_, app / "Contents/Info.plist"))
    if (auto text = plist_string(*xml, "CFBundleShortVersionString"))
      if (auto parsed = platform::Version::parse(trim(*text))) version = *parsed;
  return version;
}

std::expected<std::optional<platform::Version>, std::string> MacOs::plugin_version() {
  const auto plugin = home_.installed_plugin();
  if (!dry_run) swap::restore_aside(plugin);
  if (!exists_nofollow(plugin)) return std::nullopt;
  auto text = tandel_reports::files::read_whole(plugin / "Info.lua");
  return parse_info_lua_version(text ? *text : std::string()).value_or(platform::Version{});
}

std::expected<bool, std::string> MacOs::window_running() {
  auto found = processes_at(home_.window_exe());
  if (!found) return std::unexpected(found.error());
  return !found->empty();
}

std::expected<bool, std::string> MacOs::lightroom_running() {
  const std::vector<std::string> args{"-U", std::to_string(::getuid()), "-f",
                                      "^/.*/Adobe Lightroom Classic\\.app/Contents/MacOS/Adobe Lightroom Classic( |$)"};
  auto out = tools_.run(tool::pgrep, args, tool_limit_s);
  if (!out) return std::unexpected(fmt::format("pgrep: {}", out.error()));
  if (out->code == 0) return true;
  if (out->code == 1) return false;
  return std::unexpected(fmt::format("pgrep {} exited {}", debug_list(args),
                                     out->code ? fmt::format("Some({})", *out->code) : std::string("None")));
}

std::expected<bool, std::string> MacOs::window_broken() {
  auto out = codesign_verify(tools_, home_.app_bundle());
  if (!out) return std::unexpected(out.error());
  return !out->success;
}

std::expected<void, std::string> MacOs::verify_artifact(const fs::path& zip, const platform::Offer& offer) {
  forget_verified();
  auto app = extract_and_check(tools_, paths_.work, zip, offer.version);
  if (!app) return std::unexpected(app.error());
  verified_ = Verified{zip, *app};
  return {};
}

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
  const swap::InstallHooks hooks{
      .window_running = [this] { return window_running(); },
      .verify_copy = [this](const fs::path& copy) -> std::expected<void, std::string> {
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
  if (pid > static_cast<std::uint32_t>(INT32_MAX)) return false;
  if (!handoff_) {
    if (auto start = process_start(pid)) handoff_ = Handoff{pid, *start};
  }
  const auto began = std::chrono::steady_clock::now();
  for (;;) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0) {
      if (errno == ESRCH) return true;
      if (errno != EPERM) return false;
    }
    if (std::chrono::steady_clock::now() - began >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

std::expected<std::string, std::string> MacOs::end_hung_window(std::uint32_t pid) {
  if (!handoff_ || handoff_->pid != pid)
    return std::unexpected(fmt::format("process {} was not seen when the hand-off began: not ended", pid));
  auto killed = kill_exact(pid, home_.window_exe(), handoff_->start);
  if (!killed) return std::unexpected(killed.error());
  return fmt::format("ended process {} ({}), hung in its exit", pid, home_.window_exe().string());
}

std::expected<std::string, std::string> MacOs::start_window(bool activate) {
  const auto app = home_.app_bundle();
  std::error_code ec;
  if (!fs::is_directory(app, ec)) return std::unexpected(fmt::format("no {}", app.string()));
  auto text = path_str(app);
  if (!text) return std::unexpected(text.error());
  std::vector<std::string> args;
  if (!activate) args.push_back("-g");
  args.push_back(*text);
  const std::string_view word = activate ? "open" : "open -g";
  auto out = tools_.run(tool::open, args, tool_limit_s);
  if (!out) return std::unexpected(out.error());
  if (!out->success) return std::unexpected(fmt::format("{} {}: {}", word, *text, tail(out->std_err, 2)));
  return fmt::format("{} ({})", *text, word);
}

}  // namespace macos
}  // namespace parvel_updater
