// The window's own record of updates (update.json: the dismissed offer, the
// hand-off record, the relaunch record), the reading of ZIV_TANDEL_UPDATE_CHECK,
// and the fallback check of the web app's manifest on the thread "updates".
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/io_error.hpp"

namespace tandel_api_client {
class Clock;
}
namespace parvel_ui::net {
class Net;
}

namespace parvel_ui::updates {

inline constexpr std::string_view file_name = "update.json";

struct UpdateFile {
  std::optional<std::string> dismissed;
  std::optional<std::string> handoff_version;
  std::optional<std::uint64_t> handoff_at;
  std::optional<std::uint32_t> handoff_failures;
  std::optional<bool> handoff_counted;
  std::optional<std::uint64_t> relaunch_at;
  std::optional<bool> relaunch_collapsed;
  std::optional<bool> relaunch_background;
  std::optional<bool> relaunch_at_start;
  bool operator==(const UpdateFile&) const = default;

  // Never fails: a missing or damaged file, or a field of the wrong type, reads as absent.
  static UpdateFile load(const std::filesystem::path& support_dir);
  static UpdateFile from_text(std::string_view bytes);
  // Compact, in the fixed field order, with a final newline.
  std::string to_text() const;
  std::expected<void, tandel_base::IoError> save(const std::filesystem::path& support_dir) const;
};

// How the window looked when it quit for an update.
struct RelaunchState {
  bool collapsed = false;
  bool background = false;
  bool at_start = false;
  bool operator==(const RelaunchState&) const = default;
};
using Relaunch = RelaunchState;

inline constexpr std::uint64_t relaunch_max_age_secs = 600;

std::expected<void, tandel_base::IoError> save_relaunch(const std::filesystem::path& support_dir,
                                                        const Relaunch& relaunch, std::uint64_t unix_now);
// Clears the record whenever there is one; gives it only within 600 s.
std::optional<RelaunchState> take_relaunch(const std::filesystem::path& support_dir, std::uint64_t unix_now);

std::optional<std::string> load_dismissed(const std::filesystem::path& support_dir);
std::expected<void, tandel_base::IoError> save_dismissed(const std::filesystem::path& support_dir,
                                                         std::string_view version);

// "on" forces checking on, "off" off (trimmed, any case); anything else, nothing.
std::optional<bool> forced_by(std::optional<std::string_view> value);
std::optional<bool> forced();

// The thread "updates": the web app's manifest 10 s after the start, then
// daily, hourly after a failure; each answer's version text goes to the UI.
// Dropping the handle ends the thread at its next wake-up.
class UpdateChecker {
 public:
  using Repaint = std::function<void()>;
  // The offered version, none when nothing is offered here, or the failure's text.
  using Fetch = std::function<std::expected<std::optional<std::string>, std::string>()>;

  static constexpr std::chrono::seconds first_delay{10};
  static constexpr std::chrono::seconds success_delay{86400};
  static constexpr std::chrono::seconds failure_delay{3600};

  // None (and a line on standard error) when the thread cannot be started.
  static std::optional<UpdateChecker> spawn(std::string web_base, std::shared_ptr<net::Net> net, Repaint repaint);
  static std::optional<UpdateChecker> spawn_with(Fetch fetch, std::shared_ptr<tandel_api_client::Clock> clock,
                                                 Repaint repaint);

  UpdateChecker(UpdateChecker&&) noexcept;
  UpdateChecker& operator=(UpdateChecker&&) noexcept;
  UpdateChecker(const UpdateChecker&) = delete;
  UpdateChecker& operator=(const UpdateChecker&) = delete;
  ~UpdateChecker();

  // The version texts sent since the last drain; never blocks.
  std::vector<std::string> drain();
  // Whether the thread has ended.
  bool finished() const;

  struct Shared;

 private:
  explicit UpdateChecker(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
};

}  // namespace parvel_ui::updates
