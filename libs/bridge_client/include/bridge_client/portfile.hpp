// Where the window meets the Lightroom plug-in: the bridge environment, the
// support folder under the home folder, and the plug-in's port file in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"

namespace bridge_client::portfile {

class ProcessProbe;

inline constexpr std::string_view ENV_VAR = "ZIV_TANDEL_ENV";
inline constexpr std::string_view PORT_FILE_VAR = "ZIV_TANDEL_PORT_FILE";
inline constexpr std::string_view PORT_FILE_NAME = "bridge.json";

// The bridge environment: picks the support folder and the plug-in's name.
class Env {
 public:
  enum Value : std::uint8_t { Dev, Prod };
  constexpr Env(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }

  // ZIV_TANDEL_ENV, resolved with the default prod.
  [[nodiscard]] static std::expected<Env, std::string> from_env();
  // Absent or blank gives the default; otherwise exactly "dev" or "prod" after trimming.
  [[nodiscard]] static std::expected<Env, std::string> resolve(Env fallback, std::optional<std::string_view> value);
  // The process's environment, worked out once; an invalid variable counts as prod.
  static Env current();

  // "prod (this build's)" or "dev (ZIV_TANDEL_ENV; this build is prod)".
  std::string describe(Env build) const;
  std::string_view display() const { return value_ == Dev ? "dev" : "prod"; }
  std::string_view folder_name() const { return value_ == Dev ? "Parvel Dev" : "Parvel"; }
  std::string_view plugin_name() const { return folder_name(); }

 private:
  Value value_;
};

// A value set at most once for the life of the process and never cleared.
template <class T>
class OnceCell {
 public:
  // False when a value was already set (the first one stays).
  bool set(T value) {
    std::lock_guard lock(mutex_);
    if (value_) return false;
    value_ = std::move(value);
    return true;
  }
  // Tests only: forgets the value, as a new process would start without one.
  void reset_for_test() {
    std::lock_guard lock(mutex_);
    value_.reset();
  }
  std::optional<T> get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<T> value_;
};

// The former support folder, while the window keeps using it because the
// earlier plug-in still runs.
inline OnceCell<std::filesystem::path> LEGACY_IN_USE;

// The content of the port file "bridge.json".
struct PortFile {
  std::uint16_t command_port = 0;
  std::uint16_t reply_port = 0;
  std::string plugin_version;
  std::uint32_t protocol_version = 0;
  std::string instance_id;
  std::string started_at;
  bool operator==(const PortFile&) const = default;
};

// Why no usable port file was found.
struct PortFileError {
  enum class Kind { NoHome, Missing, Unreadable, Invalid };
  Kind kind = Kind::NoHome;
  std::filesystem::path path;
  std::optional<tandel_base::IoError> io;  // Unreadable
  std::string reason;                      // Invalid

  static PortFileError no_home() { return {}; }
  static PortFileError missing(std::filesystem::path p) { return {Kind::Missing, std::move(p), {}, {}}; }
  static PortFileError unreadable(std::filesystem::path p, tandel_base::IoError e) {
    return {Kind::Unreadable, std::move(p), std::move(e), {}};
  }
  static PortFileError invalid(std::filesystem::path p, std::string r) {
    return {Kind::Invalid, std::move(p), {}, std::move(r)};
  }
  std::string display() const;
};

// HOME/Library/Application Support.
[[nodiscard]] std::expected<std::filesystem::path, PortFileError> application_support();
// The support folder of an environment ("Parvel" or "Parvel Dev").
[[nodiscard]] std::expected<std::filesystem::path, PortFileError> support_dir(Env env);
// ZIV_TANDEL_PORT_FILE, else the former folder in use, else the support folder's bridge.json.
[[nodiscard]] std::expected<std::filesystem::path, PortFileError> default_path();

// Whether something is at the path that a move must not replace.
bool has_contents(const std::filesystem::path& path);
// Whether Lightroom Classic is running.
bool lightroom_running();
bool lightroom_running(const ProcessProbe& probe);

// The port file's text to a PortFile, or the reason it is invalid.
[[nodiscard]] std::expected<PortFile, std::string> parse(std::string_view text);
[[nodiscard]] std::expected<PortFile, PortFileError> read(const std::filesystem::path& path);
// Reads the file until it is there and valid, every 50 ms, until the deadline;
// always reads at least once.
[[nodiscard]] std::expected<PortFile, PortFileError> wait_for(const std::filesystem::path& path,
                                                std::chrono::steady_clock::time_point deadline);

}  // namespace bridge_client::portfile

namespace bridge_client::portfile {

inline constexpr std::string_view LEGACY_FOLDER_NAME = "ZiV Tandel";

// What the adoption of the former support folder did.
struct LegacyDir {
  enum class Kind { Nothing, Moved, BothKept, StillInUse, Halfway };
  Kind kind = Kind::Nothing;
  std::filesystem::path folder;  // Moved, BothKept: the new folder; StillInUse: the former; Halfway: the partial
  std::filesystem::path former;  // BothKept

  bool operator==(const LegacyDir&) const = default;
};

// Moves the former folder to the current name, or keeps using it while the
// earlier plug-in still runs (probing it for at most about a second).
[[nodiscard]] std::expected<LegacyDir, tandel_base::IoError> adopt_legacy_support_dir();
[[nodiscard]] std::expected<LegacyDir, tandel_base::IoError> adopt_legacy_support_dir(const ProcessProbe& probe);
// The line that tells the outcome ("{program}: …\n"); none for Nothing.
std::optional<std::string> legacy_line(std::string_view program,
                                       const std::expected<LegacyDir, tandel_base::IoError>& outcome);
// Runs the adoption and writes its line to standard error.
void adopt_legacy_support_dir_and_say(std::string_view program);

}  // namespace bridge_client::portfile
