// Photo search as the chat state holds it for the search views: the settings,
// whether a search service is attached, and the indexer's last snapshot.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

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

struct SearchView {
  tandel_search::settings::SearchSettings settings;
  bool asking_paid = false;  // the paid-indexing question is open
  bool attached = false;     // a search service is wired in
  std::optional<Snapshot> snapshot;
  std::optional<Instant> taken_at;

  // Keeps the snapshot for the views.
  void take(Snapshot snapshot, Instant now);
};

}  // namespace parvel_ui::search
