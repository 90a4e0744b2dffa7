// The window's side of self-updating: when to ask the updater to check, what
// it staged, when a staged version may be handed over, and the hand-over.
#include "parvel_ui/updater/auto_update.hpp"

#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "parvel_ui/updater/platform.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::updater {

namespace {

using tandel_update::status::Outcome;

// Decides when the updater is asked to check and when a staged version may be handed to it.
// frame() passes on hints and calls read() when due; read() refreshes the status, the staged
// version and the failure count that the query methods answer from. hand_off() records the attempt
// before it calls the host, and the record in update.json lets the back-off survive a restart.
// Stored times are Unix seconds, while intervals within this process use the steady clock.
std::uint64_t unix_gap(std::uint64_t then, std::uint64_t now) { return now > then ? now - then : 0; }

std::chrono::steady_clock::duration instant_gap(Instant then, Instant now) {
  return now > then ? now - then : std::chrono::steady_clock::duration::zero();
}

}  // namespace

std::string_view name(Moment moment) {
  switch (moment) {
    case Moment::Start: return "Start";
    case Moment::Selection: return "Selection";
    case Moment::Idle: return "Idle";
    case Moment::MustUpdate: return "MustUpdate";
  }
  return "Start";
}

std::string_view name(PendingKind kind) {
  switch (kind) {
    case PendingKind::Upgrade: return "Upgrade";
    case PendingKind::Repair: return "Repair";
    case PendingKind::Rollback: return "Rollback";
  }
  return "Upgrade";
}

// With 1.2.0 running, a staged 1.3.0 is an upgrade, 1.2.0 a repair and 1.1.0 a rollback.
PendingKind kind_of(const Version& own, const Version& staged) {
  if (own < staged) return PendingKind::Upgrade;
  if (own == staged) return PendingKind::Repair;
  return PendingKind::Rollback;
}

// How long blocked() holds a version back: one hour for no or one failure, six hours for two, a
// day from three on. Zero waits too, because an attempt whose outcome has not been reported yet
// must not be repeated at once.
std::uint64_t backoff_secs(std::uint32_t failures) {
  switch (failures) {
    case 0:
    case 1: return 3600;
    case 2: return 21600;
    default: return 86400;
  }
}

bool enabled_by(std::optional<std::string_view> value, bool build_flag) {
  // Only "off" switches updates off; "on" and anything else leave them on.
  return build_flag && updates::forced_by(value) != false;
}

// Each version has its own time, so a hint for 1.4.0 passes right after one for 1.3.0. An accepted
// repeat restarts the interval; a refused one leaves it as it was, so constant hints cannot put
// off the next check.
bool Hints::take(std::optional<Version> hint, const Version& own, Instant now) {
  if (!hint || !(*hint > own)) return false;
  for (auto& [version, asked] : asked_) {
    if (version != *hint) continue;
    if (instant_gap(asked, now) < AutoUpdate::hint_every) return false;
    asked = now;
    return true;
  }
  asked_.emplace_back(*hint, now);
  return true;
}

AutoUpdate::AutoUpdate(std::unique_ptr<Host> host, Version own, std::optional<std::filesystem::path> support_dir,
                       Instant now)
    : support_dir_(std::move(support_dir)), next_read_(now), host_(std::move(host)), own_version_(own) {}

std::optional<AutoUpdate> AutoUpdate::start(std::optional<std::filesystem::path> support_dir, Instant now,
                                            std::uint64_t unix_now) {
  if (updates::forced() == false) return std::nullopt;
  auto installed = platform::Installed::find();
  if (!installed) return std::nullopt;
  const Version own = Version::parse(tandel_base::product::version).value_or(Version{});
  return make(std::make_unique<platform::Installed>(std::move(*installed)), own, std::move(support_dir), now,
              unix_now);
}

AutoUpdate AutoUpdate::make(std::unique_ptr<Host> host, Version own, std::optional<std::filesystem::path> support_dir,
                            Instant now, std::uint64_t unix_now) {
  AutoUpdate au(std::move(host), own, std::move(support_dir), now);
  if (au.support_dir_) {
    // The record is restored before read() runs, so a failure reported while no window was open is
    // still charged to the attempt. Version and time are both required; a missing count reads as 0
    // and a missing flag as not yet counted.
    const auto file = updates::UpdateFile::load(*au.support_dir_);
    if (file.handoff_version && file.handoff_at) {
      if (auto version = Version::parse(*file.handoff_version))
        au.handoff_ = HandOffRecord{*version, *file.handoff_at, file.handoff_failures.value_or(0),
                                    file.handoff_counted.value_or(false)};
    }
  }
  au.read(now, unix_now);
  return au;
}

AutoUpdate AutoUpdate::with_hint_source(HintSource source) && {
  hint_source_ = std::move(source);
  return std::move(*this);
}

void AutoUpdate::read(Instant now, std::uint64_t unix_now) {
  status_ = host_->read_status();
  channel_read_ = host_->read_channel();
  // Reads come faster while check_until_, set by start_check(), lies ahead, so the result of a
  // requested check shows up sooner.
  next_read_ = now + ((check_until_ && now < *check_until_) ? read_every_checking : read_every);

  if (!status_.staged_version) {
    staged_.reset();
  } else if (!staged_ || staged_->version != *status_.staged_version) {
    // Reached only for a newly staged version. While the same one stays staged its time is left
    // alone; otherwise each later check would move it forward and idle_due() might never see
    // enough time pass.
    staged_ = Staged{*status_.staged_version, status_.last_check.value_or(unix_now)};
  }

  // Only a failure the updater reported after the attempt counts, and only once.
  if (handoff_ && !handoff_->counted && status_.last_result == Outcome::failed && status_.last_check &&
      *status_.last_check >= handoff_->at) {
    // Stops at the maximum, since wrapping to 0 would shorten the back-off again.
    if (handoff_->failures < std::numeric_limits<std::uint32_t>::max()) ++handoff_->failures;
    // The next read may still find the same failed result; this flag, saved with the record, keeps
    // it from being counted twice, even after a restart.
    handoff_->counted = true;
    save_attempt();
  }
}

void AutoUpdate::hint(std::optional<Version> version, Instant now) {
  if (channel_off() || status_.last_result == Outcome::os_too_old) return;
  if (!hints_.take(version, own_version_, now)) return;
  start_check(now, fmt::format("{} is out", version->to_string()));
}

void AutoUpdate::start_check(Instant now, std::string_view reason) {
  if (auto asked = host_->trigger(); asked) {
    fmt::print(stderr, "parvel-window: asked the updater to check ({})\n", reason);
  } else {
    fmt::print(stderr, "parvel-window: could not ask the updater to check: {}\n", asked.error().text);
  }
  // Set even when the trigger failed. The min() below only brings the next read forward, so
  // repeated requests cannot postpone one that is due sooner.
  check_until_ = now + check_window;
  next_read_ = std::min(next_read_, now + read_every_checking);
}

std::expected<void, tandel_base::IoError> AutoUpdate::hand_off(const Version& version, PendingKind kind, Moment moment,
                                                               std::uint32_t pid, bool front, std::uint64_t unix_now) {
  // Failures carry over only for the same version. If 1.3.0 failed twice, the retry starts with 2
  // and a new failure makes it 3, a day's wait; a first try of 1.3.1 starts with 0.
  const std::uint32_t failures = (handoff_ && handoff_->version == version) ? handoff_->failures : 0;
  handoff_ = HandOffRecord{version, unix_now, failures, false};
  // Without a record a failing install would relaunch the window at every
  // quiet moment; only the server's refusal is worth that risk.
  if (!save_attempt() && moment != Moment::MustUpdate) {
    return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::other,
                                                      "the hand-off could not be recorded in update.json"));
  }
  fmt::print(stderr, "parvel-window: handing over to the updater for {} ({}, {})\n", version.to_string(), name(kind),
             name(moment));
  return host_->hand_off(pid, front);
}

// Loads the file first and changes only the four hand-off fields, so that the others UpdateFile
// holds are written back. Without a support folder it returns false, and hand_off() then goes
// ahead only for MustUpdate.
bool AutoUpdate::save_attempt() {
  if (!support_dir_ || !handoff_) return false;
  auto file = updates::UpdateFile::load(*support_dir_);
  file.handoff_version = handoff_->version.to_string();
  file.handoff_at = handoff_->at;
  file.handoff_failures = handoff_->failures;
  file.handoff_counted = handoff_->counted;
  if (auto saved = file.save(*support_dir_); !saved) {
    fmt::print(stderr, "parvel-window: could not record the hand-off: {}\n", saved.error().text);
    return false;
  }
  return true;
}

bool AutoUpdate::blocked(const Version& version, std::uint64_t unix_now) const {
  // A clock set back to before the attempt lifts the block, and this test also keeps the unsigned
  // subtraction below from wrapping. For an attempt at 1000 with two failures, 22599 is still
  // blocked and 22600 is free.
  if (!handoff_ || handoff_->version != version || unix_now < handoff_->at) return false;
  return unix_now - handoff_->at < backoff_secs(handoff_->failures);
}

std::optional<std::pair<Version, PendingKind>> AutoUpdate::pending(std::uint64_t unix_now) const {
  if (channel_off() || !status_.staged_version || blocked(*status_.staged_version, unix_now)) return std::nullopt;
  return std::pair{*status_.staged_version, kind_of(own_version_, *status_.staged_version)};
}

bool AutoUpdate::idle_due(std::uint64_t unix_now, std::uint64_t idle_secs) const {
  return staged_ && unix_gap(staged_->since, unix_now) >= staged_needed_secs && idle_secs >= idle_needed_secs;
}

// True only within refused_window after refused() was called, and only if nothing known stands in
// the way. A missing result is treated as up_to_date, thus as no obstacle.
bool AutoUpdate::updating_itself(Instant now, std::uint64_t unix_now) const {
  if (channel_off()) return false;
  switch (status_.last_result.value_or(Outcome::up_to_date)) {
    case Outcome::arch_unsupported:
    case Outcome::unsigned_:
    case Outcome::os_too_old:
    case Outcome::low_disk: return false;
    default: break;
  }
  if (status_.fallback_due(unix_now)) return false;
  if (!refused_at_ || instant_gap(*refused_at_, now) >= refused_window) return false;
  return !status_.staged_version || !blocked(*status_.staged_version, unix_now);
}

bool AutoUpdate::updater_works(std::uint64_t unix_now) const {
  if (channel_off()) return false;
  // Tested before fallback_due(), because this result shows that the updater did run and answer,
  // even if the fallback is due as well.
  if (status_.last_result == Outcome::os_too_old) return true;
  return !status_.fallback_due(unix_now);
}

void AutoUpdate::frame(Instant now, std::uint64_t unix_now) {
  if (hint_source_) hint(hint_source_(), now);
  if (now >= next_read_) read(now, unix_now);
}

void AutoUpdate::refused(Instant now) {
  // Only the first refusal counts. Later ones neither ask again nor extend the window that
  // updating_itself() measures from refused_at_; with the channel off nothing is recorded.
  if (refused_at_ || channel_off()) return;
  refused_at_ = now;
  start_check(now, "this version is refused");
}

AutoUpdate::HintSource latest_hint_source(std::shared_ptr<const tandel_api_client::LatestSeen> latest) {
  return [latest = std::move(latest)]() -> std::optional<Version> {
    if (!latest) return std::nullopt;
    auto seen = latest->get();
    return seen ? seen->mac : std::nullopt;
  };
}

// The first match wins, so the order matters: the null test must precede each use of auto_update,
// and a system that is too old gives 6 even when the fallback is due, which alone would give 5.
std::uint8_t install_caption_kind(bool forced_off, const AutoUpdate* auto_update, bool check_on,
                                  std::uint64_t unix_now) {
  if (forced_off) return 1;
  if (auto_update == nullptr) return 2;
  if (!check_on) return 3;
  if (auto_update->channel_off()) return 4;
  if (auto_update->status().last_result == tandel_update::status::Outcome::os_too_old) return 6;
  if (auto_update->status().fallback_due(unix_now)) return 5;
  return 7;
}

}  // namespace parvel_ui::updater
