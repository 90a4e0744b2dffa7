// Photo search as the chat state holds it for the search views: the settings,
// whether a search service is attached, and the indexer's last snapshot.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "parvel_ui/worker/channel.hpp"
#include "tandel_search/settings.hpp"

namespace tandel_protocol::index {
struct IndexStatus;
}

namespace parvel_ui::search {

using Instant = std::chrono::steady_clock::time_point;

// The open catalogue's photo count.
struct PhotoCount {
  enum class State { Counting, Counted, NotOpen };  // NotOpen: Lightroom Classic is not open
  State state = State::Counting;
  std::uint64_t photos = 0;  // when Counted
  bool operator==(const PhotoCount&) const = default;
};

// Why the indexer stands still, when it waits for the account.
enum class Paused { No, NeedsPlan, NeedsCredits };

// The indexer's state after a step.
struct Snapshot {
  bool signed_out = false;  // the server no longer accepts this computer's sign-in
  // The server's index status, when one arrived, and when.
  std::shared_ptr<const tandel_protocol::index::IndexStatus> status;
  std::optional<Instant> status_at;
  PhotoCount count;
  Paused paused = Paused::No;
};

// What the window asks of the "search" thread.
struct SearchCommand {
  struct Settings {
    tandel_search::settings::SearchSettings settings;
  };
  struct Activity {
    bool turn = false;
    bool picker = false;
    bool asking_paid = false;
  };
  struct SignedIn {
    bool yes = false;
  };
  struct RetryFailed {};
  struct StatusNow {};
  struct Packs {
    bool yes = false;
  };
  struct CountNow {};
  using Kind = std::variant<Settings, Activity, SignedIn, RetryFailed, StatusNow, Packs, CountNow>;
  Kind kind;
};

// The window's handle of the "search" thread: commands out, snapshots in.
// The window has no search thread yet; tests hold the other ends.
class SearchWorker {
 public:
  SearchWorker(worker::Channel<SearchCommand>::Sender commands, worker::Channel<Snapshot>::Receiver snapshots)
      : commands_(std::move(commands)), snapshots_(std::move(snapshots)) {}

  // Dropped when the thread has ended.
  void send(SearchCommand::Kind command) { (void)commands_.send(SearchCommand{std::move(command)}); }
  std::optional<Snapshot> try_recv() { return snapshots_.try_recv(); }

 private:
  worker::Channel<SearchCommand>::Sender commands_;
  worker::Channel<Snapshot>::Receiver snapshots_;
};

}  // namespace parvel_ui::search

// The window's model over the snapshot.
#include "parvel_ui/search/view.hpp"  // IWYU pragma: export
