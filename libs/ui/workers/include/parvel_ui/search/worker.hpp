// The window's handle of the "search" thread, which owns the photo indexer:
// commands go out over one unbounded channel, snapshots come back over
// another, and a stop flag ends the thread. The window never touches the
// indexer itself.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/worker/channel.hpp"
#include "tandel_search/settings.hpp"

namespace tandel_search::indexer {
class Indexer;
struct Hooks;
}  // namespace tandel_search::indexer
namespace tandel_search::local {
class LocalSearch;
class StatusHandle;
}  // namespace tandel_search::local

namespace parvel_ui::search {

// What the window asks of the "search" thread, in declaration order.
struct SearchCommand {
  struct Settings {
    tandel_search::settings::SearchSettings settings;
  };
  // What pauses indexing on the window's side.
  struct Holds {
    bool agent_turn = false;
    bool point_picker = false;
    bool paused_by_you = false;
  };
  struct SignedIn {
    bool yes = false;
  };
  // One selection poll of Lightroom by the agent worker's poll thread.
  struct Poll {
    std::chrono::nanoseconds took{};
    std::optional<std::int64_t> selected;
  };
  struct RetryFailed {};
  struct StatusNow {};
  // The account buys credits rather than holding a plan.
  struct BuysCredits {
    bool yes = false;
  };
  struct CountNow {};
  using Kind = std::variant<Settings, Holds, SignedIn, Poll, RetryFailed, StatusNow, BuysCredits, CountNow>;
  Kind kind;
};

// Builds a new indexer with the thread's hooks and settings; called again after a crash.
using IndexerFactory = std::function<tandel_search::indexer::Indexer(tandel_search::indexer::Hooks,
                                                                     tandel_search::settings::SearchSettings)>;
// Asks the window for a repaint; callable from any thread.
using Repaint = std::shared_ptr<const std::function<void()>>;
// Called by the poll thread after every selection poll: round trip, selected photo.
using PollObserver =
    std::shared_ptr<const std::function<void(std::chrono::nanoseconds, std::optional<std::int64_t>)>>;

// The prepare limit the window hands its indexer: none, so every photo is prepared.
std::optional<std::uint64_t> dev_limit();

class SearchWorker {
 public:
  // Starts the thread "search" and returns the window's handle of it; the
  // thread is not joined.
  static SearchWorker spawn(IndexerFactory factory, std::filesystem::path settings_dir,
                            tandel_search::settings::SearchSettings settings,
                            std::shared_ptr<tandel_search::local::LocalSearch> search,
                            const tandel_search::local::StatusHandle& status, Repaint repaint);

  // Ends of the two channels made elsewhere (tests hold the other ends).
  SearchWorker(worker::Channel<SearchCommand>::Sender commands, worker::Channel<Snapshot>::Receiver snapshots,
               std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false),
               std::shared_ptr<tandel_search::local::LocalSearch> search = nullptr);
  SearchWorker(SearchWorker&&) noexcept = default;
  SearchWorker& operator=(SearchWorker&&) noexcept = delete;
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;
  // Sets the stop flag and wakes the thread with StatusNow; does not wait for it.
  ~SearchWorker();

  // Dropped when the thread has ended.
  void send(SearchCommand::Kind command);
  // Sets the stop flag and wakes the thread with StatusNow, as on closing.
  void close();
  std::optional<Snapshot> try_recv();
  // Sends Poll for every call; a closed channel is ignored.
  PollObserver poll_observer() const;
  const std::shared_ptr<tandel_search::local::LocalSearch>& search() const { return search_; }

 private:
  worker::Channel<SearchCommand>::Sender commands_;
  worker::Channel<Snapshot>::Receiver snapshots_;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::shared_ptr<tandel_search::local::LocalSearch> search_;
};

}  // namespace parvel_ui::search
