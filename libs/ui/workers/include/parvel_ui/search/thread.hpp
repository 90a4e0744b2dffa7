// The state and loop of the "search" thread: it builds the indexer while the
// computer is signed in, steps it, keeps the agent's read-only index on the
// open catalogue, writes a statistics line every five minutes, sends a
// snapshot whenever something changed, and survives faults of the indexer:
// a fault drops it, and a fresh one is built a minute later, at most twice.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/search/worker.hpp"
#include "parvel_ui/worker/channel.hpp"
#include "tandel_search/indexer/clock.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/local.hpp"
#include "tandel_search/settings.hpp"

namespace parvel_ui::search {

using Duration = tandel_search::indexer::clock::Duration;

// Faults after which the thread builds no more indexers.
inline constexpr std::uint32_t crash_limit = 3;

// Everything the thread is given when it starts.
struct ThreadSetup {
  IndexerFactory factory;
  worker::Channel<SearchCommand>::Receiver commands;
  worker::Channel<Snapshot>::Sender snapshots;
  Repaint repaint;
  std::shared_ptr<tandel_search::local::LocalSearch> search;
  tandel_search::local::StatusHandle status;
  std::shared_ptr<std::atomic<bool>> stop;
  std::filesystem::path dir;  // the settings folder
  tandel_search::settings::SearchSettings settings;
  // The real clock in the window; tests move their own.
  std::shared_ptr<const tandel_search::indexer::clock::Clock> clock;
  // Standard error unless a test listens.
  std::function<void(std::string_view)> write_line;
};

class Thread {
 public:
  explicit Thread(ThreadSetup setup);
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // The loop until the channel closes or the stop flag is set; then the
  // indexer, if any, is finished.
  void run();
  // One pass: waits at most `wait` for commands and applies them, then builds,
  // steps, keeps the read-only index, writes the statistics line and sends a
  // snapshot. False when the loop is to end.
  bool pass(Duration wait);
  // How long the loop waits before its next pass.
  Duration wait() const { return wait_; }

  // ---- What the tests look at ----
  bool has_indexer() const { return indexer_.has_value(); }
  tandel_search::indexer::Indexer* indexer() { return indexer_ ? &*indexer_ : nullptr; }
  std::uint32_t crashes() const { return crashes_; }
  const std::optional<Snapshot>& last_sent() const { return last_sent_; }
  const std::optional<std::string>& held_catalog() const { return held_catalog_; }
  bool count_wanted() const { return count_wanted_; }

 private:
  using Instant = tandel_search::indexer::clock::Instant;

  void apply(SearchCommand::Kind command);
  void build();
  void step();
  void keep_read_only_index();
  void stats_line();
  void send_snapshot();
  Snapshot snapshot();
  // Publishes, remembers and sends a snapshot; repaints when it went out.
  void publish(Snapshot snapshot);
  // After a fault in a guarded call: the indexer is dropped, unfinished.
  void crashed();
  void forget_index();
  Instant now() const { return clock_->now(); }

  IndexerFactory factory_;
  worker::Channel<SearchCommand>::Receiver commands_;
  worker::Channel<Snapshot>::Sender snapshots_;
  Repaint repaint_;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::shared_ptr<const tandel_search::indexer::clock::Clock> clock_;
  std::function<void(std::string_view)> write_line_;

  std::optional<tandel_search::indexer::Indexer> indexer_;
  std::optional<Snapshot> last_sent_;
  std::filesystem::path dir_;
  std::vector<std::uint64_t> poll_times_;  // ms
  std::optional<std::string> held_catalog_;
  Instant stats_at_;
  std::optional<Instant> restart_at_;
  std::shared_ptr<tandel_search::local::LocalSearch> search_;
  std::shared_ptr<std::atomic<bool>> reopen_;
  tandel_search::local::StatusHandle status_;
  std::uint64_t thumbnails_at_stats_ = 0;
  tandel_search::settings::SearchSettings settings_;
  std::uint32_t crashes_ = 0;
  SearchCommand::Holds holds_;
  bool signed_in_ = false;
  bool buys_credits_ = false;
  bool count_wanted_ = false;
  Duration wait_{};
  // When and for which catalogue the snapshot last had the indexer read its
  // counts again, and whether an action ran since.
  std::optional<Instant> counts_read_at_;
  std::optional<std::string> counts_catalog_;
  bool counts_behind_ = false;
};

}  // namespace parvel_ui::search
