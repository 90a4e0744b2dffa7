// Putting a verified release in place: the app bundle and the plug-in folder are
// exchanged with their new copies in one rename, or, where the volume cannot
// exchange, by two renames guarded by a marker file that the next run repairs.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace parvel_updater::swap {

namespace fs = std::filesystem;

enum class Scope { WindowOnly, PluginOnly, Both };

// ".<name>.swap" beside `target`.
std::expected<fs::path, std::string> swap_marker(const fs::path& target);

// The atomic write of the updater's own files (marker, agent list, kick file).
std::expected<void, std::string> write_file_atomic(const fs::path& path, std::string_view bytes, mode_t mode);

// Copies the contents of `source` into `destination` (created). Links are copied
// as links, never followed; setuid and setgid bits are dropped; devices, FIFOs
// and sockets are refused. A failure removes the destination.
std::expected<void, std::string> ditto(const fs::path& source, const fs::path& destination);

// Puts `fresh` at `target` and answers where the old copy now lies. `target`
// and `fresh` must both exist.
std::expected<fs::path, std::string> exchange_or_replace(const fs::path& fresh, const fs::path& target);

// The fallback of a volume that cannot exchange: the target goes aside and the
// new one in, with a marker naming the aside copy between the two renames.
std::expected<fs::path, std::string> replace_by_renames(const fs::path& fresh, const fs::path& target);

// Repairs a fallback exchange cut off between its two renames.
void restore_aside(const fs::path& target);

// Removes the staged and aside copies an interrupted install left beside
// `target`; aside copies stay while the target is missing (they may be the app).
void remove_leftovers(const fs::path& target);

struct Targets {
  fs::path app;     // the installed app bundle
  fs::path plugin;  // the installed plug-in folder
};

// What the install asks of the rest of the platform.
struct InstallHooks {
  std::function<std::expected<bool, std::string>()> window_running;
  // codesign's verdict on a copy made across volumes: nothing, or the reason.
  std::function<std::expected<void, std::string>(const fs::path&)> verify_copy;
  // Forgets the verified artifact and removes its extraction folder.
  std::function<void()> forget_verified;
};

// Installs the verified app at `verified_app`. True: refused because the window
// runs (nothing installed); false: installed.
std::expected<bool, std::string> install(const fs::path& verified_app, Scope scope, const Targets& targets,
                                         const InstallHooks& hooks);

}  // namespace parvel_updater::swap
