// The window's side of updating itself: asking the updater to check, reading
// what it staged, deciding when a staged version may be handed over, and
// handing over. Lives on the UI thread; every time is given by the caller.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/updater/host.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_update/channel.hpp"
#include "tandel_update/status.hpp"
#include "tandel_update/version.hpp"

namespace tandel_api_client {
class LatestSeen;
}

namespace parvel_ui::updater {

using Instant = std::chrono::steady_clock::time_point;
using tandel_update::version::Version;
using tandel_update::channel::ChannelRead;

// When a staged version is handed over.
enum class Moment { Start, Selection, Idle, MustUpdate };
// What the staged version is to the running one.
enum class PendingKind { Upgrade, Repair, Rollback };
std::string_view name(Moment moment);
std::string_view name(PendingKind kind);
PendingKind kind_of(const Version& own, const Version& staged);

// The latest hand-off attempt, mirrored in update.json.
struct HandOffRecord {
  Version version;
  std::uint64_t at = 0;  // Unix second of the attempt
  std::uint32_t failures = 0;
  bool counted = false;
  bool operator==(const HandOffRecord&) const = default;
};

// Seconds the same version waits after an attempt, by failures counted.
std::uint64_t backoff_secs(std::uint32_t failures);

// False when ZIV_TANDEL_UPDATE_CHECK says "off" (any case, trimmed).
bool enabled_by(std::optional<std::string_view> value, bool build_flag = true);

// Versions a hint named and when a check was last asked for each.
class Hints {
 public:
  // Whether a check should be asked for this hint now.
  bool take(std::optional<Version> hint, const Version& own, Instant now);

 private:
  std::vector<std::pair<Version, Instant>> asked_;
};

struct Staged {
  Version version;
  std::uint64_t since = 0;  // Unix second from which it has been seen
  bool operator==(const Staged&) const = default;
};

class AutoUpdate {
 public:
  // The server's newest window version.
  using HintSource = std::function<std::optional<Version>()>;

  static constexpr std::chrono::seconds read_every{30};
  static constexpr std::chrono::seconds read_every_checking{5};
  static constexpr std::chrono::seconds check_window{180};
  static constexpr std::chrono::seconds hint_every{600};
  static constexpr std::chrono::seconds refused_window{300};
  static constexpr std::uint64_t idle_needed_secs = 1800;
  static constexpr std::uint64_t staged_needed_secs = 86400;

  // None when ZIV_TANDEL_UPDATE_CHECK turns updates off or no updater is installed.
  static std::optional<AutoUpdate> start(std::optional<std::filesystem::path> support_dir, Instant now,
                                         std::uint64_t unix_now);
  // Loads the hand-off record and reads the updater's state once.
  static AutoUpdate make(std::unique_ptr<Host> host, Version own, std::optional<std::filesystem::path> support_dir,
                         Instant now, std::uint64_t unix_now);

  AutoUpdate with_hint_source(HintSource source) &&;

  void read(Instant now, std::uint64_t unix_now);
  void hint(std::optional<Version> version, Instant now);
  void start_check(Instant now, std::string_view reason);
  std::expected<void, tandel_base::IoError> hand_off(const Version& version, PendingKind kind, Moment moment,
                                                     std::uint32_t pid, bool front, std::uint64_t unix_now);
  bool updating_itself(Instant now, std::uint64_t unix_now) const;

  // The frame's first steps: the hint source's answer, then a read when due.
  void frame(Instant now, std::uint64_t unix_now);
  // The server refused this version: once per process, unless the channel is off.
  void refused(Instant now);

  // A version handed over recently enough that it must wait.
  bool blocked(const Version& version, std::uint64_t unix_now) const;
  // The staged version and its kind when a hand-off may be planned.
  std::optional<std::pair<Version, PendingKind>> pending(std::uint64_t unix_now) const;
  // The Idle moment's own conditions: staged for a day, idle for half an hour.
  bool idle_due(std::uint64_t unix_now, std::uint64_t idle_secs) const;
  // Whether the updater does the work (the views' updater flag).
  bool updater_works(std::uint64_t unix_now) const;
  bool channel_off() const { return channel_read_.kind == ChannelRead::Off; }

  const tandel_update::status::Status& status() const { return status_; }
  const ChannelRead& channel() const { return channel_read_; }
  const std::optional<Staged>& staged() const { return staged_; }
  Instant next_read() const { return next_read_; }
  std::optional<Instant> check_until() const { return check_until_; }
  std::optional<Instant> refused_at() const { return refused_at_; }
  const std::optional<HandOffRecord>& handoff() const { return handoff_; }
  const std::optional<std::filesystem::path>& support_dir() const { return support_dir_; }
  const Version& own_version() const { return own_version_; }
  bool has_hint_source() const { return static_cast<bool>(hint_source_); }
  Host& host() { return *host_; }

 private:
  AutoUpdate(std::unique_ptr<Host> host, Version own, std::optional<std::filesystem::path> support_dir, Instant now);
  bool save_attempt();

  tandel_update::status::Status status_;
  std::optional<Staged> staged_;
  Hints hints_;
  std::optional<std::filesystem::path> support_dir_;
  Instant next_read_;
  std::optional<Instant> check_until_;
  std::optional<Instant> refused_at_;
  std::optional<HandOffRecord> handoff_;
  std::unique_ptr<Host> host_;
  HintSource hint_source_;
  Version own_version_;
  ChannelRead channel_read_;
};

// The newest window version for this computer that the server named.
AutoUpdate::HintSource latest_hint_source(std::shared_ptr<const tandel_api_client::LatestSeen> latest);

// The install switch's caption kind (1 to 7; 0 is a development build).
std::uint8_t install_caption_kind(bool forced_off, const AutoUpdate* auto_update, bool check_on,
                                  std::uint64_t unix_now);

}  // namespace parvel_ui::updater
