// The Positions action: which photos Lightroom holds GPS data for, compared
// with the index every ten minutes; stale positions cleared, missing ones read
// 100 rows at a time.
#include <fmt/format.h>

#include <chrono>
#include <set>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {
using namespace std::chrono_literals;
constexpr std::size_t positions_per_call = 100;
}  // namespace

// Each step does one of two jobs with one bridge call: read a batch from the queue, or, once the
// queue is empty, compare the catalogue with the index and refill it. A queue of 250 photos takes
// three steps, of 100, 100 and 50.
void Indexer::positions_step(Instant now) {
  ++stats.bridge_calls;
  if (!position_queue.empty()) {
    std::vector<std::int64_t> ids;
    while (!position_queue.empty() && ids.size() < positions_per_call) {
      ids.push_back(position_queue.front());
      position_queue.pop_front();
    }
    auto rows = link->rows_by_id(ids);
    if (!rows || !answered_where_connected()) {
      // The ids go back to the front in their old order, so a failed call loses none of them.
      position_queue.insert(position_queue.begin(), ids.begin(), ids.end());
      if (!rows) return bridge_failed(Action::Positions, rows.error(), now);
      bridge_due = clock->now() + catalog_pace();
      return answered_elsewhere(Action::Positions);
    }
    if (auto stored = store_rows(rows->rows); !stored) {
      // The ids are not lost for good: they were not added to positions_read, so a later
      // comparison can queue them again.
      position_queue.clear();
      return store_failed(stored.error(), "positions");
    }
    for (const scan::CatalogRow& row : rows->rows) {
      // Remembers photos already read, so one whose row brought no position is not queued again at
      // each comparison. Missing rows stay eligible.
      if (!row.missing) positions_read.insert(row.photo_id);
    }
    // Reads the clock again because the call itself took time; the pace counts from its end.
    bridge_due = clock->now() + catalog_pace();
    return;
  }

  // Set before asking, so a refusal that merely writes a note also waits ten minutes.
  positions_due = now + 600s;
  const auto search = link::Value::object({{"criteria", "hasGPSData"}, {"operation", "isTrue"}, {"value", true}});
  auto found = link->find(search);
  if (!found) {
    const link::LinkError& error = found.error();
    using Kind = link::LinkError::Kind;
    switch (error.kind) {
      case Kind::UnknownMethod:
        note("the plug-in cannot list photos with GPS: positions off until Lightroom restarts");
        positions_off = true;
        return;
      case Kind::Busy:
      case Kind::Unreachable:
      case Kind::Timeout: return bridge_failed(Action::Positions, error, now);
      case Kind::Plugin:
      case Kind::BadReply: note(fmt::format("photos with GPS not listed: {}", error.display())); return;
    }
    return;
  }
  // Checked before the index is touched, since the answer decides which stored positions are
  // cleared.
  if (!answered_where_connected()) return answered_elsewhere(Action::Positions);
  store::Index* index = open_index();
  if (!index) return;
  auto positioned = index->positioned();
  if (!positioned) return store_failed(positioned.error(), "positions");
  // An empty answer clears nothing: it is more likely a failed search than a
  // catalogue that lost every position at once.
  std::vector<std::int64_t> stale;
  if (!found->empty()) {
    for (std::int64_t id : *positioned) {
      // With positions stored for 1, 2 and 3 and an answer of 2, 3 and 4, photo 1 is stale.
      if (!found->contains(id)) stale.push_back(id);
    }
  }
  auto without = index->without_position(*found);
  if (!without) return store_failed(without.error(), "positions");
  if (!stale.empty()) {
    if (auto cleared = index->clear_positions(stale); !cleared) return store_failed(cleared.error(), "positions");
  }
  position_queue.clear();
  for (std::int64_t id : *without) {
    if (!positions_read.contains(id)) position_queue.push_back(id);
  }
  if (!position_queue.empty()) {
    note(fmt::format("{} photos with GPS to read the positions of", position_queue.size()));
  }
}

}  // namespace tandel_search::indexer
