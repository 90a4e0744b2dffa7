// The tools as this Linux machine answers them: sw_vers from /etc/os-release,
// open as a detached start of the bundle's parvel-window, codesign and spctl
// as the bundle's own signature record, ditto -x -k as a guarded zip
// extraction, plutil through libplist, lsregister as nothing, pgrep as the
// real pgrep. launchctl and ditto's folder copy are handlers set by their owners.
#pragma once

#include <filesystem>
#include <functional>

#include "parvel_updater/tools.hpp"

namespace parvel_updater::macos {

class LinuxTools : public Tools {
 public:
  using Handler = std::function<std::expected<Output, std::string>(std::span<const std::string> args,
                                                                   std::uint64_t limit_s)>;
  struct Handlers {
    Handler launchctl;    // the launch agent host
    Handler folder_copy;  // "ditto <source> <destination>"
  };

  LinuxTools() = default;
  explicit LinuxTools(Handlers handlers) : handlers_(std::move(handlers)) {}

  // Where the system version is read; tests point it elsewhere.
  void set_os_release(std::filesystem::path path) { os_release_ = std::move(path); }

  std::expected<Output, std::string> run(std::string_view program, std::span<const std::string> args,
                                         std::uint64_t limit_s) override;

 private:
  Handlers handlers_;
  std::filesystem::path os_release_ = "/etc/os-release";
};

// "open": starts `app`/Contents/MacOS/parvel-window in a session of its own,
// detached from the updater, standard streams on the null device.
std::expected<void, std::string> spawn_window(const std::filesystem::path& app);

// VERSION_ID of an os-release text, unquoted; empty when absent.
std::string os_release_version(std::string_view text);

// A property list (XML or binary) as XML; none when libplist cannot read it.
std::optional<std::string> plist_to_xml(std::string_view bytes);

}  // namespace parvel_updater::macos
