// What the "search" thread tells the window after each pass of its loop: the
// state of photo search as the indexer sees it, and the server's last index
// status reduced to what the window words. Two snapshots are equal field by
// field, so the thread sends only changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "tandel_core/search/records.hpp"
#include "tandel_search/indexer/records.hpp"
#include "tandel_search/store/states.hpp"

namespace tandel_protocol::index {
struct IndexStatus;
}

namespace parvel_ui::search {

using Instant = std::chrono::steady_clock::time_point;
using tandel_search::indexer::CatalogCount;
using tandel_search::indexer::Refusal;

// The free index as the server reports it; an unknown word is kept as its text.
struct FreeState {
  enum Word { Available, ThisCatalog, OtherCatalog, Used, None, Other };
  Word word = Other;
  std::string other;
  bool operator==(const FreeState&) const = default;
};

// The server's index status, as the window's words and settings page read it.
struct ServerView {
  std::optional<std::uint64_t> free_limit;
  std::optional<std::uint64_t> free_used;
  FreeState free_state;
  std::uint64_t waiting = 0;
  std::uint64_t queued = 0;
  std::int64_t balance = 0;
  std::int64_t price_per_photo = 0;
  std::int64_t reserve = 0;
  bool run_ended = false;  // the run finished, hit its cap or was abandoned
  bool entitled = false;

  static ServerView of(const tandel_protocol::index::IndexStatus& status);
  bool operator==(const ServerView&) const = default;
};

// Whether the thread runs an indexer, will build one again, or gave up.
enum class CrashState { Restarting, Stopped, Running };

struct Snapshot {
  struct Reading {
    std::uint64_t seen = 0;
    std::uint64_t total = 0;
    bool operator==(const Reading&) const = default;
  };

  std::optional<Reading> scan;            // a full pass in progress
  std::optional<std::uint64_t> waiting;   // photos held back by a refusal
  std::optional<ServerView> server;
  CatalogCount catalog_count;
  std::optional<std::string> catalog_id;
  std::optional<Instant> status_at;       // when the server's status arrived
  tandel_core::search::SearchStatus status{tandel_core::search::SearchStatus::Off{}};
  tandel_search::store::Counts counts;
  std::uint64_t in_flight = 0;            // uploaded, awaiting results
  bool signed_out = false;                // the server no longer accepts this computer's sign-in
  bool rendering_slowly = false;          // the median render takes over a second
  CrashState crash = CrashState::Running;
  std::optional<Refusal> refusal;

  bool operator==(const Snapshot&) const = default;
};

// Indexing waits for a plan or for bought credits.
bool waits_for_account(const tandel_core::search::SearchStatus& status);

}  // namespace parvel_ui::search
