// The window's model of the photo indexer: the last snapshot from the
// "search" thread, a meter of the indexing rate for the time left, and the
// few settings the search views read. Its wording is in words.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/search/snapshot.hpp"
#include "tandel_search/settings.hpp"

namespace parvel_ui::search {

using Duration = std::chrono::steady_clock::duration;

// Estimates the time left from the photos sent per unit of indexing time
// over the last 15 minutes of indexing.
struct RateMeter {
  struct Sample {
    Duration active{};
    std::uint64_t total = 0;
    bool operator==(const Sample&) const = default;
  };
  std::deque<Sample> samples;
  Duration active{};  // indexing time accumulated
  std::optional<Instant> last_at;
  std::uint64_t last_sent = 0;
  bool last_indexing = false;
  std::uint64_t total = 0;  // photos sent while indexing, accumulated

  void observe(Instant now, std::uint64_t sent, bool indexing);
  // None until the samples span 120 s of indexing in which photos were sent.
  std::optional<Duration> estimate(std::uint64_t remaining) const;
  // Forgets every observation.
  void reset();
};

struct SearchView {
  Snapshot snapshot;  // the last one taken; the default one at start
  RateMeter rate;
  tandel_search::settings::SearchSettings settings;  // the window's copy
  bool paused_by_you = false;  // the photographer pressed Pause
  bool available = false;      // the window runs a search thread
  bool asking_paid = false;    // the paid-indexing question is open

  void take(Snapshot taken, Instant now);

  // The footer's search line, longest first; empty when there is nothing to say.
  std::vector<std::string> footer_words() const;
  // The settings list's Search row.
  std::string list_words(bool needs_plan, bool buys_credits) const;
  // The Search page's state sentence.
  std::string sentence() const;
  // The "Included" row's value; none without word from the server.
  std::optional<std::string> free_words() const;
};

}  // namespace parvel_ui::search
